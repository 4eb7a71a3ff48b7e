#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/play/autoplay.h"

namespace app {

// The launcher shows the mini-games off when it is left alone: after 20 s without input it plays the
// built mini-games in turn, each by its bot for 30 s, under a "Demo" label. Any input ends the demo at
// once and returns to the launcher; the input itself reaches no game. The prefs store is suspended
// for the demo, so that nothing the bots do is kept.
class AttractMode : public engine::InputSource {
public:
    static constexpr float kIdleSeconds = 20.0f;
    static constexpr float kSecondsPerGame = 30.0f;

    AttractMode(engine::Engine& engine, engine::InputSource* wrapped, std::uint32_t seed);

    void Poll(engine::Input& input) override;
    bool InDemo() const { return inDemo_; }
    // The "Demo" label over a game, in place of its pause button.
    static void AddDemoLabel(engine::Scene& scene);

private:
    std::vector<std::string> GamesWithBots() const;
    void StartDemo();
    void PlayNextGame();
    void EndDemo(engine::Input& input);
    void LabelTheScene();

    engine::Engine& engine_;
    engine::InputSource* wrapped_;
    engine::Autoplay bots_;
    float idleSeconds_ = 0.0f;
    float gameSeconds_ = 0.0f;
    bool inDemo_ = false;
    std::size_t nextGame_ = 0;
    std::uint64_t labelledLoad_ = 0;
    std::uint64_t demoLoad_ = 0;  // the load of the game the demo asked for
};

}  // namespace app
