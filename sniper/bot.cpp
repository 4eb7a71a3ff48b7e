#include "sniper/bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/components/renderers.h"
#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace sniper {

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr int kAimFrames = 45;      // the start is looked at this long before the shot
constexpr int kReadingFrames = 40;  // and the results before Restart
constexpr int kDwell = 4;           // frames at least between a press and a release, as a hand makes them
constexpr float kSightAhead = 24.0f;
constexpr float kBelowReach = -0.5f;  // what is drawn lower or higher the bullet never gets to
constexpr float kAboveReach = 13.5f;
constexpr float kColumnWidth = 0.5f;
constexpr float kHorizon = 2.2f;  // seconds of flight each course is tried for
constexpr int kFramesPerTry = 2;
constexpr float kVelocityWindow = 0.1f;  // seconds of flight the speeds are read over
constexpr int kSettled = 16;             // frames of one hand before the bullet's response is learned
constexpr float kLearning = 0.1f;

// A first guess of how the bullet answers, until it has been watched.
constexpr float kFirstClimb = 9.0f;
constexpr float kFirstFall = -7.8f;

// What a course is worth: heads gained, barricades and the tank's or ground's grip avoided, and a
// little room kept from every obstacle.
constexpr float kHead = 250.0f;
constexpr float kBody = 250.0f;  // fifty points, but five health: the price of two head shots and more
constexpr float kBarricade = 500.0f;
constexpr float kTankPerTry = 120.0f;
constexpr float kClosePerTry = 6.0f;
constexpr float kRoom = 0.3f;
constexpr float kHeadWindow = 0.35f;  // a head is worth nothing when passed this far off the aim
constexpr float kLowest = 1.0f;       // a course should end able to stop between these heights
constexpr float kHighest = 10.5f;
constexpr float kBadEnding = 300.0f;
// With nothing ahead worth a climb or a dive, the middle of the sky keeps every way open.
constexpr float kMiddle = 6.0f;
constexpr float kOffMiddle = 0.2f;  // each unit away, each try

constexpr float kAboveTheNeck = 0.12f;  // a head is aimed at a little above its middle, clear of the body
constexpr float kLowCourse = 1.0f;
constexpr float kHighCourse = 11.0f;
constexpr float kFineStep = 0.5f;
constexpr float kCoarseStep = 1.0f;
constexpr float kSecondLeg = 6.0f;  // units ahead where a two-height course turns when no head leads it

constexpr int kMaxGroups = 64;
constexpr std::size_t kMaxShapes = 255;

enum class Seen : std::uint8_t { Nothing, Barricade, Tank, Head, Body };
struct Part {
    const GameObject* object = nullptr;  // the whole it is part of
    Seen seen = Seen::Nothing;
};

bool HasHead(const GameObject& figure) {
    for (const GameObject* child : figure.children()) {
        if (child->CompareTag("head")) return true;
    }
    return false;
}

// What a sprite is part of: a barricade, a tank (the ground and the storm are one), a head, or the
// rest of a figure that has a head; what else is drawn the bullet flies past.
Part PartOf(const GameObject& sprite) {
    constexpr int kDepth = 4;
    const GameObject* object = &sprite;
    for (int i = 0; i < kDepth && object; ++i, object = object->parent()) {
        if (object->CompareTag("barricade")) return {object, Seen::Barricade};
        if (object->CompareTag("tank")) return {object, Seen::Tank};
        if (object->CompareTag("head")) return {object, Seen::Head};
    }
    const GameObject* figure = sprite.parent();
    if (figure && HasHead(*figure)) return {figure, Seen::Body};
    return {};
}

// How far a sprite reaches from its centre along x and y, turned as it is drawn.
Vector2 HalfReach(const GameObject& object, Vector2 size) {
    const engine::Vector3 scale = object.lossyScale();
    const Vector2 half{0.5f * size.x * std::fabs(scale.x), 0.5f * size.y * std::fabs(scale.y)};
    const engine::Vector3 along = object.rotation() * engine::Vector3{1.0f, 0.0f, 0.0f};
    const float c = std::fabs(along.x);
    const float s = std::fabs(along.y);
    return {c * half.x + s * half.y, s * half.x + c * half.y};
}

}  // namespace

