#pragma once

#include <memory>

namespace engine {

// Shared by an object and every reference to it; it outlives the object and tells whether the
// object still exists.
struct Lifeline {
    bool alive = true;
};

// The base of scene objects and components: anything a reference can point to.
// A copy is a new object with a lifeline of its own.
class Object {
public:
    Object() : life_(std::make_shared<Lifeline>()) {}
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { life_->alive = false; }

    bool Alive() const { return life_->alive; }
    const std::shared_ptr<Lifeline>& Life() const { return life_; }

protected:
    void MarkDestroyed() { life_->alive = false; }

private:
    std::shared_ptr<Lifeline> life_;
};

}  // namespace engine
