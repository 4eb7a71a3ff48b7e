#include "linedefence/bot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/components/renderers.h"
#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace linedefence {

namespace {

using engine::Vector2;

// An enemy is judged from where it was in its last few physics steps; it runs straight when every
// step agrees with the whole within this share of its speed (a bounce off a wall breaks that).
constexpr float kStraightTolerance = 0.15f;
constexpr float kSlowestWorthAStroke = 0.5f;  // world units per second; slower ones are stopping
// A player takes a moment to see a new enemy and where it goes.
constexpr double kReactionSeconds = 0.25;
// The stroke: across the enemy's way, this far ahead of it in time (at least clear of its body),
// about this long to each side, drawn as a press and a move a frame.
constexpr float kLeadSeconds = 0.35f;
constexpr float kClearance = 0.25f;
constexpr float kHalfLength = 0.9f;
constexpr int kStrokeMoves = 6;
// Strokes may end a little inside the walls, so that no gap is left for the enemy at the wall.
constexpr float kIntoWall = 0.1f;
// Another enemy this close to the stroke would have the line drawn through it.
constexpr float kOthersClearance = 0.15f;
// Drawing the last units would end the game: a stroke is begun only with this many to spare.
constexpr int kBudgetReserve = 10;
// After a stroke the enemy is given this long beyond its way to the line before another try.
constexpr double kContactGraceSeconds = 0.6;
constexpr double kRestBetweenStrokes = 0.15;
// The look at the start and end screens before pressing its control, in frames.
constexpr int kShortestLook = 45;
constexpr int kLongestLook = 100;

float RadiusDrawn(const engine::GameObject& object) {
    const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
    return sprite ? sprite->size.x / 2.0f : 0.0f;
}

// The enemies are the round, eyed figures wandering the field.
bool IsEnemy(const engine::GameObject& object) {
    if (object.parent() || !object.ActiveInHierarchy() || !object.FindChild("eye")) return false;
    const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
    return sprite && sprite->shape == engine::Shape2D::Circle;
}

Vector2 Flat(common::Vector3 point) { return {point.x, point.y}; }

float DistanceToSegment(Vector2 point, Vector2 from, Vector2 to) {
    const Vector2 along = to - from;
    const float length = along.SqrMagnitude();
    const float t = length > 0.0f ? std::clamp(Vector2::Dot(point - from, along) / length, 0.0f, 1.0f) : 0.0f;
    return Vector2::Distance(point, from + along * t);
}

// How far one may go from `start` along the unit `direction` before leaving the box |x|, |y| <= half.
float RoomInBox(Vector2 start, Vector2 direction, Vector2 half) {
    float room = kHalfLength;
    if (direction.x > 1e-4f) room = std::min(room, (half.x - start.x) / direction.x);
    if (direction.x < -1e-4f) room = std::min(room, (-half.x - start.x) / direction.x);
    if (direction.y > 1e-4f) room = std::min(room, (half.y - start.y) / direction.y);
    if (direction.y < -1e-4f) room = std::min(room, (-half.y - start.y) / direction.y);
    return std::max(room, 0.0f);
}

}  // namespace

void LineBot::Play(const engine::Scene& scene, engine::Input& input, engine::Random& random) {
    ++frame_;
    now_ = scene.engine().time().time;
    if (const engine::Widget* start = engine::ShownWidget(scene, "startCanvas/startPanel")) {
        if (LookedLongEnough(random)) engine::Tap(input, *start);
        return;
    }
    if (engine::ShownWidget(scene, "gameOverCanvas/panel/restartButton")) {
        PressPlayAgain(scene, input, random);
        return;
    }
    screenSeenFrames_ = 0;
    const engine::GameObject* floor = scene.Find("field/floor");
    if (!floor || !scene.Find("gameplayCanvas")) return;
    fieldHalf_ = floor->GetComponent<engine::SpriteRenderer>()->size / 2.0f;
    Watch(scene);
    if (stroke_.empty() && now_ >= calmUntil_) PlanStroke(scene, input);
    if (!stroke_.empty()) DrawStroke(input);
}

