#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless.h"
#include "app/options.h"
#include "app/pack.h"
#include "engine/scene_registry.h"

namespace {

struct RunResult {
    int status;
    std::vector<std::string> lines;
    std::string errors;
};

class RunnerTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    engine::SceneRegistry registry;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("runner_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        app::RegisterPack(registry);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    RunResult Run(std::vector<std::string> arguments, const std::string& script = "") {
        if (!script.empty()) {
            std::ofstream(dir / "script.txt") << script;
            arguments.push_back("--input");
            arguments.push_back((dir / "script.txt").string());
        }
        arguments.push_back("--prefs");
        arguments.push_back((dir / "prefs").string());
        const app::ParsedOptions parsed = app::ParseOptions(arguments);
        EXPECT_TRUE(parsed.error.empty()) << parsed.error;
        std::ostringstream out;
        std::ostringstream err;
        const int status = app::RunHeadless(parsed.options, registry, out, err);
        RunResult result{status, {}, err.str()};
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) result.lines.push_back(line);
        return result;
    }
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST_F(RunnerTest, PlaysAScriptAndTracesLoadsLogsAndDumps) {
    const RunResult run = Run({"--headless", "--scene", "fixture"},
                              "# a short session\n"
                              "wait 10\n"
                              "call Ticker.Add 100\n"
                              "wait 1\n"
                              "dump\n"
                              "press 640 144  # the reset button\n"
                              "release 640 144\n"
                              "wait 1s\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_GE(run.lines.size(), 4u);
    EXPECT_EQ(run.lines[0], R"({"frame":0,"scene":"fixture","index":-1})");
    EXPECT_TRUE(Contains(run.lines[1], R"("frame":11,"dump")")) << run.lines[1];
    EXPECT_TRUE(Contains(
        run.lines[1],
        R"({"path":"canvas/counterText","active":true,"position":[0,0,0],"text":"Frames: 111","color":[1,1,1,1]})"))
        << run.lines[1];
    EXPECT_TRUE(Contains(run.lines[2], R"({"frame":61,"level":"info","message":"second 1"})"))
        << run.lines[2];
    const std::string& last = run.lines.back();
    EXPECT_TRUE(Contains(last, R"("frame":71,"dump")"));
    EXPECT_TRUE(Contains(last, R"("text":"Frames: 60")")) << "the click reset the counter and it ran on";
    EXPECT_TRUE(Contains(last, R"("color":[1,0.9,0.1,1])")) << "the press turned it yellow";
}

TEST_F(RunnerTest, CommandsAfterTheLastWaitStillTakeEffect) {
    const RunResult run = Run({"--headless", "--scene", "fixture"}, "wait 2\ncall Ticker.Add 100\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Contains(run.lines.back(), R"({"frame":3,"dump")")) << "one more frame for the call";
    EXPECT_TRUE(Contains(run.lines.back(), R"("text":"Frames: 103")")) << run.lines.back();
}

TEST_F(RunnerTest, FramesOptionRunsOnAfterTheScriptAndLoadsAreTraced) {
    const RunResult run = Run({"--headless", "--scene", "launcher", "--frames", "5"},
                              "call LoadScene.LoadMainGame 0\nwait 2\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.lines[0], R"({"frame":0,"scene":"launcher","index":0})");
    EXPECT_EQ(run.lines[1], R"({"frame":1,"scene":"launcher","index":0})") << "reloaded after the frame";
    EXPECT_TRUE(Contains(run.lines.back(), R"({"frame":5,"dump":{"scene":"launcher")"));
}

TEST_F(RunnerTest, BadScriptsAndScenesAreRefusedWithStatus2) {
    struct Case {
        std::string script;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"wait 1\njump 3\n", "script.txt:2: unknown command 'jump'"},
        {"press 1\n", "script.txt:1: usage: press|move|release X Y"},
        {"\n\nkey Banana down\n", "script.txt:3: key: unknown key 'Banana'"},
        {"key W sideways\n", "script.txt:1: key: the state must be 'down' or 'up'"},
        {"wait many\n", "script.txt:1: wait: 'many' is not a number of frames"},
        {"call Nobody.Nothing\n", "script.txt:1: call: no control operation is named 'Nobody.Nothing'"},
        {"axis Sideways 1\n", "script.txt:1: axis: unknown axis 'Sideways'"},
    };
    for (const Case& c : cases) {
        const RunResult run = Run({"--headless", "--scene", "fixture"}, c.script);
        EXPECT_EQ(run.status, 2) << c.script;
        EXPECT_TRUE(Contains(run.errors, c.message)) << run.errors;
        EXPECT_TRUE(run.lines.empty()) << "nothing runs with a bad script";
    }
    const RunResult unknown = Run({"--headless", "--scene", "nowhere"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(Contains(unknown.errors, "unknown scene 'nowhere'; known scenes: "));
    EXPECT_TRUE(Contains(unknown.errors, "fixture, launcher")) << unknown.errors;
}

TEST(Options, BadOptionsGetAClearMessage) {
    for (const auto& [arguments, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--frames", "-3"}, "--frames needs a whole number"},
             {{"--dt", "0"}, "--dt needs a frame time"},
             {{"--screen", "wide"}, "--screen needs a size"},
             {{"--scene"}, "--scene needs a scene name"},
             {{"--bogus"}, "unknown option '--bogus'"}}) {
        const app::ParsedOptions parsed = app::ParseOptions(arguments);
        EXPECT_TRUE(Contains(parsed.error, message)) << parsed.error;
    }
    const app::ParsedOptions good =
        app::ParseOptions({"--headless", "--screen", "800x600", "--mobile", "--seed", "3"});
    EXPECT_TRUE(good.error.empty());
    EXPECT_EQ(good.options.screenWidth, 800);
    EXPECT_TRUE(good.options.mobile);
}
