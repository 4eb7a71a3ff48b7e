// What the runner's bot does: the screens' controls, the swipes, and the plan that chooses them.
#include "runner/bot.h"

#include <algorithm>
#include <cmath>

#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace runner {

namespace {

using engine::GameObject;

constexpr int kReadingFrames = 40;    // a screen is looked at this long before its control is pressed
constexpr int kChooserFrames = 20;    // between presses on the character chooser
constexpr float kSwipeShare = 0.24f;  // of the screen width: three times what a lane change needs
constexpr int kChangeSteps = 10;      // a lane change, from the press to the player in the new lane

// How the plan weighs what may happen: staying alive first, then the gold, then few swipes and a
// place in the middle of the road, where both ways are open.
constexpr float kAliveStep = 1000.0f;
constexpr float kCoin = 10.0f;
constexpr float kLaneChange = 2.0f;
constexpr float kClose = 150.0f;  // each step
constexpr float kWaitingClose = 3.0f;
constexpr float kOffCentre = 0.5f;

}  // namespace

RunnerBot::RunnerBot() { cars_.reserve(48); }

void RunnerBot::Play(const engine::Scene& scene, engine::Input& input, engine::Random& random) {
    if (!found_) FindWhatItWatches(scene);
    const GameObject* player = player_ && player_->ActiveInHierarchy() ? player_.Get() : nullptr;
    const bool running = player && hud_ && hud_->ActiveInHierarchy();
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
    // While the run goes on, no screen with a control is shown.
    const engine::Widget* restart =
        running ? nullptr : engine::ShownWidget(scene, "gameOverCanvas/restartButton");
    const engine::Widget* play = running ? nullptr : engine::ShownWidget(scene, "startCanvas/playButton");
    if (!restart && !play) {
        screenFrames_ = 0;
        if (running) Steer(*player, now, input, random);
        return;
    }
    ++screenFrames_;
    if (restart) {
        if (screenFrames_ >= kReadingFrames) engine::Tap(input, *restart);
        return;
    }
    ChooseCharacter(scene, input, random);
}

// A few looks through the characters and as many back, then Play: the bot runs as the character the
// player chose, and leaves that choice remembered as it was.
void RunnerBot::ChooseCharacter(const engine::Scene& scene, engine::Input& input, engine::Random& random) {
    if (looksAhead_ < 0) {
        looksAhead_ = random.Range(0, 4);
        looksBack_ = looksAhead_;
    }
    if (screenFrames_ % kChooserFrames != 0) return;
    if (looksAhead_ > 0 || looksBack_ > 0) {
        const bool ahead = looksAhead_ > 0;
        const char* control = ahead ? "startCanvas/nextCharacter" : "startCanvas/previousCharacter";
        if (const engine::Widget* arrow = engine::ShownWidget(scene, control)) {
            engine::Tap(input, *arrow);
            --(ahead ? looksAhead_ : looksBack_);
            return;
        }
    }
    if (screenFrames_ < kReadingFrames) return;
    if (const engine::Widget* play = engine::ShownWidget(scene, "startCanvas/playButton"))
        engine::Tap(input, *play);
}

// Between swipes: where to be over the next few seconds, and the swipe that begins it.
void RunnerBot::Steer(const GameObject& player, float now, engine::Input& input, engine::Random& random) {
    if (!ReadyToSwipe(player)) return;
    MarkCars(player, now);
    MarkGold(player);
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
