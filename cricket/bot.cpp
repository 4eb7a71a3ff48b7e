#include "cricket/bot.h"

#include <array>

#include "cricket/ball_contact.h"
#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace cricket {

namespace {

// The controls the bot presses, the one drawn on top first: whatever covers the screen is dealt
// with before what lies beneath it.
constexpr std::array<std::string_view, 4> kControls = {
    "AdMediation/AdCanvas/FullScreenAd/CloseAdButton",  // the full-screen ad's "X"
    "RatePopup/RatePopupCanvas/laterButton",
    "gameOver/restartButton",
    "gameMenu/playButton",
};

// Real seconds between seeing a control and pressing it.
constexpr float kShortestLook = 0.4f;
constexpr float kLongestLook = 1.0f;

// How far short of the batsman the ball is when the bat starts to move, along the pitch. The swing
// and the ball both run on the game's clock, so a distance holds whatever the slow motion. The bat
// meets the ball from about 4.5 m down to 0.5 m, in front of the batsman or behind square.
constexpr float kSwingDistance = 2.5f;
constexpr float kSwingSpread = 1.0f;  // either way, a different shot each ball

// Where the thumb comes down: low in the middle of the screen, clear of every control.
constexpr engine::Vector2 kTapPoint{0.5f, 0.3f};
constexpr float kTapSpread = 0.05f;  // of the screen's width and height

}  // namespace

CricketBot::CricketBot() {
    balls_.reserve(8);
    previous_.reserve(8);
}

void CricketBot::Play(const engine::Scene& scene, engine::Input& input, engine::Random& random) {
    WatchBalls(scene);
    if (PressTopControl(scene, input, random)) return;
    SwingOnTime(scene, input, random);
}

// True while a control is shown: the bot is looking at it or pressing it.
bool CricketBot::PressTopControl(const engine::Scene& scene, engine::Input& input, engine::Random& random) {
    const double now = scene.engine().time().unscaledTime;
    for (const std::string_view path : kControls) {
        const engine::Widget* control = engine::ShownWidget(scene, path);
        if (!control) continue;
        if (control_ != path) {
            control_ = path;
            pressAt_ = now + random.Range(kShortestLook, kLongestLook);
        } else if (now >= pressAt_) {
            engine::Tap(input, *control);
            control_ = {};  // should it still show, another look first
        }
        return true;
    }
    control_ = {};
    return false;
}

// The balls tagged for play, each with its move since the frame before (none for a new one).
void CricketBot::WatchBalls(const engine::Scene& scene) {
    previous_.swap(balls_);
    balls_.clear();
    for (engine::GameObject* object : scene.objects()) {
        if (!object->ActiveInHierarchy() || !object->CompareTag(kBallTag)) continue;
        SeenBall seen{object, object->position(), {}};
        for (const SeenBall& before : previous_) {
            if (before.ball.Get() == object) seen.move = seen.position - before.position;
        }
        balls_.push_back(seen);
    }
}

// The ball coming down the pitch, not yet swung at: tap once it will be close enough by the time
// the swing starts, a frame from now.
void CricketBot::SwingOnTime(const engine::Scene& scene, engine::Input& input, engine::Random& random) {
    const engine::GameObject* batsman = scene.Find("Player");
    const engine::GameObject* bowler = scene.Find("Bowler");
    if (!batsman || !bowler) return;
    const engine::Vector3 downThePitch = (bowler->position() - batsman->position()).Normalized();
    for (const SeenBall& seen : balls_) {
        if (seen.ball == swungAt_) continue;
        const float distance = engine::Vector3::Dot(seen.position - batsman->position(), downThePitch);
        const float approach = -engine::Vector3::Dot(seen.move, downThePitch);
        if (approach <= 0.0f || distance < 0.0f) continue;
        if (!swingDistance_) swingDistance_ = kSwingDistance + random.Range(-kSwingSpread, kSwingSpread);
        if (distance - approach > *swingDistance_) continue;
        const engine::Vector2 at{
            (kTapPoint.x + random.Range(-kTapSpread, kTapSpread)) * static_cast<float>(input.ScreenWidth()),
            (kTapPoint.y + random.Range(-kTapSpread, kTapSpread)) * static_cast<float>(input.ScreenHeight())};
        engine::Tap(input, at);
        swungAt_ = seen.ball;
        swingDistance_.reset();
        return;
    }
}

}  // namespace cricket
