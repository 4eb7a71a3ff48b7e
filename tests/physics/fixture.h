/*
 * Runs a scene built by a test in a real engine, one physics step per frame, and records what
 * components hear about contacts. SceneFixture registers the builder and loads the scene, which
 * runs the builder; the two listeners then append a Heard entry for each callback, and Count reads
 * the entries back. The listeners hold a plain pointer to the log, so a test declares its HeardLog
 * before its SceneFixture and lets it outlive the engine.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collider3d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/collision3d.h"

namespace engine::testing {

// A scene made by a builder, run by an engine whose frames each take exactly one physics step.
class SceneFixture {
public:
    // The step period is set before the scene loads, so the builder and the first step already run
    // with it. Whatever the builder captures by reference must outlive the fixture, because a
    // later load of the scene runs the builder again.
    explicit SceneFixture(std::function<void(Scene&)> build, float stepPeriod = 0.02f) {
        registry_.Add("fixture", std::move(build));
        engine_ = std::make_unique<Engine>(registry_);
        engine_->time().fixedDeltaTime = stepPeriod;
        engine_->LoadSceneNow("fixture");
    }

    Engine& engine() { return *engine_; }
    Scene& scene() { return *engine_->activeScene(); }
    // The name must belong to an object of the active scene, since the result is dereferenced at
    // once; a deactivated object counts.
    GameObject& Find(const std::string& name) { return *scene().FindIncludingInactive(name); }
    float period() const { return engine_->time().fixedDeltaTime; }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine_->RunFrame(period());
    }

private:
    // Comes before engine_, which is built from it, and so is also destroyed after it.
    SceneRegistry registry_;
    std::unique_ptr<Engine> engine_;
};

// One contact report as a component heard it.
struct Heard {
    std::string what;         // "begin", "stay", "end", "enter", "stay-trigger", "exit"
    std::string own;          // the object of the component that heard it
    std::string other;        // the other collider's object
    std::string ownCollider;  // the own collider's object, when the report names it
    std::int64_t step = 0;
    Vector3 impulse;
    int points = 0;
};

using HeardLog = std::vector<Heard>;

// An empty own counts the reports of all objects: when both sides of one pair listen, "enter"
// alone gives 2 and "enter" with "ball" gives 1.
inline int Count(const HeardLog& log, const std::string& what, const std::string& own = "") {
    int count = 0;
    for (const Heard& heard : log) count += heard.what == what && (own.empty() || heard.own == own);
    return count;
}

// Notes every 2D contact report its object hears.
class Listener2D : public Component {
public:
    explicit Listener2D(HeardLog& log) : log_(&log) {}
    void OnCollisionBegin2D(const Collision2D& c) override { Note("begin", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Note("stay", c); }
    void OnCollisionEnd2D(const Collision2D& c) override { Note("end", c); }
    void OnTriggerEnter2D(const Collider2D& other) override { NoteTrigger("enter", other); }
    void OnTriggerStay2D(const Collider2D& other) override { NoteTrigger("stay-trigger", other); }
    void OnTriggerExit2D(const Collider2D& other) override { NoteTrigger("exit", other); }

private:
    // The names are copied, so an entry stays readable after its objects are destroyed.
    void Note(const std::string& what, const Collision2D& c) {
        log_->push_back({what,
                         gameObject().name(),
                         c.gameObject->name(),
                         c.otherCollider->gameObject().name(),
                         time().stepCount,
                         {},
                         c.contactCount});
    }
    void NoteTrigger(const std::string& what, const Collider2D& other) {
        log_->push_back({what, gameObject().name(), other.gameObject().name(), "", time().stepCount, {}, 0});
    }
    HeardLog* log_;
};

// Notes every 3D contact report its object hears.
class Listener3D : public Component {
public:
    explicit Listener3D(HeardLog& log) : log_(&log) {}
    void OnCollisionBegin3D(const Collision3D& c) override { Note("begin", c); }
    void OnCollisionStay3D(const Collision3D& c) override { Note("stay", c); }
    void OnCollisionEnd3D(const Collision3D& c) override { Note("end", c); }
    void OnTriggerEnter3D(const Collider3D& other) override { NoteTrigger("enter", other); }
    void OnTriggerStay3D(const Collider3D& other) override { NoteTrigger("stay-trigger", other); }
    void OnTriggerExit3D(const Collider3D& other) override { NoteTrigger("exit", other); }

private:
    // own and ownCollider differ when the touching collider sits on a child of the listening body.
    void Note(const std::string& what, const Collision3D& c) {
        log_->push_back({what, gameObject().name(), c.gameObject->name(),
                         c.otherCollider->gameObject().name(), time().stepCount, c.impulse, c.contactCount});
    }
    void NoteTrigger(const std::string& what, const Collider3D& other) {
        log_->push_back({what, gameObject().name(), other.gameObject().name(), "", time().stepCount, {}, 0});
    }
    HeardLog* log_;
};

}  // namespace engine::testing
