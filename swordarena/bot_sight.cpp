#include "swordarena/bot_sight.h"

#include <cmath>
#include <limits>

#include "common/float_chars.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace swordarena {

namespace {

// Enemies further from the character than this cannot have been hit since the last frame.
constexpr float kWatchRadius = 6.0f;
// A hit enemy is knocked up at once: by the next frame it stands this much higher.
constexpr float kKnockedRise = 0.1f;
// A hit text begins where the enemy stood; one that walked stood up to about this far from where
// it was seen in the frame before.
constexpr float kHitReach = 1.5f;
// The knock shows from the physics step after the hit: a frame or two later, at most a few.
constexpr int kPatienceFrames = 4;
// Ended texts are forgotten now and then, and so are enemies that are gone.
constexpr int kForgetEvery = 600;

bool ReadNumber(const std::string& text, float& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = common::FromChars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

bool White(engine::Color color) { return color.r > 0.95f && color.g > 0.95f && color.b > 0.95f; }

// A hit reads in white, a critical hit with its icon beside it; a miss's stacked damage has no icon.
bool ShowsAHit(const engine::WorldText& text) {
    if (White(text.color)) return true;
    const auto* icon = text.gameObject().GetComponentInChildren<engine::SpriteRenderer>();
    return icon && icon->enabled();
}

float FlatDistance(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

const std::vector<engine::GameObject*>& CrowdSight::Crowd(const engine::Scene& scene) {
    static const std::vector<engine::GameObject*> kNone;
    const engine::GameObject* spawner = scene.Find("spawner");
    return spawner ? spawner->children() : kNone;
}

void CrowdSight::Look(const engine::Scene& scene, engine::Vector3 character) {
    ++frame_;
    ReadNewHits(scene);
    PutDownHits();
    WatchCrowd(scene, character);
    if (frame_ % kForgetEvery == 0) Forget();
}

// Each new hit text waits with the enemies that stood close to where it began, in the frame
// before, until one of them is seen knocked up.
void CrowdSight::ReadNewHits(const engine::Scene& scene) {
    for (engine::WorldText* text : scene.Enabled<engine::WorldText>()) {
        const engine::Vector3 position = text->gameObject().position();
        if (!BeganAnew(*text, position)) continue;
        float damage = 0.0f;
        if (!ReadNumber(text->text, damage) || !ShowsAHit(*text)) continue;
        PendingHit& hit = pending_.emplace_back();
        hit.damage = damage;
        hit.seenFrame = frame_;
        for (const Near& seen : near_) {
            const float distance = FlatDistance(seen.position, position);
            if (distance < kHitReach) hit.around.push_back({seen.enemy, seen.position, distance});
        }
    }
}

// A text that rises on from where it was is the same text; one that was hidden, reads otherwise or
// stands lower or elsewhere has begun again.
bool CrowdSight::BeganAnew(engine::WorldText& text, engine::Vector3 position) {
    SeenText& seen = texts_[&text];
    const bool same = seen.text.Get() == &text && seen.frame == frame_ - 1 && seen.shown == text.text &&
                      FlatDistance(seen.position, position) < 0.01f && position.y >= seen.position.y;
    if (seen.text.Get() != &text) seen.text = engine::Ref<engine::WorldText>(text);
    seen.shown = text.text;
    seen.position = position;
    seen.frame = frame_;
    return !same;
}

// A hit goes to the nearest of its enemies that has been knocked up from the floor since; when none
// is seen knocked after a few frames (it stood among others that the blade missed), to the nearest.
// Enemies that stood together share the hits one each.
void CrowdSight::PutDownHits() {
    for (PendingHit& hit : pending_) {
        const bool patient = frame_ - hit.seenFrame < kPatienceFrames;
        const Around* best = nullptr;
        for (const Around& enemy : hit.around) {
            const engine::GameObject* object = enemy.enemy.Get();
            if (!object || (best && enemy.distance >= best->distance)) continue;
            const bool knocked =
                enemy.stood.y < kFlyingHeight && object->position().y >= enemy.stood.y + kKnockedRise;
            if (knocked || !patient) best = &enemy;
        }
        if (best) {
            engine::GameObject& enemy = *best->enemy;
            Add(enemy, hit.damage);
            for (PendingHit& other : pending_)
                std::erase_if(other.around, [&enemy](const Around& a) { return a.enemy.Get() == &enemy; });
            hit.around.clear();
        }
        if (!patient) hit.around.clear();
    }
    std::erase_if(pending_, [](const PendingHit& hit) { return hit.around.empty(); });
}

void CrowdSight::Add(engine::GameObject& enemy, float damage) {
    Hurt& hurt = hurt_[&enemy];
    if (hurt.enemy.Get() != &enemy) hurt = {engine::Ref<engine::GameObject>(enemy), 0.0f};
    hurt.damage += damage;
    damageSeen_ += damage;
}

// One look over the crowd, in its order: who stands close enough to be hit next, and who stands on
// the floor, with the damage each has taken.
void CrowdSight::WatchCrowd(const engine::Scene& scene, engine::Vector3 character) {
    near_.clear();
    onTheFloor_.clear();
    for (engine::GameObject* enemy : Crowd(scene)) {
        if (!enemy->ActiveInHierarchy()) continue;
        const engine::Vector3 position = enemy->position();
        if (FlatDistance(position, character) <= kWatchRadius)
            near_.push_back({engine::Ref<engine::GameObject>(enemy), position});
        if (position.y < kFlyingHeight) onTheFloor_.push_back({enemy, position, DamageOf(*enemy)});
    }
}

float CrowdSight::DamageOf(const engine::GameObject& enemy) const {
    const auto hurt = hurt_.find(&enemy);
    return hurt != hurt_.end() && hurt->second.enemy.Get() == &enemy ? hurt->second.damage : 0.0f;
}

void CrowdSight::Forget() {
    std::erase_if(texts_, [this](const auto& entry) { return entry.second.frame < frame_ - 1; });
    std::erase_if(hurt_, [](const auto& entry) { return !entry.second.enemy; });
}

}  // namespace swordarena
