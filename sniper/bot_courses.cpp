#include "sniper/bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The courses the bot tries in its head, and how it steers along one.
namespace sniper {

namespace {

constexpr float kHorizon = 2.2f;  // seconds of flight each course is tried for
constexpr int kFramesPerTry = 2;

// What a course is worth: heads gained, barricades and the tank's or ground's grip avoided, and a
// little room kept from every obstacle.
constexpr float kHead = 250.0f;
constexpr float kBody = 250.0f;  // fifty points, but five health: the price of two head shots and more
constexpr float kBarricade = 500.0f;
constexpr float kTankPerTry = 120.0f;
constexpr float kClosePerTry = 6.0f;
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

}  // namespace

// One height all the way, from low to high; one height until past a head, then another; and one
// height for a few units, then another.
void SniperBot::ChooseCourses() {
    courses_.clear();
    headsX_.clear();
    for (const Shape& shape : shapes_) {
        if (shape.kind == Kind::Head && shape.centre.x > now_.x) headsX_.push_back(shape.centre.x);
    }
    std::sort(headsX_.begin(), headsX_.end());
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

// Only the heads ahead lower a course's cost; once what is spent cannot be won back by all of them
// together, the course cannot beat the best so far.
float SniperBot::Cost(const Course& course, float toBeat) const {
    Flight flight = now_;
    std::uint64_t met = 0;
    float cost = 0.0f;
    std::size_t passed = 0;
    const int tries = static_cast<int>(kHorizon / (frameSeconds_ * static_cast<float>(kFramesPerTry)));
    for (int i = 0; i < tries; ++i) {
        const Flight before = flight;
        Advance(flight, flight.x < course.switchX ? course.first : course.then);
        cost += Meet(before, flight, met) + kOffMiddle * std::fabs(flight.y - kMiddle);
        while (passed < headsX_.size() && headsX_[passed] <= flight.x) ++passed;
        const float stillToWin = kHead * static_cast<float>(headsX_.size() - passed);
        if (cost - stillToWin > toBeat) return cost - stillToWin;
    }
    const float brake = flight.vy > 0.0f ? -fall_ : climb_;
    const float stop = flight.y + flight.vy * std::fabs(flight.vy) / (2.0f * brake);
    if (stop < kLowest || stop > kHighest) cost += kBadEnding;
    return cost;
}

// What the bullet meets on its way from one try to the next: a head, worth the more the nearer it
// passes to the aim; a body or a barricade it enters, once; the tank's grip, every try; and the
// little room kept from each obstacle.
// How near the bullet, as a capsule at (x, y), comes to a shape. A disc is compared by squared
// distances, so the test costs no square root.
SniperBot::Nearness SniperBot::NearnessTo(const Shape& shape, float x, float y) {
    if (shape.radius > 0.0f) {
        const float core = kHalfLength - kHalfHeight;
        const float dx = shape.centre.x - std::clamp(shape.centre.x, x - core, x + core);
        const float dy = shape.centre.y - y;
        const float squared = dx * dx + dy * dy;
        const float touching = shape.radius + kHalfHeight;
        if (squared < touching * touching) return Nearness::Inside;
        return squared < (touching + kRoom) * (touching + kRoom) ? Nearness::Close : Nearness::Clear;
    }
    const float dx = std::max(shape.left - (x + kHalfLength), (x - kHalfLength) - shape.right);
    const float dy = std::max(shape.bottom - (y + kHalfHeight), (y - kHalfHeight) - shape.top);
    const float distance = std::max(dx, dy);  // from outline to outline, below 0 when they overlap
    if (distance < 0.0f) return Nearness::Inside;
    return distance < kRoom ? Nearness::Close : Nearness::Clear;
}

float SniperBot::Meet(const Flight& from, const Flight& to, std::uint64_t& met) const {
    const int column = static_cast<int>((to.x - columnsFrom_) / kColumnWidth);
    if (column < 0 || column >= kColumns) return 0.0f;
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
        const Nearness nearness = NearnessTo(shape, x, y);
        if (nearness == Nearness::Clear) continue;
        const std::uint64_t bit = std::uint64_t{1} << shape.group;
        if (nearness == Nearness::Close) {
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