SniperBot::SniperBot() : climb_(kFirstClimb), fall_(kFirstFall) {
    shapes_.reserve(kMaxShapes);
    groups_.reserve(kMaxGroups);
    courses_.reserve(256);
}

void SniperBot::Play(const engine::Scene& scene, engine::Input& input, engine::Random& random) {
    if (PressRestart(scene, input)) return;
    const GameObject* bullet = scene.Find("bullet");
    if (!bullet || !scene.Find("inGameCanvas")) {
        if (now_.held) Release(input);
        return;
    }
    const float now = static_cast<float>(scene.engine().time().time);
    frameSeconds_ = std::max(scene.engine().time().deltaTime, 1e-3f);
    ++frames_;
    if (!fired_) {
        if (frames_ < kAimFrames) return;
        fired_ = true;
        Press(input, random);
        return;
    }
    ++now_.sinceSwitch;
    now_.pushing = now_.held;
    Watch(*bullet, now);
    Look(scene, *bullet);
    ChooseCourses();
    const Course* best = nullptr;
    float lowest = std::numeric_limits<float>::max();
    for (const Course& course : courses_) {
        const float cost = Cost(course);
        if (cost < lowest) {
            lowest = cost;
            best = &course;
        }
    }
    if (!best || now_.sinceSwitch < kDwell) return;
    const bool hold = WantsHold(now_, best->first);
    if (hold && !now_.held) Press(input, random);
    if (!hold && now_.held) Release(input);
}

bool SniperBot::PressRestart(const engine::Scene& scene, engine::Input& input) {
    const engine::Widget* restart = engine::ShownWidget(scene, "gameOverCanvas/info/restartButton");
    if (!restart) {
        screenFrames_ = 0;
        return false;
    }
    if (++screenFrames_ >= kReadingFrames) {
        engine::Tap(input, *restart);
        screenFrames_ = 0;
    }
    return true;
}

// Somewhere over the open middle of the screen, a little different each time, as a thumb lands.
void SniperBot::Press(engine::Input& input, engine::Random& random) {
    const auto width = static_cast<float>(input.ScreenWidth());
    const auto height = static_cast<float>(input.ScreenHeight());
    pressAt_ = {width * random.Range(0.55f, 0.7f), height * random.Range(0.35f, 0.55f)};
    input.QueuePointerDown(pressAt_);
    now_.held = true;
    now_.sinceSwitch = 0;
}

void SniperBot::Release(engine::Input& input) {
    input.QueuePointerUp(pressAt_);
    now_.held = false;
    now_.sinceSwitch = 0;
}

// Where the bullet is and how fast it goes, from where it was drawn over the last frames: the mean
// speed over a window is the speed at its middle.
void SniperBot::Watch(const GameObject& bullet, float now) {
    const engine::Vector3 at = bullet.position();
    const int slot = samples_ % kSamples;
    seen_[slot] = {at.x, at.y, now};
    ++samples_;
    now_.x = at.x;
    now_.y = at.y;
    Sample newer;
    if (!SampleAged(now, kVelocityWindow, newer)) return;
    const float span = now - newer.t;
    vx_ = (at.x - newer.x) / span;
    const float recent = (at.y - newer.y) / span;
    now_.vy = recent + (now_.held ? climb_ : fall_) * 0.5f * span;
    Sample older;
    if (now_.sinceSwitch < kSettled || !SampleAged(now, span + kVelocityWindow, older)) return;
    // One hand kept all along: two windows' speeds tell how briskly the bullet answers it.
    const float before = (newer.y - older.y) / (newer.t - older.t);
    const float seen = (recent - before) / (0.5f * (now - older.t));
    float& learned = now_.held ? climb_ : fall_;
    learned = now_.held ? std::clamp(learned + kLearning * (seen - learned), 1.0f, 80.0f)
                        : std::clamp(learned + kLearning * (seen - learned), -40.0f, -1.0f);
}

// The newest sample at least `age` seconds old.
bool SniperBot::SampleAged(float now, float age, Sample& sample) const {
    const int count = std::min(samples_, kSamples);
    for (int back = 1; back < count; ++back) {
        const Sample& candidate = seen_[(samples_ - 1 - back) % kSamples];
        if (now - candidate.t >= age - 1e-4f) {
            sample = candidate;
            return true;
        }
    }
    return false;
}

