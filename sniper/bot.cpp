#include "sniper/bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace sniper {

namespace {

using engine::GameObject;

constexpr int kAimFrames = 45;           // the start is looked at this long before the shot
constexpr int kReadingFrames = 40;       // and the results before Restart
constexpr float kVelocityWindow = 0.1f;  // seconds of flight the speeds are read over
constexpr int kSettled = 16;             // frames of one hand before the bullet's response is learned
constexpr float kLearning = 0.1f;

// A first guess of how the bullet answers, until it has been watched.
constexpr float kFirstClimb = 9.0f;
constexpr float kFirstFall = -7.8f;

}  // namespace

SniperBot::SniperBot() : climb_(kFirstClimb), fall_(kFirstFall) {
    shapes_.reserve(kMaxShapes);
    groups_.reserve(kMaxGroups);
    courses_.reserve(256);
    headsX_.reserve(kMaxShapes);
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
    // The hand keeps still for a few frames after each change: no course is needed until it may move.
    if (now_.sinceSwitch < kDwell) return;
    Look(scene, *bullet);
    ChooseCourses();
    const Course* best = Best();
    if (!best) return;
    lastBest_ = *best;
    const bool hold = WantsHold(now_, best->first);
    if (hold && !now_.held) Press(input, random);
    if (!hold && now_.held) Release(input);
}

// The cheapest course, the first of equals. The course most like the last frame's best is tried
// first: its cost is a bound that most courses soon show they cannot beat.
const SniperBot::Course* SniperBot::Best() const {
    if (courses_.empty()) return nullptr;
    const auto unlike = [this](const Course& course) {
        return std::fabs(course.first - lastBest_.first) + std::fabs(course.then - lastBest_.then);
    };
    const Course& likeTheLast =
        *std::min_element(courses_.begin(), courses_.end(),
                          [&](const Course& a, const Course& b) { return unlike(a) < unlike(b); });
    const float bound = Cost(likeTheLast, std::numeric_limits<float>::max());
    const Course* best = nullptr;
    float lowest = std::numeric_limits<float>::max();
    for (const Course& course : courses_) {
        const float cost = Cost(course, std::min(lowest, bound));
        if (cost < lowest) {
            lowest = cost;
            best = &course;
        }
    }
    return best;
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

}  // namespace sniper
