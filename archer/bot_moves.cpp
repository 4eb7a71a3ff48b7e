#include <algorithm>
#include <cmath>

#include "archer/bot.h"
#include "engine/core/scene.h"

// The bot's feet: keeping out of the enemy's arrows, and getting to where it means to be.
namespace archer {

namespace {

using bot::Box;
using bot::kArrowHalfLength;
using bot::Sign;
using common::Vector2;
using engine::GameObject;

// The enemy's arrows are flown on from what was seen of them.
constexpr float kEnemyArrowGravity = 19.6f;  // until seen, units per second squared
constexpr float kLookAhead = 3.0f;           // seconds
constexpr float kForesight = 0.02f;          // seconds a step
constexpr float kDodgeMargin = 0.25f;
constexpr float kStillArrow = 0.01f;
constexpr int kLandedFrames = 3;
// The archer over its feet: the torso's bottom and the head's top bound its hit zones; an arrow
// lower than the knees can only meet its legs.
constexpr float kTorsoBottom = 0.95f;
constexpr float kHeadTop = 3.1f;
constexpr float kKnees = 0.6f;
constexpr float kArcherHalfWidth = 0.45f;
constexpr float kRunSpeed = 7.0f;  // units a second, as the archer is seen to run

// Spots to stand on are looked for this far apart, nearest first.
constexpr float kSpotSpacing = 0.5f;
constexpr int kSpotSteps = 16;
constexpr int kForwardBias = 1;     // steps
constexpr float kStepAhead = 1.0f;  // the stretch ahead that must be safe to walk on

constexpr float kJumpReach = 2.5f;        // a height a jump surely climbs onto
constexpr float kStepHeight = 0.3f;       // a box's top under this over the feet is no obstacle
constexpr float kTakeOffBefore = 3.0f;    // a jump onto the platform starts this far before its edge
constexpr float kOnPlatform = 0.35f;      // feet this close to its top
constexpr float kCentreTolerance = 0.3f;  // riding the platform near its middle
constexpr float kStepOffAbove = 0.05f;    // off the platform once it is this far above the exit's floor
constexpr double kJumpPause = 0.4;
constexpr int kBlockedAfterFrames = 6;  // of running the same way, so that a start is not taken for a bump
constexpr float kBlocked = 0.02f;       // moved less than this over the last frames: something is in the way
constexpr float kStill = 0.002f;
constexpr float kCameraSettled = 0.04f;  // units a frame

}  // namespace

// Every enemy arrow that shows up is followed until it comes down.
void ArcherBot::WatchEnemyArrows(const engine::Scene& scene) {
    std::erase_if(seenEnemyArrows_, [](const engine::Ref<GameObject>& arrow) { return !arrow; });
    for (GameObject* object : scene.objects()) {
        if (!object->ActiveInHierarchy() || object->name() != "enemyArrow") continue;
        const engine::Ref<GameObject> arrow(object);
        if (std::find(seenEnemyArrows_.begin(), seenEnemyArrows_.end(), arrow) != seenEnemyArrows_.end())
            continue;
        seenEnemyArrows_.push_back(arrow);
        threats_.push_back(
            {arrow, object->position().XY(), sight_.stepped, std::nullopt, 0.0f, std::nullopt, 0});
    }
    const float knees = sight_.feet + kKnees;
    const double stepped = sight_.stepped;
    std::erase_if(threats_, [knees, stepped](Threat& threat) {
        if (!threat.arrow) return true;
        const Vector2 at = threat.arrow->position().XY();
        threat.stillFrames = Vector2::Distance(at, threat.last) < kStillArrow ? threat.stillFrames + 1 : 0;
        const bool falling = at.y < threat.last.y;
        Follow(threat, at, stepped);
        return threat.stillFrames >= kLandedFrames || (falling && at.y < knees);
    });
}

// Its velocity from its last two positions, and how fast it drops from its last two velocities.
void ArcherBot::Follow(Threat& threat, Vector2 at, double stepped) {
    if (stepped <= threat.lastStepped) return;
    const float interval = static_cast<float>(stepped - threat.lastStepped);
    const Vector2 velocity = (at - threat.last) / interval;
    if (threat.velocity) {
        threat.gravity = (threat.velocity->y - velocity.y) / ((threat.interval + interval) / 2.0f);
    }
    threat.velocity = velocity;
    threat.interval = interval;
    threat.last = at;
    threat.lastStepped = stepped;
}

// On that way while the stretch ahead is safe, jumping what is in the way; out of an arrow's way
// first.
void ArcherBot::Advance(float direction) {
    const float here = sight_.archer.x;
    if (!IsSafe(here)) {
        const auto safe = [this](float x) { return IsSafe(x); };
        RunTowards(NearestSpot(safe, direction).value_or(here), kStandTolerance);
        return;
    }
    const bool safeAhead = IsSafe(here + direction * kStepAhead);
    Steer(safeAhead ? direction : 0.0f);
    if (safeAhead) JumpIfBlocked(direction);
}

// Of the spots around it that it can walk to, the nearest that passes the test, a step nearer when
// on the way it is going.
std::optional<float> ArcherBot::NearestSpot(const std::function<bool(float)>& good, float towards) const {
    const float here = sight_.archer.x;
    const auto fits = [&](float x) { return Walkable(here, x) && good(x); };
    if (fits(here)) return here;
    for (int step = 1; step <= kSpotSteps + kForwardBias; ++step) {
        const float ahead = here + towards * kSpotSpacing * static_cast<float>(step);
        if (step <= kSpotSteps && fits(ahead)) return ahead;
        const float behind = here - towards * kSpotSpacing * static_cast<float>(step - kForwardBias);
        if (step > kForwardBias && fits(behind)) return behind;
    }
    return std::nullopt;
}

// No arrow seen coming meets the archer on its way to x or there.
bool ArcherBot::IsSafe(float x) const {
    return std::none_of(threats_.begin(), threats_.end(),
                        [this, x](const Threat& threat) { return Meets(threat, x); });
}

// Flies the arrow on as it has been seen to fly, and the archer along beside it at its running
// speed, and tells whether they come within reach of each other before the arrow is down. An
// arrow seen only once is not judged yet.
bool ArcherBot::Meets(const Threat& threat, float to) const {
    if (!threat.velocity) return false;
    const Vector2 velocity = *threat.velocity;
    const float gravity = threat.gravity.value_or(kEnemyArrowGravity);
    const float here = sight_.archer.x;
    const float way = Sign(to - here);
    const float distance = std::abs(to - here);
    for (float t = 0.0f; t < kLookAhead; t += kForesight) {
        const Vector2 at = threat.last + velocity * t + Vector2{0.0f, -gravity * t * t / 2.0f};
        const Vector2 heading = Vector2{velocity.x, velocity.y - gravity * t}.Normalized();
        if (heading.y < 0.0f && at.y < sight_.feet + kKnees) return false;
        const float archer = here + way * std::min(kRunSpeed * t, distance);
        const float reachX = kArrowHalfLength * std::abs(heading.x) + kArcherHalfWidth + kDodgeMargin;
        const float reachY = kArrowHalfLength * std::abs(heading.y) + kDodgeMargin;
        const bool level =
            at.y + reachY > sight_.feet + kTorsoBottom && at.y - reachY < sight_.feet + kHeadTop;
        if (level && std::abs(at.x - archer) < reachX) return true;
    }
    return false;
}

// No terrain stands in the way on the ground between the two places.
bool ArcherBot::Walkable(float from, float to) const {
    const float left = std::min(from, to) - kArcherHalfWidth;
    const float right = std::max(from, to) + kArcherHalfWidth;
    return std::none_of(terrain_.begin(), terrain_.end(), [&](const Box& box) {
        return box.right > left && box.left < right && box.bottom < sight_.feet + kStepHeight &&
               box.top > sight_.feet + kStepHeight;
    });
}

// Straight to the exit when a jump reaches its floor; otherwise up on the rising platform.
void ArcherBot::GoToExit() {
    if (!sight_.exit) {
        Steer(0.0f);
        return;
    }
    if (sight_.exit->bottom > sight_.feet + kJumpReach && sight_.platform) {
        RidePlatform();
        return;
    }
    Advance(Sign(sight_.exit->Middle() - sight_.archer.x));
}

// Jump on, stand in its middle while it rises, and step off once it is above the exit's floor.
void ArcherBot::RidePlatform() {
    const Box& lift = *sight_.platform;
    const float x = sight_.archer.x;
    const bool onIt = std::abs(sight_.feet - lift.top) < kOnPlatform && x > lift.left && x < lift.right;
    if (onIt && lift.top >= sight_.exit->bottom + kStepOffAbove) {
        Steer(Sign(sight_.exit->Middle() - x));
        return;
    }
    if (onIt || !sight_.grounded) {
        RunTowards(lift.Middle(), kCentreTolerance);
        return;
    }
    const float towards = Sign(lift.Middle() - x);
    Steer(towards);
    const float gap = towards > 0.0f ? lift.left - x : x - lift.right;
    if (gap < kTakeOffBefore) Jump();
}

void ArcherBot::RunTowards(float x, float tolerance) {
    const float distance = x - sight_.archer.x;
    Steer(std::abs(distance) > tolerance ? Sign(distance) : 0.0f);
}

void ArcherBot::Steer(float direction) {
    steadyFrames_ = direction == steering_ ? steadyFrames_ + 1 : 0;
    steering_ = direction;
    hands_.Run(direction);
}

// Running into something on the ground: jump it.
void ArcherBot::JumpIfBlocked(float direction) {
    if (direction == 0.0f || !sight_.grounded || steadyFrames_ < kBlockedAfterFrames) return;
    if (std::abs(archerTrail_.front().x - archerTrail_.back().x) < kBlocked) Jump();
}

void ArcherBot::Jump() {
    if (sight_.time - lastJump_ < kJumpPause) return;
    lastJump_ = sight_.time;
    hands_.Jump();
}

bool ArcherBot::StandingStill() const {
    if (framesSeen_ < static_cast<int>(archerTrail_.size())) return false;
    return std::all_of(archerTrail_.begin(), archerTrail_.end(),
                       [this](Vector2 at) { return Vector2::Distance(at, archerTrail_.front()) < kStill; });
}

bool ArcherBot::CameraSettled() const {
    if (framesSeen_ < static_cast<int>(cameraTrail_.size())) return false;
    for (std::size_t i = 1; i < cameraTrail_.size(); ++i) {
        if (Vector2::Distance(cameraTrail_[i], cameraTrail_[i - 1]) >= kCameraSettled) return false;
    }
    return true;
}

}  // namespace archer
