// What the runner's bot sees: the player's speed and pose, the cars with their speeds and
// indicators, and the gold, marked on the lanes and steps of its plan.
#include <algorithm>
#include <cmath>

#include "engine/components/renderers.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "runner/bot.h"

namespace runner {

namespace {

using engine::GameObject;

constexpr int kSwipeCooldown = 4;      // frames after a release before the player's turn shows
constexpr float kSightAhead = 140.0f;  // the bent road hides what lies farther
constexpr float kTouching = 0.4f;      // units before and behind a car that count as meeting it
constexpr float kRoomAhead = 1.6f;     // and farther, that count as coming close
constexpr float kRoomBeside = 0.6f;    // and beside it
constexpr float kSignalMemory = 0.4f;  // seconds an indicator is remembered between its blinks
constexpr float kCarTracking = 0.1f;   // share of each frame's speed seen that the estimate takes
constexpr float kTeleported = 10.0f;   // a car that moved farther in a frame was put out anew

// Half the drawn width and length of an object's mesh.
engine::Vector2 HalfFootprint(const GameObject& object) {
    const auto* mesh = object.GetComponent<engine::MeshFilter>();
    if (!mesh) return {0.5f, 0.5f};
    return {0.5f * mesh->sharedMesh.size.x, 0.5f * mesh->sharedMesh.size.z};
}

const GameObject* ChildNamed(const GameObject& object, std::string_view name) {
    for (const GameObject* child : object.children()) {
        if (child->name() == name) return child;
    }
    return nullptr;
}

}  // namespace

float RunnerBot::LaneX(int lane) { return kLeftmostLane + kLaneWidth * static_cast<float>(lane); }

int RunnerBot::LaneOf(float x) {
    const int lane = static_cast<int>(std::lround((x - kLeftmostLane) / kLaneWidth));
    return std::clamp(lane, 0, kLanes - 1);
}

// The speed is what the player covered over the last second.
void RunnerBot::WatchSpeed(const GameObject& player, float now) {
    const engine::Vector3 at = player.position();
    sliding_ = std::fabs(at.x - lastX_) > 1e-4f;
    lastX_ = at.x;
    const int slot = samples_ % kSpeedSamples;
    const float before = zs_[slot];
    const float then = times_[slot];
    zs_[slot] = at.z;
    times_[slot] = now;
    ++samples_;
    if (samples_ > kSpeedSamples) speed_ = (at.z - before) / std::max(now - then, 1e-3f);
}

// Between turns the player runs straight and upright; a swipe is read only then.
bool RunnerBot::ReadyToSwipe(const GameObject& player) const {
    const engine::Quaternion turn = player.rotation();
    return framesSinceSwipe_ > kSwipeCooldown && !sliding_ && std::fabs(turn.y) < 1e-3f;
}

void RunnerBot::FindWhatItWatches(const engine::Scene& scene) {
    found_ = true;
    if (GameObject* player = scene.FindIncludingInactive("player")) player_ = *player;
    if (GameObject* hud = scene.FindIncludingInactive("hudCanvas")) hud_ = *hud;
    for (GameObject* object : scene.objects()) {
        if (object->CompareTag("Car")) carObjects_.emplace_back(*object);
        if (object->CompareTag("Gold")) goldObjects_.emplace_back(*object);
    }
}

RunnerBot::Tracked& RunnerBot::TrackedFor(const GameObject& car) {
    for (Tracked& tracked : cars_) {
        if (tracked.car.Get() == &car) return tracked;
    }
    for (Tracked& tracked : cars_) {
        if (!tracked.car) return tracked;
    }
    return cars_.emplace_back();
}

// How fast each car drives, and which lane its blinking indicator shows it is heading for.
void RunnerBot::WatchCars(const engine::Scene& scene, float now) {
    const float dt = scene.engine().time().deltaTime;
    float traffic = 0.0f;
    int known = 0;
    for (const Tracked& tracked : cars_) {
        if (tracked.seen) {
            traffic += tracked.speed;
            ++known;
        }
    }
    traffic = known > 0 ? traffic / static_cast<float>(known) : 0.0f;
    for (const auto& watched : carObjects_) {
        GameObject* car = watched.Get();
        if (!car || !car->ActiveInHierarchy()) continue;
        Tracked& tracked = TrackedFor(*car);
        const float z = car->position().z;
        if (!tracked.car || std::fabs(z - tracked.z) > kTeleported) {
            tracked = {*car, z, traffic, -1, -1.0f, false};
        } else if (dt > 0.0f) {
            tracked.speed += kCarTracking * ((z - tracked.z) / dt - tracked.speed);
            tracked.seen = true;
        }
        tracked.z = z;
        const GameObject* indicator = ChildNamed(*car, "indicator");
        if (!indicator || !indicator->ActiveSelf()) continue;
        if (now - tracked.signalSeenAt > kSignalMemory) {
            const int side = indicator->localPosition().x > 0.0f ? 1 : -1;
            tracked.signalledLane = LaneOf(car->position().x) + side;
        }
        tracked.signalSeenAt = now;
    }
}

// The gap to a car changes at a steady rate, so only the steps in which it lies within `within`
// either way can count; one step more on each side keeps rounding from losing any.
RunnerBot::StepRange RunnerBot::StepsWithin(float gap, float rate, float within) {
    if (std::fabs(rate) < 1e-4f)
        return std::fabs(gap) < within + 1.0f ? StepRange{0, kSteps} : StepRange{0, 0};
    const float a = (-within - gap) / rate;
    const float b = (within - gap) / rate;
    const float from = std::floor(std::min(a, b) / kStepSeconds) - 1.0f;
    const float to = std::ceil(std::max(a, b) / kStepSeconds) + 2.0f;
    const auto clamp = [](float k) {
        return static_cast<int>(std::clamp(k, 0.0f, static_cast<float>(kSteps)));
    };
    return {clamp(from), clamp(to)};
}

float RunnerBot::RunAfter(int step) const { return speed_ * kStepSeconds * static_cast<float>(step); }

// A car takes its own lane, a lane it is crossing into, and the lane its indicator shows, for the
// steps in which the player would be alongside it there: it meets the player when their drawn
// shapes all but touch, and comes close a little before and after.
void RunnerBot::MarkCars(const GameObject& player, float now) {
    for (auto& lane : blocked_) lane.fill(false);
    for (auto& lane : close_) lane.fill(false);
    const engine::Vector3 from = player.position();
    const engine::Vector2 self = HalfFootprint(player);
    std::array<float, kSteps + 1> run{};
    for (int k = 0; k <= kSteps; ++k) run[k] = RunAfter(k);
    for (const Tracked& tracked : cars_) {
        const GameObject* car = tracked.car.Get();
        if (!car || !car->ActiveInHierarchy()) continue;
        const engine::Vector3 at = car->position();
        const engine::Vector2 half = HalfFootprint(*car);
        const float meets = half.y + self.y + kTouching;
        const float near = meets + kRoomAhead;
        const float gap = at.z - from.z;
        if (gap < -near || gap > kSightAhead) continue;
        const bool signalled = now - tracked.signalSeenAt <= kSignalMemory;
        const StepRange steps = StepsWithin(gap, tracked.speed - speed_, near);
        for (int lane = 0; lane < kLanes; ++lane) {
            const bool beside = std::fabs(at.x - LaneX(lane)) < half.x + self.x + kRoomBeside;
            if (!beside && !(signalled && lane == tracked.signalledLane)) continue;
            for (int k = steps.first; k < steps.end; ++k) {
                const float t0 = kStepSeconds * static_cast<float>(k);
                const float gap0 = gap + tracked.speed * t0 - run[k];
                const float gap1 = gap + tracked.speed * (t0 + kStepSeconds) - run[k + 1];
                const float nearest = std::min(gap0, gap1);
                const float farthest = std::max(gap0, gap1);
                if (nearest < meets && farthest > -meets) blocked_[lane][k] = true;
                if (nearest < near && farthest > -near) close_[lane][k] = true;
            }
        }
    }
}

void RunnerBot::MarkGold(const GameObject& player) {
    for (auto& lane : gold_) lane.fill(0.0f);
    const engine::Vector3 from = player.position();
    for (const auto& watched : goldObjects_) {
        const GameObject* coin = watched.Get();
        if (!coin || !coin->ActiveInHierarchy()) continue;
        const engine::Vector3 at = coin->position();
        const float ahead = at.z - from.z;
        const int lane = LaneOf(at.x);
        if (ahead < 0.0f || std::fabs(at.x - LaneX(lane)) > 1.0f) continue;
        for (int k = 0; k < kSteps; ++k) {
            if (RunAfter(k + 1) > ahead) {
                gold_[lane][k] += 1.0f;
                break;
            }
        }
    }
}

}  // namespace runner
