#pragma once

#include <array>
#include <vector>

#include "engine/core/ref.h"
#include "engine/play/bot.h"

namespace engine {
class GameObject;
}

namespace runner {

// A player of the runner: on the start screen it looks through the characters, comes back to the
// player's own choice and presses Play; while it runs
// it looks at the cars and the gold where they are drawn, plans a few seconds ahead which lane to be
// in, and changes lane with a swipe (a press, a move, the release) to stay out of the cars' way and
// pick up the gold; on the game-over screen it presses Restart. It never swipes up for a burst of
// speed: at the cruising speed any car is fatal, and faster the cars come sooner.
class RunnerBot : public engine::Bot {
public:
    RunnerBot();

    void Play(const engine::Scene& scene, engine::Input& input, engine::Random& random) override;

    static constexpr int kLanes = 5;
    static constexpr float kLeftmostLane = -8.0f;
    static constexpr float kLaneWidth = 4.0f;
    // The plan looks this far ahead, in steps of this length.
    static constexpr int kSteps = 108;
    static constexpr float kStepSeconds = 1.0f / 30.0f;

private:
    // A car as seen over the last frames: how fast it drives, and the lane its indicator shows.
    struct Tracked {
        engine::Ref<engine::GameObject> car;
        float z = 0.0f;
        float speed = 0.0f;
        int signalledLane = -1;
        float signalSeenAt = -1.0f;
        bool seen = false;
    };
    // A swipe under way: the press is made, the pointer moves, then it is released.
    struct Swipe {
        int frame = -1;  // -1 when none
        float fromX = 0.0f;
        float toX = 0.0f;
        float y = 0.0f;
    };
    template <class T>
    using LaneSteps = std::array<std::array<T, kSteps + 1>, kLanes>;

    bool PressWhenShown(const engine::Scene& scene, engine::Input& input, const char* control);
    void ChooseCharacter(const engine::Scene& scene, engine::Input& input, engine::Random& random);
    void Steer(const engine::GameObject& player, float now, engine::Input& input, engine::Random& random);
    void ContinueSwipe(engine::Input& input);
    void StartSwipe(engine::Input& input, engine::Random& random, int direction);

    // What it sees (bot_sight.cpp).
    void FindWhatItWatches(const engine::Scene& scene);
    static float LaneX(int lane);
    static int LaneOf(float x);
    void WatchSpeed(const engine::GameObject& player, float now);
    bool ReadyToSwipe(const engine::GameObject& player) const;
    void WatchCars(const engine::Scene& scene, float now);
    Tracked& TrackedFor(const engine::GameObject& car);
    void MarkCars(const engine::GameObject& player, float now);
    void MarkGold(const engine::GameObject& player);
    // The lane change to make now: -1 left, +1 right, 0 none.
    int PlanMove(int lane);

    struct StepRange {
        int first;
        int end;  // one past the last
    };
    static StepRange StepsWithin(float gap, float rate, float within);
    // Units ahead the player will have run after k steps, at its speed as seen.
    float RunAfter(int step) const;

    // The scene's player, running screen, cars and gold, found at the first look: the runner makes
    // and destroys nothing while it is played, and a bot is made anew for each scene.
    bool found_ = false;
    engine::Ref<engine::GameObject> player_;
    engine::Ref<engine::GameObject> hud_;
    std::vector<engine::Ref<engine::GameObject>> carObjects_;
    std::vector<engine::Ref<engine::GameObject>> goldObjects_;

    Swipe swipe_;
    int framesSinceSwipe_ = 1000;
    int screenFrames_ = 0;
    // Taps on the character chooser still to make, forwards and then back; -1 until chosen.
    int looksAhead_ = -1;
    int looksBack_ = 0;

    // The player's forward motion as seen over the last second.
    static constexpr int kSpeedSamples = 60;
    std::array<float, kSpeedSamples> zs_{};
    std::array<float, kSpeedSamples> times_{};
    int samples_ = 0;
    float lastX_ = 0.0f;
    bool sliding_ = false;
    float speed_ = 0.0f;

    std::vector<Tracked> cars_;
    LaneSteps<bool> blocked_{};     // where a car would meet the player in that lane during that step
    LaneSteps<bool> close_{};       // where it would come close
    LaneSteps<int> nextBlocked_{};  // the first blocked step from this one on
    LaneSteps<int> closeSteps_{};   // how many steps from this one on come close
    LaneSteps<float> gold_{};       // coins picked up by being in that lane during that step
    LaneSteps<float> value_{};      // what the rest of the plan is worth from that lane and step
    LaneSteps<int> move_{};         // and the lane change that gets it
};

}  // namespace runner
