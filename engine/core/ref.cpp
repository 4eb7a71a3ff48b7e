/*
 * Copied references report to the clone in progress on their thread, which keeps each one's
 * address and target. Destroying a reference drops its notes, so that Finish() does not write
 * through a dead address. Finish() then turns those whose target was itself cloned.
 */
#include "engine/core/ref.h"

#include <algorithm>

namespace engine {

namespace {
thread_local CloneContext* currentClone = nullptr;
}

RefBase::RefBase(const RefBase& other) : target_(other.target_), life_(other.life_) {
    if (CloneContext* context = currentClone; context && GetObject()) context->NoteCopied(*this, target_);
}

RefBase& RefBase::operator=(const RefBase& other) {
    target_ = other.target_;
    life_ = other.life_;
    if (CloneContext* context = currentClone; context && GetObject()) context->NoteCopied(*this, target_);
    return *this;
}

RefBase::~RefBase() {
    if (CloneContext* context = currentClone) context->Forget(*this);
}

void RefBase::Rebind(Object* target) {
    target_ = target;
    life_ = target ? target->Life() : nullptr;
}

CloneContext::CloneContext() : previous_(currentClone) { currentClone = this; }

CloneContext::~CloneContext() { currentClone = previous_; }

void CloneContext::Forget(const RefBase& ref) {
    std::erase_if(copied_, [&](const CopiedRef& c) { return c.ref == &ref; });
}

void CloneContext::Finish() {
    currentClone = previous_;
    for (const CopiedRef& c : copied_) {
        // A target outside the cloned tree was never mapped, so a reference to it keeps leading to
        // the same object.
        if (auto found = copies_.find(c.target); found != copies_.end()) c.ref->Rebind(found->second);
    }
    copied_.clear();
    currentClone = this;
}

}  // namespace engine
