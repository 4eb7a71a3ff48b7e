#include "duels/boxing/bot.h"

#include <cmath>

#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace duels::boxing {

namespace {

constexpr float kStandingSlack = 0.12f;  // world units of the middle above its standing height
constexpr float kStillRise = 0.02f;      // world units a frame: more is a jump or a fall
constexpr float kStillMotion = 0.004f;   // world units a frame seen as no motion
constexpr float kStillTurn = 0.04f;      // degrees a frame seen as no rocking
constexpr double kRateWindow = 0.05;     // seconds over which the rocking rate is measured
constexpr double kSettleSeconds = 0.15;  // on its feet after a landing, before it rocks evenly again
constexpr double kJumpWait = 0.3;        // seconds between two presses: one jump, not two
constexpr double kRestSeconds = 0.2;     // without motion: the boxer rests against the other
constexpr float kReactionSeconds = 0.04f;

// How far a jump carries the boxer: further the more it leans in and the faster it rocks in.
constexpr float kTravelPerLean = 0.13f;   // world units per degree
constexpr float kTravelPerRate = 0.021f;  // world units per degree a second
constexpr float kTravelUpright = 0.47f;
// Further apart than this, in world units between the boxers' middles, the boxer leaps in; a leap
// is to leave a gap in the range below: in reach, clear of the other's gloves. Further off than
// one leap carries it, it takes a long leap first.
constexpr float kCloseGap = 3.2f;
constexpr float kLandingGapLow = 2.3f;
constexpr float kLandingGapHigh = 3.4f;
constexpr float kLongLeap = 3.8f;
// Close in, it hops from about upright while the other leans in at least this much.
constexpr float kHopLeanLow = -9.0f;
constexpr float kHopLeanHigh = 11.0f;
constexpr float kOtherLeanIn = 2.0f;

float FoldedDegrees(float degrees) { return degrees < 180.0f ? degrees : degrees - 360.0f; }

}  // namespace

void BoxerBot::Play(const engine::Scene& scene, engine::Input& input, engine::Random& random) {
    screens_.See(scene);
    if (screens_.Press(input, scene.engine().time().time)) return;
    if (!screens_.InPlay()) return;
    if (!screens_.TwoPlayers()) {
        alone_.Box(scene, input, random);
        return;
    }
    left_.Box(scene, input, random);
    right_.Box(scene, input, random);
}

void BoxerPlayer::Box(const engine::Scene& scene, engine::Input& input, engine::Random& random) {
    if (!ownBoxer_) {
        ownBoxer_ = scene.Find(own_);
        otherBoxer_ = scene.Find(other_);
    }
    const engine::GameObject* own = ownBoxer_;
    const engine::GameObject* other = otherBoxer_;
    if (!own || !other) return;
    const float gap = other->position().x - own->position().x;
    // Leaning towards +x turns a boxer clockwise, to a negative tilt.
    const float towards = gap > 0.0f ? -1.0f : 1.0f;
    const Stance stance{own->position().XY(), towards * FoldedDegrees(own->eulerAngles().z)};
    const Stance facing{other->position().XY(), -towards * FoldedDegrees(other->eulerAngles().z)};
    const double now = scene.engine().time().time;
    Watch(stance, now);
    if (!Stands(now)) {
        pressAt_ = -1.0;
        return;
    }
    if (pressAt_ < 0.0 && PunchLands(stance, facing, std::abs(gap), now))
        pressAt_ = now + random.Range(0.0f, kReactionSeconds);
    if (pressAt_ >= 0.0 && now >= pressAt_) Jump(scene, input, stance, now);
}

// The physics does not step in every frame: a frame may show no motion while the boxer moves.
void BoxerPlayer::Watch(const Stance& own, double now) {
    if (!seen_) {
        seen_ = true;
        standingHeight_ = own.at.y;
        last_ = own;
        sampleTime_ = lastMotion_ = now;
        sampleLean_ = own.lean;
        return;
    }
    const engine::Vector2 moved = own.at - last_.at;
    if (std::abs(own.lean - last_.lean) > kStillTurn || moved.Magnitude() > kStillMotion) {
        lastMotion_ = now;
        rise_ = moved.y;
    }
    if (own.at.y >= standingHeight_ + kStandingSlack || std::abs(rise_) >= kStillRise) lastAirborne_ = now;
    if (now - sampleTime_ >= kRateWindow) {
        leanRate_ = static_cast<float>((own.lean - sampleLean_) / (now - sampleTime_));
        sampleTime_ = now;
        sampleLean_ = own.lean;
    }
    last_ = own;
}

bool BoxerPlayer::Stands(double now) const {
    return now - lastJump_ > kJumpWait && now - lastAirborne_ > kSettleSeconds;
}

bool BoxerPlayer::PunchLands(const Stance& own, const Stance& other, float gap, double now) const {
    if (now - lastMotion_ > kRestSeconds) return true;
    if (gap > kCloseGap) {
        const float travel = kTravelPerLean * own.lean + kTravelPerRate * leanRate_ + kTravelUpright;
        const float landing = gap - travel;
        return landing >= kLandingGapLow && (landing <= kLandingGapHigh || travel >= kLongLeap);
    }
    return own.lean >= kHopLeanLow && own.lean <= kHopLeanHigh && other.lean >= kOtherLeanIn;
}

// A player on a phone taps the ring; at a desktop, Space. Two players press their keys.
void BoxerPlayer::Jump(const engine::Scene& scene, engine::Input& input, const Stance& own, double now) {
    lastJump_ = now;
    pressAt_ = -1.0;
    if (seat_) {
        input.QueueKey(seat_->jump, true);
        input.QueueKey(seat_->jump, false);
        return;
    }
    engine::Vector2 at;
    if (input.MobilePlatform() && engine::ScreenPointOf(scene, {own.at.x, own.at.y, 0.0f}, at)) {
        engine::Tap(input, at);
        return;
    }
    input.QueueKey(engine::Key::Space, true);
    input.QueueKey(engine::Key::Space, false);
}

}  // namespace duels::boxing
