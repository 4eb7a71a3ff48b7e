#include "duels/gangster/bot.h"

#include <algorithm>
#include <cmath>

#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace duels::gangster {

namespace {

using engine::Vector2;

constexpr float kDegreesPerRadian = 57.29578f;
// Each second the pointer is held turns the arm this far in all, coasting included: the arm is
// light, and its drag soon stops it once the pointer lets go.
constexpr float kTurnPerHeldSecond = 198.0f;
constexpr float kSwingError = 0.05f;     // a player holds a little too long or too short
constexpr float kStillTurn = 0.05f;      // degrees a frame seen as no turn
constexpr double kSettleSeconds = 0.15;  // of an arm at rest before it is aimed anew
// How far past the other the arm may point, in degrees, and for how long, before it swings round
// again: the other hops up and down into the gun's line.
constexpr float kWaitPast = 12.0f;
constexpr double kWaitSeconds = 1.0;
// The gun's line passing this close to the other's body, from its feet to its head, hits.
constexpr float kHitReach = 0.35f;
constexpr float kBulletSpeed = 25.0f;   // world units a second
constexpr double kShotInterval = 0.25;  // seconds: the gun holds three bullets
// A hop lifts the feet some 0.35 world units at its top, this long after the press: a bullet
// that will pass the feet this soon, and no higher above the soles than the hop clears, is hopped
// over. A bullet any higher would strike the gunman all the same.
constexpr float kHopSeconds = 0.2f;
constexpr float kLegsHeight = 0.18f;
constexpr float kBulletReach = 0.12f;  // a bullet's size
constexpr double kHopInterval = 0.4;
constexpr double kSampleSeconds = 0.05;  // over which a speed is measured
constexpr float kFastest = 60.0f;        // world units a second: faster is a bullet fired anew

float Wrapped(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

Vector2 At(const engine::GameObject& object) { return object.position().XY(); }

// An object looked up once, if it is still in play.
const engine::GameObject* ShownObject(const engine::GameObject* object) {
    return object && object->ActiveInHierarchy() ? object : nullptr;
}

float DistanceToSegment(Vector2 point, Vector2 a, Vector2 b) {
    const Vector2 along = b - a;
    const float length = along.SqrMagnitude();
    const float t = length > 0.0f ? std::clamp(Vector2::Dot(point - a, along) / length, 0.0f, 1.0f) : 0.0f;
    return Vector2::Distance(point, a + along * t);
}

}  // namespace

void GunmanPlayer::Track::See(Vector2 nowAt, double now) {
    if (time >= 0.0 && now - time < kSampleSeconds) return;
    const Vector2 moved = nowAt - at;
    const float elapsed = static_cast<float>(now - time);
    velocity = time < 0.0 || moved.Magnitude() > kFastest * elapsed ? Vector2{} : moved / elapsed;
    at = nowAt;
    time = now;
}

void GunmanBot::Play(const engine::Scene& scene, engine::Input& input, engine::Random& random) {
    screens_.See(scene);
    const bool inPlay = screens_.InPlay();
    const bool two = screens_.TwoPlayers();
    const bool pressed = screens_.Press(input, scene.engine().time().time);
    const bool duels = inPlay && !pressed;
    alone_.Play(scene, input, random, duels && !two);
    left_.Play(scene, input, random, duels && two);
    right_.Play(scene, input, random, duels && two);
}

GunmanPlayer::GunmanPlayer(const std::string& own, const std::string& other, const Seat* seat)
    : arm_(own + "/arm"),
      muzzle_(own + "/arm/gun/muzzle"),
      shoe_(own + "/shoe"),
      otherShoe_(other + "/shoe"),
      otherHead_(other + "/head"),
      seat_(seat) {}

// Out of play, the control is let go. A point reloads the street: the control may still be held
// from the point before.
void GunmanPlayer::Play(const engine::Scene& scene, engine::Input& input, engine::Random& random,
                        bool inPlay) {
    if (seat_) {
        holding_ = input.KeyHeld(seat_->jump);
    } else {
        holding_ = input.RawPointer().held;
        if (holding_) holdAt_ = input.RawPointer().position;
    }
    if (!inPlay) {
        Hold(input, false, false);
        return;
    }
    Look(scene);
    Duel(scene, input, random);
}

// What it looks at, found once: the bot is made anew for each scene, and the bullets are a pool.
void GunmanPlayer::Look(const engine::Scene& scene) {
    if (looked_) return;
    looked_ = true;
    armObject_ = scene.Find(arm_);
    muzzleObject_ = scene.Find(muzzle_);
    shoeObject_ = scene.Find(shoe_);
    otherShoeObject_ = scene.Find(otherShoe_);
    otherHeadObject_ = scene.Find(otherHead_);
    for (const engine::GameObject* object : scene.objects()) {
        if (object && object->CompareTag("Bullet")) bullets_.emplace_back().object = object;
    }
}

// With the other out of sight there is nothing to aim at, but bullets may still come.
void GunmanPlayer::Duel(const engine::Scene& scene, engine::Input& input, engine::Random& random) {
    View view;
    if (!SeesItself(view)) return;
    const double now = scene.engine().time().time;
    const bool aims = SeesTheOther(view);
    Watch(view, aims, now);
    const bool hop = BulletAtLegs(view, now);
    Hold(input, aims && Swings(view, now, random), hop);
    if (aims && OnTarget(view) && now - lastShot_ > kShotInterval) Fire(scene, input, now);
}

bool GunmanPlayer::SeesItself(View& view) const {
    const engine::GameObject* arm = ShownObject(armObject_);
    const engine::GameObject* muzzle = ShownObject(muzzleObject_);
    const engine::GameObject* shoe = ShownObject(shoeObject_);
    if (!arm || !muzzle || !shoe) return false;
    view.pivot = At(*arm);
    view.muzzle = At(*muzzle);
    view.armAngle = Wrapped(arm->eulerAngles().z);
    const float radians = view.armAngle / kDegreesPerRadian;
    view.aim = {std::cos(radians), std::sin(radians)};
    view.shoe = At(*shoe);
    return true;
}

bool GunmanPlayer::SeesTheOther(View& view) const {
    const engine::GameObject* shoe = ShownObject(otherShoeObject_);
    const engine::GameObject* head = ShownObject(otherHeadObject_);
    if (!shoe || !head) return false;
    view.otherShoe = At(*shoe);
    view.otherHead = At(*head);
    return true;
}

void GunmanPlayer::Watch(const View& view, bool seesTheOther, double now) {
    float turn = std::abs(view.armAngle - lastArmAngle_);
    turn = std::min(turn, 360.0f - turn);
    if (!seen_ || holding_ || turn > kStillTurn) armMoved_ = now;
    seen_ = true;
    lastArmAngle_ = view.armAngle;
    if (seesTheOther) other_.See((view.otherShoe + view.otherHead) / 2.0f, now);
}

// The gun's line meets the other where the bullet would find it, had it kept its speed.
bool GunmanPlayer::OnTarget(const View& view) const {
    const Vector2 middle = (view.otherShoe + view.otherHead) / 2.0f;
    const Vector2 lead = other_.velocity * (Vector2::Distance(middle, view.muzzle) / kBulletSpeed);
    const float along = Vector2::Dot(middle + lead - view.muzzle, view.aim);
    if (along <= 0.0f) return false;
    const Vector2 nearest = view.muzzle + view.aim * along;
    return DistanceToSegment(nearest, view.otherShoe + lead, view.otherHead + lead) < kHitReach;
}

// The arm turns only counter-clockwise, so it swings round to the other, and if just past it, waits
// a moment for the other to hop into line before it goes all the way round.
bool GunmanPlayer::Swings(const View& view, double now, engine::Random& random) {
    if (now < swingUntil_) return true;
    if (now - armMoved_ < kSettleSeconds || OnTarget(view)) {
        waitFrom_ = -1.0;
        return false;
    }
    const Vector2 toward = (view.otherShoe + view.otherHead) / 2.0f - view.pivot;
    const float ahead = Wrapped(std::atan2(toward.y, toward.x) * kDegreesPerRadian - view.armAngle);
    if (ahead > 360.0f - kWaitPast) {
        if (waitFrom_ < 0.0) waitFrom_ = now;
        if (now - waitFrom_ < kWaitSeconds) return false;
    }
    waitFrom_ = -1.0;
    swingUntil_ = now + ahead / kTurnPerHeldSecond * random.Range(1.0f - kSwingError, 1.0f + kSwingError);
    return true;
}

bool GunmanPlayer::BulletAtLegs(const View& view, double now) {
    bool atLegs = false;
    for (Track& track : bullets_) {
        const engine::GameObject* object = track.object;
        if (!object->ActiveInHierarchy()) continue;
        const Vector2 at = At(*object);
        track.See(at, now);
        const Vector2 velocity = track.velocity;
        if (std::abs(velocity.x) < 1.0f) continue;
        const float arrival = (view.shoe.x - at.x) / velocity.x;
        if (arrival < 0.0f || arrival > kHopSeconds) continue;
        const float height = at.y + velocity.y * arrival - view.shoe.y;
        if (height > -kBulletReach && height < kLegsHeight) atLegs = true;
    }
    if (!atLegs || now - lastHop_ < kHopInterval) return false;
    lastHop_ = now;
    return true;
}

void GunmanPlayer::Fire(const engine::Scene& scene, engine::Input& input, double now) {
    lastShot_ = now;
    if (seat_) {
        input.QueueKey(seat_->fire, true);
        input.QueueKey(seat_->fire, false);
        return;
    }
    if (input.MobilePlatform()) {
        if (const engine::Widget* fire = engine::ShownWidget(scene, "gameCanvas/onePlayer/fireButton")) {
            Hold(input, false, false);
            engine::Tap(input, *fire);
            return;
        }
    }
    input.QueueKey(engine::Key::Space, true);
    input.QueueKey(engine::Key::Space, false);
}

// Each press jumps the gunman if it stands: to hop while it holds its control, it lets go and
// presses anew in the same frame.
void GunmanPlayer::Hold(engine::Input& input, bool hold, bool pressAnew) {
    if (!holding_ && !hold && !pressAnew) return;
    if (!holding_)
        holdAt_ = {static_cast<float>(input.ScreenWidth()) / 2.0f,
                   static_cast<float>(input.ScreenHeight()) / 3.0f};
    if (holding_ && (!hold || pressAnew)) Press(input, false);
    if ((hold && !holding_) || pressAnew) Press(input, true);
    if (pressAnew && !hold) Press(input, false);
    holding_ = hold;
}

// The pointer over the street, or the seat's key.
void GunmanPlayer::Press(engine::Input& input, bool down) {
    if (seat_) {
        input.QueueKey(seat_->jump, down);
    } else if (down) {
        input.QueuePointerDown(holdAt_);
    } else {
        input.QueuePointerUp(holdAt_);
    }
}

}  // namespace duels::gangster
