#include "swordarena/bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/components/ui.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace swordarena {

namespace {

using engine::Vector2;
using engine::Vector3;

// Standing this far inside an enemy, the blade's far half meets it and knocks it outward.
constexpr float kStandOff = 2.3f;
// An enemy is worth the health its tint shows lost, less this much for each unit further away: a
// hurt enemy close by comes first, one far away only when it is hurt much more.
constexpr float kWorthOfAllHealth = 1000.0f;
constexpr float kWorthPerUnit = 10.0f;
// The character keeps this far from the pillar's middle on its way round it.
constexpr float kPillarClearance = 2.0f;
// The pace asked for is this many times the distance left, so that it slows down on arrival.
constexpr float kPaceGain = 2.0f;
// It looks over the crowd again every this many frames, as a player's eyes would, and walks on to
// the spot it chose in between.
constexpr int kFramesBetweenLooks = 3;
// The thumb rests this far from the pad's middle, as a share of its radius, for a full pace.
constexpr float kThumbReach = 0.9f;

Vector2 Flat(Vector3 v) { return {v.x, v.z}; }
Vector3 OnTheFloor(Vector2 v) { return {v.x, 0.0f, v.y}; }

}  // namespace

void ArenaBot::Play(const engine::Scene& scene, engine::Input& input, engine::Random&) {
    const engine::GameObject* character = scene.Find("player");
    if (!character) return;
    ReadArena(scene);
    const Vector3 at = character->position();
    if (framesToLook_ <= 0) {
        sight_.Look(scene);
        spot_ = ChooseSpot(at);
        framesToLook_ = kFramesBetweenLooks;
    }
    --framesToLook_;
    const Vector3 next = RoundThePillar(at, spot_);
    Vector2 pace = (Flat(next) - Flat(at)) * kPaceGain;
    pace = {std::clamp(pace.x, -1.0f, 1.0f), std::clamp(pace.y, -1.0f, 1.0f)};
    Walk(scene, input, pace);
}

// The pillar in the middle and the fence round the arena, as they are drawn.
void ArenaBot::ReadArena(const engine::Scene& scene) {
    if (arenaRead_) return;
    arenaRead_ = true;
    if (const engine::GameObject* pillar = scene.Find("target/pillar")) middle_ = pillar->position();
    for (const engine::GameObject* object : scene.objects()) {
        if (object->name() != "fence") continue;
        const Vector3 at = object->position() - middle_;
        fenceHalf_ = std::max({fenceHalf_, std::abs(at.x), std::abs(at.z)});
    }
}

// Every enemy on the floor is worth the hurt it shows, less so the further it stands.
Vector3 ArenaBot::ChooseSpot(Vector3 character) const {
    float best = -std::numeric_limits<float>::infinity();
    Vector3 spot = middle_;
    for (const CrowdSight::Standing& enemy : sight_.OnTheFloor()) {
        if (!Inside(enemy.at)) continue;
        const float worth = kWorthOfAllHealth * enemy.hurt -
                            kWorthPerUnit * Vector2::Distance(Flat(enemy.at), Flat(character));
        if (worth > best) {
            best = worth;
            spot = InsideOf(enemy.at, character);
        }
    }
    return spot;
}

// Enemies knocked over the fence are not to be met.
bool ArenaBot::Inside(Vector3 enemy) const {
    const Vector3 offset = enemy - middle_;
    return enemy.y > 0.0f && std::abs(offset.x) < fenceHalf_ && std::abs(offset.z) < fenceHalf_;
}

Vector3 ArenaBot::InsideOf(Vector3 enemy, Vector3 character) const {
    Vector2 outward = (Flat(enemy) - Flat(middle_)).Normalized();
    if (outward == Vector2{}) outward = (Flat(enemy) - Flat(character)).Normalized();
    Vector2 spot = Flat(enemy) - outward * kStandOff;
    const Vector2 fromMiddle = spot - Flat(middle_);
    if (fromMiddle.Magnitude() < kPillarClearance)
        spot = Flat(middle_) + fromMiddle.Normalized() * kPillarClearance;
    return OnTheFloor(spot);
}

// When the straight way passes the pillar too closely, the next point is beside the pillar, on the
// side the way passes it.
Vector3 ArenaBot::RoundThePillar(Vector3 character, Vector3 spot) const {
    const Vector2 from = Flat(character);
    const Vector2 way = Flat(spot) - from;
    const float length = way.SqrMagnitude();
    if (length < 1e-6f) return spot;
    const Vector2 middle = Flat(middle_);
    const float along = Vector2::Dot(middle - from, way) / length;
    if (along <= 0.0f || along >= 1.0f) return spot;
    const Vector2 closest = from + way * along;
    if (Vector2::Distance(closest, middle) >= kPillarClearance) return spot;
    Vector2 side = (closest - middle).Normalized();
    if (side == Vector2{}) side = Vector2{-way.y, way.x}.Normalized();
    return OnTheFloor(middle + side * (kPillarClearance + 0.5f));
}

// On a phone the thumb drags the stick; elsewhere the axes give the pace, as a gamepad's would.
void ArenaBot::Walk(const engine::Scene& scene, engine::Input& input, Vector2 pace) {
    if (const engine::Widget* pad = engine::ShownWidget(scene, "stickCanvas/stickPad")) {
        DragStick(input, *pad, pace);
        return;
    }
    if (thumbDown_) {
        input.QueuePointerUp(input.PointerPosition());
        thumbDown_ = false;
    }
    input.QueueAxis("Horizontal", pace.x);
    input.QueueAxis("Vertical", pace.y);
}

// The thumb goes down on the pad's middle, then pushes from there the way the character is to walk.
void ArenaBot::DragStick(engine::Input& input, const engine::Widget& pad, Vector2 pace) {
    const engine::ScreenRect area = pad.Rect();
    const Vector2 middle{area.x + 0.5f * area.width, area.y + 0.5f * area.height};
    if (!thumbDown_) {
        input.QueuePointerDown(middle);
        thumbDown_ = true;
        return;
    }
    if (pace.Magnitude() > 1.0f) pace = pace.Normalized();
    input.QueuePointerMove(middle + pace * (kThumbReach * 0.5f * area.width));
}

}  // namespace swordarena
