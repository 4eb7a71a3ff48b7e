#pragma once

#include <memory>

namespace engine {

// Shared by an object and every reference to it; it outlives the object and tells whether the
// object still exists.
struct Lifeline {
    bool alive = true;
};

// The base of scene objects and components: anything a reference can point to.
// A copy is a new object with a lifeline of its own. The lifeline is made when the first reference
// to the object is: most objects and components are never referred to, and a crowd's thousands
// then cost one allocation each the fewer.
class Object {
public:
    Object() = default;
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() {
        if (life_) life_->alive = false;
    }

    bool Alive() const { return alive_; }
    const std::shared_ptr<Lifeline>& Life() const {
        if (!life_) {
            life_ = std::make_shared<Lifeline>();
            life_->alive = alive_;
        }
        return life_;
    }

protected:
    void MarkDestroyed() {
        alive_ = false;
        if (life_) life_->alive = false;
    }

private:
    mutable std::shared_ptr<Lifeline> life_;
    bool alive_ = true;
};

}  // namespace engine
