#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/play/bot.h"

namespace cricket {

// Plays the cricket as a decent batsman would. It watches each delivery come down the pitch and
// taps the screen when the ball is a few metres short of the bat, so that the swing meets it; a
// little earlier or later each time, so that the shots go to different parts of the ground. It
// presses Play on the menu and Restart on the game-over panel, and closes a full-screen ad with its
// "X" and the rate popup with "Later", each after a moment's look, as a player's hand would.
class CricketBot : public engine::Bot {
public:
    CricketBot();

    void Play(const engine::Scene& scene, engine::Input& input, engine::Random& random) override;

private:
    // A ball in play as last seen, and how far it moved since the frame before.
    struct SeenBall {
        engine::Ref<engine::GameObject> ball;
        engine::Vector3 position;
        engine::Vector3 move;
    };

    bool PressTopControl(const engine::Scene& scene, engine::Input& input, engine::Random& random);
    void WatchBalls(const engine::Scene& scene);
    void SwingOnTime(const engine::Scene& scene, engine::Input& input, engine::Random& random);

    std::vector<SeenBall> balls_;
    std::vector<SeenBall> previous_;
    engine::Ref<engine::GameObject> swungAt_;  // the delivery the last swing was for
    std::optional<float> swingDistance_;       // for the delivery on its way, metres short of the bat
    std::string_view control_;                 // the control being looked at before the press
    double pressAt_ = 0.0;                     // real seconds
};

}  // namespace cricket
