#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/vector2.h"
#include "engine/core/ref.h"
#include "engine/core/scene_system.h"
#include "engine/physics/body_list.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/placed_list.h"
#include "engine/physics/rigidbody2d.h"

class b2Body;
class b2Contact;
class b2World;

namespace engine {

class Collider2D;
class ContactListener2D;
class LayerFilter2D;
class Rigidbody2D;
class Scene;

// The 2D physics world of a scene, on Box2D. Rigidbody2D and the 2D colliders put themselves in it;
// games read and set the gravity and choose which collision layers meet (each collider on its
// object's layer).
//
// Each physics step, in this order:
//   1. forces queued since the last step are applied to their bodies
//   2. bodies and colliders whose objects code moved since the last step are teleported there
//   3. the world steps once with the step period
//   4. the transforms of moving bodies follow them
//   5. contact reports: ends of contacts that a collider's leaving the world cut short, begins,
//      stays (every step a contact goes on after the one it began in), ends
//
// A report goes to the components (with the matching hook) of the collider's object and of its
// body's object when that is another one. Only contacts that someone listens to are tracked.
class Physics2D : public SceneSystem {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit Physics2D(Scene& scene);
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);

    // Colliders on an ignored pair of layers never touch nor trigger each other.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const { return !layers_.Collide(layerA, layerB); }

    void Step(float period) override;
    void OnLayerChanged(GameObject& object) override;

private:
    friend class Collider2D;
    friend class ContactListener2D;
    friend class Rigidbody2D;

    enum class ReportKind { Begin, Stay, End };

    // A touching contact between two colliders that someone listens to.
    struct Touch {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        b2Contact* contact = nullptr;  // null while suspended
        std::uint32_t serial = 0;
        bool trigger = false;
        bool fresh = true;                     // began in the current step: reported as a begin, not a stay
        bool announced = false;                // its begin was delivered, so its end will be
        std::array<ContactPoint2D, 2> points;  // as a sees them
        int pointCount = 0;
        Vector2 relativeVelocity;  // b's velocity relative to a's
    };
    struct Ended {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        Ref<Rigidbody2D> bodyA;  // as they were when the contact ended: a leaving collider loses its body
        Ref<Rigidbody2D> bodyB;
        bool trigger = false;
        bool announced = false;
    };
    struct Report {
        ReportKind kind = ReportKind::Begin;
        bool trigger = false;
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        Rigidbody2D* bodyA = nullptr;
        Rigidbody2D* bodyB = nullptr;
        std::uint32_t serial = 0;
        std::array<ContactPoint2D, 2> points;
        int pointCount = 0;
        Vector2 relativeVelocity;
    };

    b2World& world() { return *world_; }

    // Registration by the components.
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddFollower(Collider2D& collider);
    void RemoveFollower(Collider2D& collider);
    void QueueForces(Rigidbody2D& body);
    void DropQueuedForces(Rigidbody2D& body);
    // Wakes the dynamic bodies around a static body that code moved, so that they meet it.
    void WakeAround(b2Body& body);
    // Contacts cut by an internal rebuild (a shape or body type change) resume silently when the
    // pair touches again in the next step, and end otherwise.
    void BeginRebuild() { ++rebuilding_; }
    void EndRebuild() { --rebuilding_; }
    // A collider leaves the world: its suspended contacts end.
    void ForgetSuspended(const Collider2D& collider);

    // Contact listener.
    void OnBeginContact(b2Contact& contact);
    void OnEndContact(b2Contact& contact);

    // The step.
    void ApplyQueuedForces();
    void FollowTransforms();
    void WriteTransforms();
    void CollectReports();
    void DeliverReports();
    void Deliver(const Report& report);
    Touch* FindTouch(std::uint32_t serial);
    static Ended EndOf(const Touch& touch);

    Scene* scene_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactListener2D> listener_;
    LayerMatrix layers_;
    std::unique_ptr<LayerFilter2D> layerFilter_;  // once a pair of layers is ignored
    BodyList<Rigidbody2D, &Rigidbody2D::index_, &Rigidbody2D::depth_> bodies_;
    PlacedList<Collider2D, &Collider2D::followerIndex_> followers_;
    std::vector<Rigidbody2D*> forced_;
    std::vector<Touch> touches_;
    std::vector<Touch> suspended_;
    std::vector<Ended> departed_;  // ended outside a step: a collider left the world
    std::vector<Ended> ended_;     // ended during the step
    std::vector<Report> reports_;
    std::uint32_t nextSerial_ = 1;
    int rebuilding_ = 0;
    bool stepping_ = false;
};

}  // namespace engine
