#pragma once

#include <array>
#include <vector>

#include "engine/core/ref.h"
#include "engine/play/bot.h"

namespace linedefence {

// Plays the line defence as a decent player would: it watches the enemies wander, picks one that
// runs straight and draws a short stroke across its way, a little ahead of it, so that it runs into
// the line and stands still until it is removed. It draws only while the budget shown allows a
// stroke; it starts the game, and on the end screen plays again, after a moment's look.
class LineBot : public engine::Bot {
public:
    void Play(const engine::Scene& scene, engine::Input& input, engine::Random& random) override;

private:
    // An enemy in view, with the places it was seen at in the last physics steps, to judge where it
    // is heading.
    struct Sighting {
        static constexpr int kSamples = 4;
        engine::Ref<engine::GameObject> enemy;
        std::array<engine::Vector2, kSamples> places{};  // the latest first
        std::array<double, kSamples> times{};            // of the physics steps they were seen after
        int samples = 0;
        double lastStepTime = -1.0;
        double firstSeen = 0.0;
        int lastFrame = 0;
        double leftAloneUntil = 0.0;  // a stroke was drawn for it: give it time to run into it
    };

    void PressPlayAgain(const engine::Scene& scene, engine::Input& input, engine::Random& random);
    bool LookedLongEnough(engine::Random& random);
    void Watch(const engine::Scene& scene);
    void Note(Sighting& sighting, engine::Vector2 place, double stepTime);
    // The heading of an enemy running straight, in world units per second; false while it stands
    // still, has just turned off a wall or has not been watched long enough.
    bool RunningStraight(const Sighting& sighting, engine::Vector2& velocity) const;
    bool PlanStroke(const engine::Scene& scene, const engine::Input& input);
    bool StrokeFor(const engine::Scene& scene, const engine::Input& input, Sighting& target,
                   engine::Vector2 velocity);
    bool ClearOfOthers(const engine::GameObject& target, engine::Vector2 from, engine::Vector2 to) const;
    bool OnScreenAndFree(const engine::Scene& scene, const engine::Input& input, engine::Vector2 world,
                         engine::Vector2& screen) const;
    int BudgetShown(const engine::Scene& scene) const;
    void DrawStroke(engine::Input& input);

    int frame_ = 0;
    double now_ = 0.0;  // the game's clock, seconds
    std::vector<Sighting> sightings_;
    std::vector<engine::Vector2> stroke_;  // screen points still to draw, the first pressed
    int strokeAt_ = -1;                    // the point drawn last; -1 before the press
    engine::Vector2 fieldHalf_;            // inner half-size of the walled field, as drawn
    double calmUntil_ = 0.0;               // the thumb rests a moment between strokes
    int screenSeenFrames_ = 0;
    int screenLookFrames_ = 0;
};

}  // namespace linedefence
