#pragma once

#include "engine/components/audio_source.h"
#include "engine/core/component.h"

namespace fighter {

class Manager;

// The spinning fighter at the centre of the arena: it turns a fixed step every frame, and every tap
// (a press of the pointer or Space) reverses the turn. An enemy that meets one of its hands scores a
// point; one that reaches its body ends the match. R reloads the running scene.
class Fighter : public engine::Component {
public:
    float rotSpeed = 0.0f;                   // degrees per frame about z; its sign is the direction
    engine::Ref<engine::GameObject> shadow;  // turns at half the fighter's rate
    engine::Ref<Manager> manager;            // hears the points and the end of the match
    engine::Ref<engine::AudioSource> tapSound;

    void OnFrame() override;
    // The contacts of the body collider ("Player") and of the hands ("hand").
    void OnCollisionBegin2D(const engine::Collision2D& collision) override;

private:
    void RotatePlayer();
    void Tap();
    void Reload();
};

}  // namespace fighter