// A stroke cut short by the end of the game is let go; then, after a look, Play again.
void LineBot::PressPlayAgain(const engine::Scene& scene, engine::Input& input, engine::Random& random) {
    if (strokeAt_ >= 0) input.QueuePointerUp(stroke_[static_cast<std::size_t>(strokeAt_)]);
    stroke_.clear();
    strokeAt_ = -1;
    if (LookedLongEnough(random))
        engine::Tap(input, *engine::ShownWidget(scene, "gameOverCanvas/panel/restartButton"));
}

// A screen is read for a moment before its tap.
bool LineBot::LookedLongEnough(engine::Random& random) {
    if (screenSeenFrames_++ == 0) screenLookFrames_ = random.Range(kShortestLook, kLongestLook);
    if (screenSeenFrames_ < screenLookFrames_) return false;
    screenSeenFrames_ = 0;
    return true;
}

void LineBot::Watch(const engine::Scene& scene) {
    const double stepTime = scene.engine().time().fixedTime;
    for (engine::GameObject* object : scene.objects()) {
        if (!IsEnemy(*object)) continue;
        auto sighting = std::find_if(sightings_.begin(), sightings_.end(),
                                     [object](const Sighting& s) { return s.enemy.Get() == object; });
        if (sighting == sightings_.end()) {
            sightings_.push_back({});
            sighting = sightings_.end() - 1;
            sighting->enemy = engine::Ref<engine::GameObject>(object);
            sighting->firstSeen = now_;
        }
        sighting->lastFrame = frame_;
        Note(*sighting, Flat(object->position()), stepTime);
    }
    std::erase_if(sightings_, [this](const Sighting& s) { return !s.enemy || s.lastFrame != frame_; });
}

// Enemies move only in physics steps: a frame without a step adds nothing.
void LineBot::Note(Sighting& sighting, Vector2 place, double stepTime) {
    if (stepTime == sighting.lastStepTime) return;
    sighting.lastStepTime = stepTime;
    std::rotate(sighting.places.rbegin(), sighting.places.rbegin() + 1, sighting.places.rend());
    std::rotate(sighting.times.rbegin(), sighting.times.rbegin() + 1, sighting.times.rend());
    sighting.places[0] = place;
    sighting.times[0] = stepTime;
    sighting.samples = std::min(sighting.samples + 1, Sighting::kSamples);
}

bool LineBot::RunningStraight(const Sighting& sighting, Vector2& velocity) const {
    if (sighting.samples < Sighting::kSamples || now_ - sighting.firstSeen < kReactionSeconds) return false;
    const std::size_t oldest = Sighting::kSamples - 1;
    const auto span = static_cast<float>(sighting.times[0] - sighting.times[oldest]);
    if (span <= 0.0f) return false;
    velocity = (sighting.places[0] - sighting.places[oldest]) / span;
    const float speed = velocity.Magnitude();
    if (speed < kSlowestWorthAStroke) return false;
    for (std::size_t i = 0; i < oldest; ++i) {
        const auto step = static_cast<float>(sighting.times[i] - sighting.times[i + 1]);
        const Vector2 stepVelocity = (sighting.places[i] - sighting.places[i + 1]) / step;
        if (Vector2::Distance(stepVelocity, velocity) > kStraightTolerance * speed) return false;
    }
    return true;
}

// The enemy with the most room ahead of it first: its stroke lies well inside the field.
bool LineBot::PlanStroke(const engine::Scene& scene, const engine::Input& input) {
    if (BudgetShown(scene) < kStrokeMoves + 1 + kBudgetReserve) return false;
    struct Candidate {
        Sighting* sighting;
        Vector2 velocity;
        float room;
    };
    std::vector<Candidate> candidates;
    for (Sighting& sighting : sightings_) {
        Vector2 velocity;
        if (now_ < sighting.leftAloneUntil || !RunningStraight(sighting, velocity)) continue;
        const Vector2 heading = velocity.Normalized();
        candidates.push_back({&sighting, velocity, RoomInBox(sighting.places[0], heading, fieldHalf_)});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.room > b.room; });
    for (const Candidate& candidate : candidates) {
        if (StrokeFor(scene, input, *candidate.sighting, candidate.velocity)) return true;
    }
    return false;
}

