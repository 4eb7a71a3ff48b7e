#include "runner/bot.h"

#include <algorithm>
#include <cmath>

#include "engine/components/renderers.h"
#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace runner {

namespace {

using engine::GameObject;

constexpr int kReadingFrames = 40;     // a screen is looked at this long before its control is pressed
constexpr int kChooserFrames = 20;     // between presses on the character chooser
constexpr int kSwipeCooldown = 4;      // frames after a release before the player's turn shows
constexpr float kSwipeShare = 0.24f;   // of the screen width: three times what a lane change needs
constexpr float kSightAhead = 140.0f;  // the bent road hides what lies farther
constexpr float kTouching = 0.4f;      // units before and behind a car that count as meeting it
constexpr float kRoomAhead = 1.6f;     // and farther, that count as coming close
constexpr float kRoomBeside = 0.6f;    // and beside it
constexpr float kSignalMemory = 0.4f;  // seconds an indicator is remembered between its blinks
constexpr int kChangeSteps = 10;       // a lane change, from the press to the player in the new lane
constexpr float kCarTracking = 0.1f;   // share of each frame's speed seen that the estimate takes
constexpr float kTeleported = 10.0f;   // a car that moved farther in a frame was put out anew

// How the plan weighs what may happen: staying alive first, then the gold, then few swipes and a
// place in the middle of the road, where both ways are open.
constexpr float kAliveStep = 1000.0f;
constexpr float kCoin = 10.0f;
constexpr float kLaneChange = 2.0f;
constexpr float kClose = 150.0f;  // each step
constexpr float kWaitingClose = 3.0f;
constexpr float kOffCentre = 0.5f;

float LaneX(int lane) { return RunnerBot::kLeftmostLane + RunnerBot::kLaneWidth * static_cast<float>(lane); }

int LaneOf(float x) {
    const int lane = static_cast<int>(std::lround((x - RunnerBot::kLeftmostLane) / RunnerBot::kLaneWidth));
    return std::clamp(lane, 0, RunnerBot::kLanes - 1);
}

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

RunnerBot::RunnerBot() { cars_.reserve(40); }

void RunnerBot::Play(const engine::Scene& scene, engine::Input& input, engine::Random& random) {
    const GameObject* player = scene.Find("player");
    const bool running = player && scene.Find("hudCanvas");
    const auto now = static_cast<float>(scene.engine().time().time);
    if (running) {
        WatchSpeed(*player, now);
        WatchCars(scene, now);
    }
    if (swipe_.frame >= 0) {
        ContinueSwipe(input);
        return;
    }
    ++framesSinceSwipe_;
    const engine::Widget* restart = engine::ShownWidget(scene, "gameOverCanvas/restartButton");
    const engine::Widget* play = engine::ShownWidget(scene, "startCanvas/playButton");
    if (!restart && !play) {
        screenFrames_ = 0;
        if (running) Steer(scene, *player, now, input, random);
        return;
    }
    ++screenFrames_;
    if (restart) {
        if (screenFrames_ >= kReadingFrames) engine::Tap(input, *restart);
        return;
    }
    ChooseCharacter(scene, input, random);
}

// A few looks through the characters, then Play.
void RunnerBot::ChooseCharacter(const engine::Scene& scene, engine::Input& input, engine::Random& random) {
    if (characterTaps_ < 0) characterTaps_ = random.Range(0, 4);
    if (screenFrames_ % kChooserFrames != 0) return;
    if (characterTaps_ > 0) {
        if (const engine::Widget* next = engine::ShownWidget(scene, "startCanvas/nextCharacter")) {
            engine::Tap(input, *next);
            --characterTaps_;
            return;
        }
    }
    if (screenFrames_ < kReadingFrames) return;
    if (const engine::Widget* play = engine::ShownWidget(scene, "startCanvas/playButton"))
        engine::Tap(input, *play);
}

// Between swipes: where to be over the next few seconds, and the swipe that begins it.
void RunnerBot::Steer(const engine::Scene& scene, const GameObject& player, float now, engine::Input& input,
                      engine::Random& random) {
    if (!ReadyToSwipe(player)) return;
    MarkCars(player, now);
    MarkGold(scene, player);
    if (const int move = PlanMove(LaneOf(player.position().x)); move != 0) StartSwipe(input, random, move);
}

void RunnerBot::StartSwipe(engine::Input& input, engine::Random& random, int direction) {
    const auto width = static_cast<float>(input.ScreenWidth());
    const auto height = static_cast<float>(input.ScreenHeight());
    const float middle = width * (0.5f + random.Range(-0.05f, 0.05f));
    const float length = width * kSwipeShare * random.Range(0.9f, 1.1f);
    swipe_.fromX = middle - 0.5f * length * static_cast<float>(direction);
    swipe_.toX = middle + 0.5f * length * static_cast<float>(direction);
    swipe_.y = height * random.Range(0.3f, 0.4f);
    swipe_.frame = 0;
    ContinueSwipe(input);
}

void RunnerBot::ContinueSwipe(engine::Input& input) {
    switch (swipe_.frame++) {
        case 0:
            input.QueuePointerDown({swipe_.fromX, swipe_.y});
            break;
        case 1:
            input.QueuePointerMove({0.5f * (swipe_.fromX + swipe_.toX), swipe_.y});
            break;
        default:
            input.QueuePointerUp({swipe_.toX, swipe_.y});
            swipe_.frame = -1;
            framesSinceSwipe_ = 0;
            break;
    }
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
    for (GameObject* car : scene.objects()) {
        if (!car->ActiveInHierarchy() || !car->CompareTag("Car")) continue;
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
        for (int lane = 0; lane < kLanes; ++lane) {
            const bool beside = std::fabs(at.x - LaneX(lane)) < half.x + self.x + kRoomBeside;
            if (!beside && !(signalled && lane == tracked.signalledLane)) continue;
            for (int k = 0; k < kSteps; ++k) {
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

void RunnerBot::MarkGold(const engine::Scene& scene, const GameObject& player) {
    for (auto& lane : gold_) lane.fill(0.0f);
    const engine::Vector3 from = player.position();
    for (const GameObject* coin : scene.objects()) {
        if (!coin->ActiveInHierarchy() || !coin->CompareTag("Gold")) continue;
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

// Looks back from the end of the plan: what each lane is worth at each step, staying or changing.
// Changing takes both lanes for the whole change; a car met on the way ends the plan there. Coming
// close to a car costs, and so does waiting close before one, so that the player leaves its lane
// in good time rather than at the last moment.
int RunnerBot::PlanMove(int lane) {
    for (int l = 0; l < kLanes; ++l) {
        nextBlocked_[l][kSteps] = kSteps;
        closeSteps_[l][kSteps] = 0;
        for (int k = kSteps - 1; k >= 0; --k) {
            nextBlocked_[l][k] = blocked_[l][k] ? k : nextBlocked_[l][k + 1];
            closeSteps_[l][k] = closeSteps_[l][k + 1] + (close_[l][k] ? 1 : 0);
        }
        value_[l][kSteps] = kAliveStep * kSteps - kOffCentre * static_cast<float>(std::abs(l - kLanes / 2));
    }
    for (int k = kSteps - 1; k >= 0; --k) {
        for (int l = 0; l < kLanes; ++l) {
            move_[l][k] = 0;
            if (blocked_[l][k]) {
                value_[l][k] = kAliveStep * static_cast<float>(k);
                continue;
            }
            const bool waitingClose = nextBlocked_[l][k] - k < kChangeSteps;
            float best = value_[l][k + 1] + kCoin * gold_[l][k] - (close_[l][k] ? kClose : 0.0f) -
                         (waitingClose ? kWaitingClose : 0.0f);
            for (const int side : {-1, 1}) {
                const int to = l + side;
                if (to < 0 || to >= kLanes) continue;
                const int end = std::min(k + kChangeSteps, kSteps);
                const int met = std::min(nextBlocked_[l][k], nextBlocked_[to][k]);
                const int closeOnTheWay =
                    closeSteps_[l][k] - closeSteps_[l][end] + closeSteps_[to][k] - closeSteps_[to][end];
                const float worth =
                    met < end ? kAliveStep * static_cast<float>(met)
                              : value_[to][end] - kLaneChange - kClose * static_cast<float>(closeOnTheWay);
                if (worth > best) {
                    best = worth;
                    move_[l][k] = side;
                }
            }
            value_[l][k] = best;
        }
    }
    return move_[lane][0];
}

}  // namespace runner
