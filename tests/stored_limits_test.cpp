#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/pack.h"
#include "engine/components/interface_events.h"
#include "engine/core/engine.h"
#include "engine/play/autoplay.h"

namespace {

// Every key the mini-games and the launcher read from the store.
const std::vector<std::string> kStoredKeys = {
    "Sound", "RunnerCharacter", "RunnerBest", "Level",  "Best",   "highscore",
    "score", "kills",           "headshoot",  "Score1", "Score2", "LoadCount",
};

const int kLimits[] = {INT_MAX, INT_MAX - 1, INT_MIN, INT_MIN + 1, -1};

class StoredLimits : public ::testing::TestWithParam<std::string> {};

std::vector<std::string> PackScenes() {
    engine::SceneRegistry registry;
    app::RegisterPack(registry);
    return registry.PackTable();
}

}  // namespace

// A store whose every key holds a value at the limits of an int: each scene, played by its bot (or
// tapped at when it has none), counts on from there without overflowing (which the sanitizer
// build stops at), logs no error, and never turns a top value into a negative one.
TEST_P(StoredLimits, EveryStoredValueAtTheIntLimitsPlaysWithoutOverflow) {
    engine::SceneRegistry registry;
    app::RegisterPack(registry);
    for (const int limit : kLimits) {
        SCOPED_TRACE(limit);
        engine::Engine engine(registry);
        std::vector<std::string> errors;
        engine.log().SetSink([&](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error) errors.emplace_back(message);
        });
        engine::InterfaceEvents interface;
        engine.SetInterfaceHandler(&interface);
        engine.SetQuitHandler(app::LeaveMiniGameOrQuit);
        engine::Autoplay bots(engine, nullptr, 1);
        engine.SetInputSource(&bots);
        for (const std::string& key : kStoredKeys) engine.prefs().SetInt(key, limit);
        ASSERT_TRUE(engine.LoadSceneNow(GetParam()));
        for (int frame = 0; frame < 900; ++frame) {
            if (frame % 40 == 0) engine.input().QueuePointerDown({640.0f, 300.0f});
            if (frame % 40 == 5) engine.input().QueuePointerUp({640.0f, 300.0f});
            engine.RunFrame(1.0f / 60.0f);
        }
        EXPECT_TRUE(errors.empty()) << errors.front();
        if (limit > 0) {
            for (const std::string& key : kStoredKeys) {
                EXPECT_GE(engine.prefs().GetInt(key, 0), 0) << key << " wrapped round";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pack, StoredLimits, ::testing::ValuesIn(PackScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