// What is drawn ahead of the bullet, on the screen.
void SniperBot::Look(const engine::Scene& scene, const GameObject& bullet) {
    shapes_.clear();
    groups_.clear();
    const float from = bullet.position().x - 1.0f;
    const float to = bullet.position().x + kSightAhead;
    const float screenRight = static_cast<float>(scene.engine().input().ScreenWidth());
    for (const engine::SpriteRenderer* sprite : scene.Enabled<engine::SpriteRenderer>()) {
        const GameObject& object = sprite->gameObject();
        const Part part = PartOf(object);
        if (!part.object) continue;
        const engine::Vector3 at = object.position();
        const Vector2 reach = HalfReach(object, sprite->size);
        Shape shape;
        shape.left = at.x - reach.x;
        shape.right = at.x + reach.x;
        shape.bottom = at.y - reach.y;
        shape.top = at.y + reach.y;
        shape.centre = {at.x, at.y};
        if (shape.right < from || shape.left > to || shape.top < kBelowReach || shape.bottom > kAboveReach)
            continue;
        Vector2 onScreen;
        if (!engine::ScreenPointOf(scene, {shape.left, at.y, 0.0f}, onScreen) || onScreen.x > screenRight)
            continue;
        const bool round = sprite->shape == engine::Shape2D::Circle;
        switch (part.seen) {
            case Seen::Head:
                // The face is the head; the eye and the helmet are on it.
                if (!round || reach.x < 0.15f) continue;
                shape.kind = Kind::Head;
                break;
            case Seen::Body:
                shape.kind = Kind::Body;
                break;
            case Seen::Tank:
                shape.kind = Kind::Tank;
                break;
            default:
                shape.kind = Kind::Barricade;
                break;
        }
        if (round) shape.radius = std::max(reach.x, reach.y);
        shape.group = GroupOf(*part.object);
        if (shapes_.size() < kMaxShapes) shapes_.push_back(shape);
    }
    FileInColumns();
}

int SniperBot::GroupOf(const GameObject& object) {
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i] == &object) return static_cast<int>(i);
    }
    if (groups_.size() >= kMaxGroups) return kMaxGroups - 1;
    groups_.push_back(&object);
    return static_cast<int>(groups_.size()) - 1;
}

// Each shape goes in every column that a bullet touching it could be in.
void SniperBot::FileInColumns() {
    filled_.fill(0);
    columnsFrom_ = now_.x - 1.0f;
    const float reach = 0.6f + kRoom;
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        const Shape& shape = shapes_[i];
        const int first = std::max(0, static_cast<int>((shape.left - reach - columnsFrom_) / kColumnWidth));
        const int last =
            std::min(kColumns - 1, static_cast<int>((shape.right + reach - columnsFrom_) / kColumnWidth));
        for (int c = first; c <= last; ++c) {
            if (filled_[c] < kPerColumn) columns_[c][filled_[c]++] = static_cast<std::uint8_t>(i);
        }
    }
}

// One height all the way, from low to high; one height until past a head, then another; and one
// height for a few units, then another.
void SniperBot::ChooseCourses() {
    courses_.clear();
    constexpr float kNever = std::numeric_limits<float>::max();
    for (float h = kLowCourse; h <= kHighCourse + 1e-3f; h += kFineStep) courses_.push_back({h, kNever, h});
    const auto seconds = [this](float first, float switchX) {
        for (float h = kLowCourse + 0.5f; h <= kHighCourse; h += kCoarseStep)
            courses_.push_back({first, switchX, h});
    };
    int heads = 0;
    for (const Shape& shape : shapes_) {
        if (shape.kind != Kind::Head || shape.centre.x < now_.x + 0.5f || heads >= 4) continue;
        ++heads;
        const float aim = shape.centre.y + kAboveTheNeck;
        seconds(aim, shape.right + 0.6f);
        for (const Shape& next : shapes_) {
            if (next.kind == Kind::Head && next.centre.x > shape.centre.x + 1.0f)
                courses_.push_back({aim, shape.right + 0.6f, next.centre.y + kAboveTheNeck});
        }
    }
    for (float h = kLowCourse; h <= kHighCourse + 1e-3f; h += kCoarseStep) seconds(h, now_.x + kSecondLeg);
}

