#include "fighter/bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/components/renderers.h"
#include "engine/components/ui.h"
#include "engine/core/scene.h"

namespace fighter {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// Where an enemy, seen from above, reaches the fighter's shoulders and ends the match.
constexpr float kBodyReach = 0.9f;
// A glove that passes this far into an enemy on the way it turns now needs no tap.
constexpr float kSureDepth = 0.3f;
// A tap is worth making only when it brings the glove this much further into the enemy.
constexpr float kBetterDepth = 0.05f;
// A quick thumb taps about eight times a second, not every frame.
constexpr int kFramesBetweenTaps = 7;
// A player reacts to an enemy a fifth of a second after it comes into view, having judged its speed
// by then up to this fraction too high or too low.
constexpr int kReactionFrames = 12;
constexpr float kMisjudgement = 0.08f;
// The look at a start or end screen before pressing its control, in frames.
constexpr int kShortestLook = 30;
constexpr int kLongestLook = 75;
// Where the thumb taps during play: low in the middle of the screen, clear of every control.
constexpr float kTapHeight = 0.2f;

float AngleOf(common::Vector3 point) { return std::atan2(point.y, point.x) * kDegreesPerRadian; }

// The difference of two angles, in (-180, 180].
float Wrapped(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180.0f) wrapped -= 360.0f;
    if (wrapped <= -180.0f) wrapped += 360.0f;
    return wrapped;
}

bool Dying(const engine::GameObject& enemy) {
    const auto* sprite = enemy.GetComponent<engine::SpriteRenderer>();
    return !sprite || (sprite->color.r + sprite->color.g + sprite->color.b) < 0.01f;
}

bool InView(const engine::Scene& scene, const engine::Input& input, common::Vector3 world) {
    engine::Vector2 screen;
    return engine::ScreenPointOf(scene, world, screen) && screen.x >= 0.0f && screen.y >= 0.0f &&
           screen.x <= static_cast<float>(input.ScreenWidth()) &&
           screen.y <= static_cast<float>(input.ScreenHeight());
}

float RadiusDrawn(const engine::GameObject* object) {
    const auto* sprite = object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
    return sprite ? sprite->size.x / 2.0f : 0.0f;
}

}  // namespace

void FighterBot::Play(const engine::Scene& scene, engine::Input& input, engine::Random& random) {
    ++frame_;
    const engine::GameObject* glove = scene.Find("character/fighter/rightHand");
    if (glove) {
        screenSeenFrames_ = 0;
        Fight(scene, input, random, *glove);
    } else {
        gloveSeen_ = turnKnown_ = tappedLastFrame_ = false;
        PressScreenControl(scene, input, random);
    }
}

// Play on the start screen, Restart on the end screen, each after a look; the settings are closed.
void FighterBot::PressScreenControl(const engine::Scene& scene, engine::Input& input,
                                    engine::Random& random) {
    const engine::Widget* control = engine::ShownWidget(scene, "settingCanvas/closeButton");
    if (!control) control = engine::ShownWidget(scene, "startCanvas/playButton");
    if (!control) control = engine::ShownWidget(scene, "gameOverCanvas/restartButton");
    if (!control) {
        screenSeenFrames_ = 0;
        return;
    }
    if (screenSeenFrames_++ == 0) screenLookFrames_ = random.Range(kShortestLook, kLongestLook);
    if (screenSeenFrames_ < screenLookFrames_) return;
    engine::Tap(input, *control);
    screenSeenFrames_ = 0;
}

void FighterBot::Fight(const engine::Scene& scene, engine::Input& input, engine::Random& random,
                       const engine::GameObject& glove) {
    const common::Vector3 centre = glove.parent()->position();
    const common::Vector3 toGlove = glove.position() - centre;
    gloveDistance_ = toGlove.Magnitude();
    ReadTurn(AngleOf(toGlove));
    if (!turnKnown_) return;
    Approach enemy;
    if (!MostUrgent(scene, input, random, centre, enemy)) return;
    reach_ = RadiusDrawn(glove.FindChild("glove")) + enemy.radius;
    if (frame_ - lastTapFrame_ >= kFramesBetweenTaps && TapHelps(enemy, lastGloveAngle_)) Tap(input);
}

// The turn of the last frame; a tap made before it reversed the turn once that frame had turned.
void FighterBot::ReadTurn(float gloveAngle) {
    if (gloveSeen_) {
        const float step = Wrapped(gloveAngle - lastGloveAngle_);
        if (std::abs(step) > 0.001f) {
            turn_ = tappedLastFrame_ ? -step : step;
            turnKnown_ = true;
        }
    }
    gloveSeen_ = true;
    tappedLastFrame_ = false;
    lastGloveAngle_ = gloveAngle;
}

