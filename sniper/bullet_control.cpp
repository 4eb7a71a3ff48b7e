#include "sniper/bullet_control.h"

#include "common/number_text.h"
#include "engine/components/renderers.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "sniper/b_manager.h"

namespace sniper {

namespace {
constexpr int kHeadScore = 100;
constexpr int kBodyScore = 50;
constexpr float kHeadCost = 2.0f;
constexpr float kBodyCost = 5.0f;
constexpr float kBarricadeCost = 20.0f;
constexpr float kTankCostPerStep = 5.0f;
constexpr float kDegreesPerUpwardSpeed = 2.0f;
// The bullet's art points along its local -x, so a level bullet is turned half a circle.
constexpr float kLevelTurn = 180.0f;
}  // namespace

// The bullet waits, static, for the shot.
void BulletControl::OnCreate() {
    manager = scene().FindObjectOfType<BManager>();
    rg2d = GetComponent<engine::Rigidbody2D>();
    rg2d->SetBodyType(engine::BodyType2D::Static);
    bulletHealth = startBulletHealth;
}

void BulletControl::OnFrame() {
    Moviment();
    BulletRotation();
    Exit();
}

// The force is added every frame and is not scaled by the frame time.
void BulletControl::Moviment() {
    if (input().PointerWentDown()) {
        isPressed = true;
        if (rg2d->bodyType() == engine::BodyType2D::Static) Fire();
    }
    if (input().PointerWentUp()) {
        isPressed = false;
    } else if (isPressed && !isGameOver) {
        rg2d->AddForce(engine::Vector2{0.0f, 1.0f} * force);
    }
}

void BulletControl::Fire() {
    rg2d->SetBodyType(engine::BodyType2D::Dynamic);
    sniperSound->Play();
    tutorial->gameObject().SetActive(false);
}

// A bullet with no vertical speed keeps its last tilt.
void BulletControl::BulletRotation() {
    const float upward = rg2d->velocity().y;
    if (upward == 0.0f) return;
    rotation = kDegreesPerUpwardSpeed * upward;
    gameObject().SetEulerAngles({0.0f, 0.0f, rotation + kLevelTurn});
}

void BulletControl::Exit() {
    if (input().KeyHeld(engine::Key::Escape)) engine().Quit();
}

void BulletControl::OnStep() { ForwardPush(); }

void BulletControl::ForwardPush() {
    if (rg2d->velocity().x < velocity && !isGameOver) rg2d->AddForce(engine::Vector2{1.0f, 0.0f} * velocity);
}

// Once the attempt is over the invisible bullet still falls; what it passes through then scores
// nothing, so the results and bests are those of the attempt itself.
void BulletControl::OnTriggerEnter2D(const engine::Collider2D& other) {
    if (isGameOver) return;
    const std::string& tag = other.tag();
    if (tag == "head" || tag == "body") {
        engine().Rumble(tag == "head" ? 0.6f : 0.4f, 0.12f);  // a hit, felt
        kills += 1;
        displayKills->text = "Kills: " + common::ToText(kills);
        bodySound->Play();
    }
    if (tag == "head") {
        score += kHeadScore;
        headshots += 1;
        displayHeadshots->text = "Headshoots: " + common::ToText(headshots);
        showScore->text = common::ToText(score);
        bulletHealth -= kHeadCost;
    }
    if (tag == "body") {
        score += kBodyScore;
        bulletHealth -= kBodyCost;
        showScore->text = common::ToText(score);
    }
    if (tag == "barricade") {
        bulletHealth -= kBarricadeCost;
        barricadeSound->Play();
    }
    UpdateBulletHeath();
}

// Lingering in a tank costs health every physics step.
void BulletControl::OnTriggerStay2D(const engine::Collider2D& other) {
    if (other.tag() != "tank") return;
    bulletHealth -= kTankCostPerStep;
    UpdateBulletHeath();
}

void BulletControl::UpdateBulletHeath() {
    healthBar->fillAmount = bulletHealth / startBulletHealth;
    if (bulletHealth <= 0.0f && !isGameOver) GameOver();
}

void BulletControl::GameOver() {
    isGameOver = true;
    rg2d->SetVelocity({0.0f, 0.0f});
    GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
    manager->GameOverUI();
}

}  // namespace sniper
