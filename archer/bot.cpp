#include "archer/bot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/components/camera.h"
#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

// The bot's turn and its bow: what it does with what it sees, and how it aims and shoots.
namespace archer {

namespace {

using bot::Box;
using bot::kArrowHalfLength;
using bot::Sign;
using common::Vector2;
using engine::GameObject;

// The bow: a pull of one unit throws the arrow at this speed, as the first shots teach a player.
constexpr float kPullToSpeed = 5.0f;
// Throws from hard and flat, under the bow's cap, down to soft and high: the first whose arc
// clears the terrain. A flat arc forgives a small slip.
constexpr float kThrowSpeeds[] = {24.0f, 22.0f, 20.0f, 18.0f, 16.0f, 14.0f};
constexpr float kLongestFlight = 2.5f;  // seconds
constexpr float kArcSampling = 0.3f;    // units along the way
constexpr float kArrowHalfThickness = 0.1f;
constexpr int kPullFrames = 6;
constexpr float kPressPlace = 0.6f;  // of the screen's width and height: the play area's open middle
constexpr float kPressSpread = 0.03f;
// Aimed a little under the head's middle: a low miss still finds the body.
constexpr float kUnderHead = 0.1f;
constexpr float kLiftLearning = 0.8f;
constexpr float kLargestLesson = 1.0f;
// The arrow's height is read this far before the enemy, ahead of its contact.
constexpr float kGateBeforeEnemy = 1.6f;
constexpr double kWatchSeconds = kLongestFlight + 0.5;
constexpr double kShotPause = 0.25;

constexpr float kCameraDepth = 10.0f;  // from the camera to the play plane

// The newest shown object of that name.
GameObject* Newest(const engine::Scene& scene, const std::string& name) {
    GameObject* newest = nullptr;
    for (GameObject* object : scene.objects()) {
        if (object->ActiveInHierarchy() && object->name() == name) newest = object;
    }
    return newest;
}

Vector2 ScreenToWorld(const engine::Camera& camera, Vector2 screen) {
    return camera.ScreenToWorldPoint({screen.x, screen.y, kCameraDepth}).XY();
}

Vector2 WorldToScreen(const engine::Camera& camera, Vector2 world) {
    return camera.WorldToScreenPoint({world.x, world.y, 0.0f}).XY();
}

}  // namespace

void ArcherBot::Play(const engine::Scene& scene, engine::Input& input, engine::Random& random) {
    flight_.step = scene.engine().time().fixedDeltaTime;
    Look(scene, input);
    Remember();
    // Before the level's first frame nothing is on the screen yet (the game-over screen included).
    if (framesSeen_ == 1) {
        hands_.Give(scene, input);
        return;
    }
    if (!sight_.archerUp || !sight_.camera) {
        Steer(0.0f);
        LetGoOfTheBow();
        const engine::Widget* restart = engine::ShownWidget(scene, "gameOverCanvas/restartButton");
        if (restart && hands_.PointerFree()) engine::Tap(input, *restart);
    } else {
        WatchEnemyArrows(scene);
        WatchOwnArrow(scene);
        Decide(input, random);
    }
    hands_.Give(scene, input);
}

// Where the last arrow passed the enemy, against where it was meant to, corrects the next aim.
void ArcherBot::WatchOwnArrow(const engine::Scene& scene) {
    if (!watched_) return;
    Watched& watched = *watched_;
    if (sight_.time - watched.loosed > kWatchSeconds) {
        watched_.reset();
        return;
    }
    if (!watched.found) {
        watched.arrow = Newest(scene, "playerArrow");
        watched.found = true;
        if (watched.arrow) watched.last = watched.arrow->position().XY();
        return;
    }
    if (!watched.arrow) {
        watched_.reset();
        return;
    }
    const Vector2 at = watched.arrow->position().XY();
    const float side = Sign(watched.velocity.x);
    const bool passedGate =
        (watched.last.x - watched.gateX) * side < 0.0f && (at.x - watched.gateX) * side >= 0.0f;
    if (passedGate) {
        const float share = (watched.gateX - watched.last.x) / (at.x - watched.last.x);
        const float height = watched.last.y + (at.y - watched.last.y) * share;
        const std::optional<float> meant =
            bot::HeightAt(flight_, watched.from, watched.velocity, watched.gateX);
        if (meant) aimLift_ -= std::clamp(height - *meant, -kLargestLesson, kLargestLesson) * kLiftLearning;
        watched_.reset();
        return;
    }
    watched.last = at;
}

void ArcherBot::Decide(const engine::Input& input, engine::Random& random) {
    if (draw_) {
        Steer(0.0f);
        ContinueDraw();
    } else if (sight_.enemyArmed && sight_.arrowsLeft > 0) {
        Fight(input, random);
    } else {
        GoToExit();
    }
}

// A bow drawn when the archer went down is let go of, so that the pointer is free for the
// game-over screen.
void ArcherBot::LetGoOfTheBow() {
    if (!draw_) return;
    hands_.Release(draw_->pull);
    draw_.reset();
}

// Out of the way of the enemy's arrows first; then to the nearest spot from which an arc reaches
// the enemy in view, and shoot from there; with no such spot, on towards the enemy.
void ArcherBot::Fight(const engine::Input& input, engine::Random& random) {
    const float here = sight_.archer.x;
    const float towardsEnemy = Sign(sight_.enemyHead.x - here);
    if (!sight_.enemyInView) {
        Advance(towardsEnemy);
        return;
    }
    const auto shootable = [this, &input](float x) {
        return IsSafe(x) && EnemyInViewFrom(input, x) && AimFrom({x, sight_.archer.y});
    };
    const std::optional<float> stand = NearestSpot(shootable, towardsEnemy);
    if (!stand) {
        Advance(towardsEnemy);
        return;
    }
    if (std::abs(*stand - here) > kStandTolerance) {
        Steer(Sign(*stand - here));
        return;
    }
    Steer(0.0f);
    if (ReadyToShoot()) StartDraw(input, random);
}

// Once the camera has caught up with the archer standing at x.
bool ArcherBot::EnemyInViewFrom(const engine::Input& input, float x) const {
    const Vector2 shift{x - sight_.archer.x, 0.0f};
    return bot::OnScreen(*sight_.camera, input, sight_.enemyBox.first - shift) &&
           bot::OnScreen(*sight_.camera, input, sight_.enemyBox.second - shift);
}

bool ArcherBot::ReadyToShoot() const {
    return sight_.grounded && StandingStill() && CameraSettled() && hands_.PointerFree() && !watched_ &&
           sight_.time - lastLoose_ >= kShotPause;
}

void ArcherBot::StartDraw(const engine::Input& input, engine::Random& random) {
    const std::optional<Vector2> launch = AimFrom(sight_.archer);
    if (!launch) return;
    const Vector2 screen{static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
    const Vector2 press{screen.x * (kPressPlace + random.Range(-kPressSpread, kPressSpread)),
                        screen.y * (kPressPlace + random.Range(-kPressSpread, kPressSpread))};
    draw_ = Draw{press, *launch, {}, press, 0};
    hands_.Press(press);
}

// The frame after the press the bot sees where the press landed in the world; from there it pulls
// back to the drag that throws its arrow, and lets go once the bow has turned to it.
void ArcherBot::ContinueDraw() {
    Draw& draw = *draw_;
    const engine::Camera& camera = *sight_.camera;
    ++draw.frame;
    if (draw.frame == 1) draw.pressWorld = ScreenToWorld(camera, draw.press);
    const Vector2 end = WorldToScreen(camera, draw.pressWorld - draw.launch / kPullToSpeed);
    if (draw.frame <= kPullFrames) {
        draw.pull = draw.press + (end - draw.press) * (static_cast<float>(draw.frame) / kPullFrames);
        hands_.Drag(draw.pull);
        return;
    }
    hands_.Release(draw.pull);
    const float side = Sign(draw.launch.x);
    watched_ = Watched{
        {}, sight_.archer, draw.launch, {}, sight_.enemyHead.x - side * kGateBeforeEnemy, sight_.time, false};
    lastLoose_ = sight_.time;
    draw_.reset();
}

// The launch velocity from `from` whose arc meets the enemy's head.
std::optional<Vector2> ArcherBot::AimFrom(Vector2 from) const {
    const Vector2 target = sight_.enemyHead + Vector2{0.0f, aimLift_ - kUnderHead};
    for (float speed : kThrowSpeeds) {
        const std::optional<Vector2> launch = bot::LaunchVelocity(flight_, from, target, speed);
        if (launch && ArcIsClear(from, *launch)) return launch;
    }
    return std::nullopt;
}

// The arc up to the enemy passes no terrain and comes down in time.
bool ArcherBot::ArcIsClear(Vector2 from, Vector2 launch) const {
    const float side = Sign(launch.x);
    const float end = sight_.enemyHead.x - side * kGateBeforeEnemy;
    if ((end - from.x) / launch.x > kLongestFlight) return false;
    for (float x = from.x; (end - x) * side > 0.0f; x += side * kArcSampling) {
        const std::optional<float> y = bot::HeightAt(flight_, from, launch, x);
        const std::optional<float> yAhead = bot::HeightAt(flight_, from, launch, x + side * kArcSampling);
        if (!y || !yAhead) return false;
        const Vector2 heading = Vector2{kArcSampling, *yAhead - *y}.Normalized();
        const float reachX = kArrowHalfLength * heading.x;
        const float reachY = kArrowHalfLength * std::abs(heading.y) + kArrowHalfThickness;
        const bool hits = std::any_of(terrain_.begin(), terrain_.end(), [&](const Box& box) {
            return x + reachX > box.left && x - reachX<box.right&& * y + reachY> box.bottom &&
                   *y - reachY < box.top;
        });
        if (hits) return false;
    }
    return true;
}

}  // namespace archer