bool FighterBot::MostUrgent(const engine::Scene& scene, const engine::Input& input, engine::Random& random,
                            common::Vector3 centre, Approach& found) {
    float soonest = 0.0f;
    bool any = false;
    for (engine::GameObject* object : scene.objects()) {
        if (!object->CompareTag("enemy") || !object->ActiveInHierarchy() || Dying(*object)) continue;
        if (!InView(scene, input, object->position())) continue;
        const common::Vector3 offset = object->position() - centre;
        const float distance = offset.Magnitude();
        auto sighting = std::find_if(sightings_.begin(), sightings_.end(),
                                     [object](const Sighting& s) { return s.enemy.Get() == object; });
        if (sighting == sightings_.end()) {
            const float misjudgement = 1.0f + random.Range(-kMisjudgement, kMisjudgement);
            sightings_.push_back(
                {engine::Ref<engine::GameObject>(object), distance, frame_, frame_, misjudgement});
            sighting = sightings_.end() - 1;
        }
        sighting->lastFrame = frame_;
        const int watched = frame_ - sighting->firstFrame;
        if (watched < kReactionFrames) continue;
        // Enemies fly at a steady speed: the distance covered since first seen, per frame.
        const float speed =
            (sighting->firstDistance - distance) / static_cast<float>(watched) * sighting->misjudgement;
        if (speed <= 0.0f) continue;
        const float arrival = (distance - kBodyReach) / speed;
        if (!any || arrival < soonest) {
            any = true;
            soonest = arrival;
            found = {distance, AngleOf(offset), speed, RadiusDrawn(object)};
        }
    }
    std::erase_if(sightings_, [this](const Sighting& s) { return !s.enemy || s.lastFrame != frame_; });
    return any;
}

// A tap now, when the glove would miss on the present turn and no later tap would do better. Every
// way of turning shares its frames before the flip with the present turn, which is followed once.
bool FighterBot::TapHelps(const Approach& enemy, float gloveAngle) const {
    const float arrival = (enemy.distance - kBodyReach) / enemy.speed;
    const int frames = static_cast<int>(std::min(arrival, static_cast<float>(kLookAheadFrames)));
    Turning asItIs;
    FollowPresentTurn(enemy, gloveAngle, asItIs);
    const float depthAsItIs = Depth(enemy, asItIs, frames + 1);
    if (depthAsItIs >= kSureDepth) return false;
    int bestFlip = frames + 1;
    float best = depthAsItIs;
    for (int flip = frames; flip >= 1; --flip) {
        const float depth = Depth(enemy, asItIs, flip);
        if (depth > best + kBetterDepth) {
            best = depth;
            bestFlip = flip;
        }
    }
    return bestFlip == 1;
}

// The square of the gap between the enemy, `frame` frames on, and the nearer glove at `angle`; the
// gloves are half a turn apart. The nearest gap is found by its square, which orders alike.
float FighterBot::SquaredGap(const Approach& enemy, float angle, int frame) const {
    const float distance = enemy.distance - enemy.speed * static_cast<float>(frame);
    float apart = std::abs(Wrapped(enemy.angle - angle));
    apart = std::min(apart, 180.0f - apart) / kDegreesPerRadian;
    return distance * distance + gloveDistance_ * gloveDistance_ -
           2.0f * distance * gloveDistance_ * std::cos(apart);
}

bool FighterBot::Reached(const Approach& enemy, int frame) {
    return enemy.distance - enemy.speed * static_cast<float>(frame) < kBodyReach;
}

void FighterBot::FollowPresentTurn(const Approach& enemy, float gloveAngle, Turning& turning) const {
    float angle = gloveAngle;
    float nearest = std::numeric_limits<float>::max();
    turning.frames = 0;
    turning.angle[0] = angle;
    turning.nearest[0] = nearest;
    for (int frame = 1; frame <= kLookAheadFrames + 1 && !Reached(enemy, frame); ++frame) {
        angle += turn_;
        const float squared = SquaredGap(enemy, angle, frame);
        if (squared >= 0.0f) nearest = std::min(nearest, squared);  // rounding below 0 meets nothing
        turning.frames = frame;
        turning.angle[static_cast<std::size_t>(frame)] = angle;
        turning.nearest[static_cast<std::size_t>(frame)] = nearest;
    }
}

float FighterBot::Depth(const Approach& enemy, const Turning& asItIs, int framesBeforeFlip) const {
    const int shared = std::min(framesBeforeFlip, asItIs.frames);
    float angle = asItIs.angle[static_cast<std::size_t>(shared)];
    float nearest = asItIs.nearest[static_cast<std::size_t>(shared)];
    for (int frame = shared + 1; frame <= asItIs.frames; ++frame) {
        angle += -turn_;
        const float squared = SquaredGap(enemy, angle, frame);
        if (squared >= 0.0f) nearest = std::min(nearest, squared);
    }
    if (nearest == std::numeric_limits<float>::max()) return reach_ - nearest;
    return reach_ - std::sqrt(nearest);
}

void FighterBot::Tap(engine::Input& input) {
    engine::Tap(input, {static_cast<float>(input.ScreenWidth()) / 2.0f,
                        static_cast<float>(input.ScreenHeight()) * kTapHeight});
    tappedLastFrame_ = true;
    lastTapFrame_ = frame_;
}

}  // namespace fighter