// Steers for a height as a hand does: holds while the bullet, if it began to brake now, would stop
// below it, and lets go otherwise.
bool SniperBot::WantsHold(const Flight& flight, float height) const {
    const float brake = flight.vy > 0.0f ? -fall_ : climb_;
    const float lead = flight.vy * static_cast<float>(kDwell + 1) * frameSeconds_;
    const float stop = flight.y + lead + flight.vy * std::fabs(flight.vy) / (2.0f * brake);
    return stop < height;
}

// A course is tried a few frames at a time: the hand changes at most once in them, and the bullet
// feels it from the next frame on.
void SniperBot::Advance(Flight& flight, float height) const {
    const bool hold = WantsHold(flight, height);
    if (hold != flight.held && flight.sinceSwitch >= kDwell) {
        flight.held = hold;
        flight.sinceSwitch = 0;
    }
    flight.sinceSwitch += kFramesPerTry;
    const float t = frameSeconds_;
    for (int frame = 0; frame < kFramesPerTry; ++frame) {
        const float a = flight.pushing ? climb_ : fall_;
        flight.y += (flight.vy + 0.5f * a * t) * t;
        flight.vy += a * t;
        flight.pushing = flight.held;
    }
    flight.x += vx_ * t * static_cast<float>(kFramesPerTry);
}

float SniperBot::Cost(const Course& course) const {
    Flight flight = now_;
    std::uint64_t met = 0;
    float cost = 0.0f;
    const int tries = static_cast<int>(kHorizon / (frameSeconds_ * static_cast<float>(kFramesPerTry)));
    for (int i = 0; i < tries; ++i) {
        const Flight before = flight;
        Advance(flight, flight.x < course.switchX ? course.first : course.then);
        cost += Meet(before, flight, met) + kOffMiddle * std::fabs(flight.y - kMiddle);
    }
    const float brake = flight.vy > 0.0f ? -fall_ : climb_;
    const float stop = flight.y + flight.vy * std::fabs(flight.vy) / (2.0f * brake);
    if (stop < kLowest || stop > kHighest) cost += kBadEnding;
    return cost;
}

// What the bullet meets on its way from one try to the next: a head, worth the more the nearer it
// passes to the aim; a body or a barricade it enters, once; the tank's grip, every try; and the
// little room kept from each obstacle.
float SniperBot::Meet(const Flight& from, const Flight& to, std::uint64_t& met) const {
    const int column = static_cast<int>((to.x - columnsFrom_) / kColumnWidth);
    if (column < 0 || column >= kColumns) return 0.0f;
    constexpr float kHalfLength = 0.575f;
    constexpr float kHalfHeight = 0.17f;
    const float x = to.x;
    const float y = to.y;
    float cost = 0.0f;
    for (int i = 0; i < filled_[column]; ++i) {
        const Shape& shape = shapes_[columns_[column][i]];
        if (shape.kind == Kind::Head) {
            if (from.x < shape.centre.x && x >= shape.centre.x) {
                const float share = (shape.centre.x - from.x) / std::max(x - from.x, 1e-4f);
                const float passing = from.y + (y - from.y) * share;
                const float off = std::fabs(passing - (shape.centre.y + kAboveTheNeck));
                cost -= kHead * std::max(0.0f, 1.0f - off / kHeadWindow);
            }
            continue;
        }
        float distance = 0.0f;  // from the bullet's outline to the shape's, 0 or less when they overlap
        if (shape.radius > 0.0f) {
            const float core = kHalfLength - kHalfHeight;
            const float px = std::clamp(shape.centre.x, x - core, x + core);
            distance = std::hypot(shape.centre.x - px, shape.centre.y - y) - shape.radius - kHalfHeight;
        } else {
            const float dx = std::max(shape.left - (x + kHalfLength), (x - kHalfLength) - shape.right);
            const float dy = std::max(shape.bottom - (y + kHalfHeight), (y - kHalfHeight) - shape.top);
            distance = std::max(dx, dy);
        }
        const std::uint64_t bit = std::uint64_t{1} << shape.group;
        if (distance >= kRoom) continue;
        if (distance >= 0.0f) {
            cost += kClosePerTry;
        } else if (shape.kind == Kind::Tank) {
            cost += kTankPerTry;
        } else if (!(met & bit)) {
            met |= bit;
            cost += shape.kind == Kind::Body ? kBody : kBarricade;
        }
    }
    return cost;
}

}  // namespace sniper
