#pragma once

#include "engine/components/audio_source.h"
#include "engine/components/ui.h"
#include "engine/core/component.h"
#include "engine/physics/rigidbody2d.h"

namespace sniper {

class BManager;

// The bullet: the first press fires it, holding the pointer pushes it up and a forward push keeps its
// horizontal speed up to `velocity`. Heads, bodies, barricades and tanks it passes through score and
// wear its health; when the health is spent the attempt is over.
class BulletControl : public engine::Component {
public:
    float velocity = 0.0f;                 // the cruising speed along x, and the size of the push towards it
    float startBulletHealth = 100.0f;      // full health
    float force = 0.0f;                    // the upward steering force while the pointer is held
    engine::Ref<engine::Image> healthBar;  // filled by health / full health
    engine::Ref<engine::AudioSource> bodySound;  // each kill
    engine::Ref<engine::AudioSource> barricadeSound;
    engine::Ref<engine::AudioSource> sniperSound;  // the shot
    engine::Ref<engine::Text> showScore;           // the bare score
    engine::Ref<engine::Text> displayHeadshots;    // "Headshoots: " and the count
    engine::Ref<engine::Text> displayKills;        // "Kills: " and the count
    engine::Ref<engine::Text> tutorial;            // shown until the shot
    bool isGameOver = false;
    int headshots = 0;
    int kills = 0;
    int score = 0;

    void OnCreate() override;
    void OnFrame() override;
    void OnStep() override;
    void OnTriggerEnter2D(const engine::Collider2D& other) override;
    void OnTriggerStay2D(const engine::Collider2D& other) override;

    void GameOver();
    float BulletHealth() const { return bulletHealth; }

private:
    void Moviment();
    void Fire();
    void BulletRotation();
    void Exit();
    void ForwardPush();
    void UpdateBulletHeath();

    float bulletHealth = 0.0f;
    float rotation = 0.0f;
    engine::Ref<engine::Rigidbody2D> rg2d;
    bool isPressed = false;
    engine::Ref<BManager> manager;
};

}  // namespace sniper