bool LineBot::StrokeFor(const engine::Scene& scene, const engine::Input& input, Sighting& target,
                        Vector2 velocity) {
    const engine::GameObject& enemy = *target.enemy;
    const float radius = RadiusDrawn(enemy);
    const float speed = velocity.Magnitude();
    const Vector2 heading = velocity / speed;
    const float ahead = std::max(speed * kLeadSeconds, radius + kClearance);
    const Vector2 centre = target.places[0] + heading * ahead;
    const Vector2 inner = fieldHalf_ - Vector2{radius, radius};
    if (std::abs(centre.x) > inner.x || std::abs(centre.y) > inner.y) return false;  // a wall comes first

    const Vector2 across{-heading.y, heading.x};
    const Vector2 box = fieldHalf_ + Vector2{kIntoWall, kIntoWall};
    const Vector2 from = centre - across * RoomInBox(centre, -across, box);
    const Vector2 to = centre + across * RoomInBox(centre, across, box);
    if (!ClearOfOthers(enemy, from, to)) return false;

    std::vector<Vector2> points;
    for (int i = 0; i <= kStrokeMoves; ++i) {
        Vector2 screen;
        if (!OnScreenAndFree(scene, input, from + (to - from) * (static_cast<float>(i) / kStrokeMoves),
                             screen))
            return false;
        points.push_back(screen);
    }
    stroke_ = std::move(points);
    strokeAt_ = -1;
    target.leftAloneUntil = now_ + ahead / speed + kContactGraceSeconds;
    return true;
}

bool LineBot::ClearOfOthers(const engine::GameObject& target, Vector2 from, Vector2 to) const {
    for (const Sighting& other : sightings_) {
        const engine::GameObject* enemy = other.enemy.Get();
        if (!enemy || enemy == &target) continue;
        if (DistanceToSegment(Flat(enemy->position()), from, to) < RadiusDrawn(*enemy) + kOthersClearance)
            return false;
    }
    return true;
}

// A point of the field on the screen, away from the back button.
bool LineBot::OnScreenAndFree(const engine::Scene& scene, const engine::Input& input, Vector2 world,
                              Vector2& screen) const {
    if (!engine::ScreenPointOf(scene, {world.x, world.y, 0.0f}, screen)) return false;
    if (screen.x < 0.0f || screen.y < 0.0f || screen.x > static_cast<float>(input.ScreenWidth()) ||
        screen.y > static_cast<float>(input.ScreenHeight()))
        return false;
    const engine::Widget* back = engine::ShownWidget(scene, "backCanvas/backButton");
    return !back || !back->Rect().Contains(screen);
}

// The lines left, as the display reads: "infinite" is as good as any stroke needs.
int LineBot::BudgetShown(const engine::Scene& scene) const {
    const engine::GameObject* shown = scene.Find("gameplayCanvas/showPoints");
    const auto* text = shown ? shown->GetComponent<engine::Text>() : nullptr;
    if (!text) return 0;
    if (text->text == "infinite") return kStrokeMoves + 1 + kBudgetReserve;
    int budget = 0;
    const std::string& shownText = text->text;
    std::from_chars(shownText.data(), shownText.data() + shownText.size(), budget);
    return budget;
}

// A press, then a move a frame along the stroke, then the release.
void LineBot::DrawStroke(engine::Input& input) {
    if (strokeAt_ < 0) {
        strokeAt_ = 0;
        input.QueuePointerDown(stroke_.front());
    } else if (strokeAt_ + 1 < static_cast<int>(stroke_.size())) {
        ++strokeAt_;
        input.QueuePointerMove(stroke_[static_cast<std::size_t>(strokeAt_)]);
    } else {
        input.QueuePointerUp(stroke_.back());
        stroke_.clear();
        strokeAt_ = -1;
        calmUntil_ = now_ + kRestBetweenStrokes;
    }
}

}  // namespace linedefence
