#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/headless.h"
#include "app/options.h"
#include "app/pack.h"
#include "engine/core/scene_registry.h"

namespace {

// Four minutes of waves through the headless runner, at a frame time of 0.1 s (5 physics steps a
// frame) to keep the run short in the debug and sanitizer builds: the character walks a square
// round the target, back and forth through the crowd, and the trace is checked at the end.
class FourMinutes : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("swordarena_headless_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        app::RegisterPack(registry);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::vector<std::string> Run(const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        const app::ParsedOptions parsed = app::ParseOptions(
            {"--headless", "--scene", "swordarena", "--dt", "0.1", "--input", (dir / "script.txt").string()});
        EXPECT_TRUE(parsed.error.empty()) << parsed.error;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(app::RunHeadless(parsed.options, registry, out, err), 0) << err.str();
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::filesystem::path dir;
    engine::SceneRegistry registry;
};

// The square's sides, each walked for 4 s at 10 units a second: round the rings of the waves.
std::string WalkSquares(int squares) {
    const char* sides[] = {"axis Horizontal 1\naxis Vertical 0\n", "axis Horizontal 0\naxis Vertical 1\n",
                           "axis Horizontal -1\naxis Vertical 0\n", "axis Horizontal 0\naxis Vertical -1\n"};
    std::string script = "wait 1\naxis Vertical 1\nwait 1s\n";  // from the start into the ring
    for (int square = 0; square < squares; ++square) {
        for (const char* side : sides) script += std::string(side) + "wait 4s\n";
        if (square == squares / 2) script += "dump\n";
    }
    return script;
}

std::string TextIn(const std::string& dump, const std::string& path) {
    const std::regex text("\"path\":\"" + path + "\"[^}]*\"text\":\"([^\"]*)\"");
    std::smatch found;
    return std::regex_search(dump, found, text) ? found[1].str() : "";
}

struct Enemy {
    float x;
    float y;
    float z;
};

std::vector<Enemy> EnemiesIn(const std::string& dump) {
    const std::regex enemy(
        R"re("path":"spawner/enemy","active":true,"position":\[([^,]+),([^,]+),([^\]]+)\])re");
    std::vector<Enemy> enemies;
    for (auto it = std::sregex_iterator(dump.begin(), dump.end(), enemy); it != std::sregex_iterator(); ++it)
        enemies.push_back({std::stof((*it)[1]), std::stof((*it)[2]), std::stof((*it)[3])});
    return enemies;
}

}  // namespace

TEST_F(FourMinutes, OfWavesFillTheArenaWithTheCrowdAndTheCountersFollowTheFight) {
    const std::vector<std::string> lines = Run(WalkSquares(15));  // 241 s
    std::vector<std::string> dumps;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(R"("level":"error")"), std::string::npos) << line;
        if (line.find(R"("dump":)") != std::string::npos) dumps.push_back(line);
    }
    ASSERT_EQ(dumps.size(), 2u);
    const std::string& end = dumps.back();
    const std::regex clock(R"("time":([0-9.]+))");
    std::smatch time;
    ASSERT_TRUE(std::regex_search(end, time, clock));
    EXPECT_GE(std::stod(time[1]), 240.0);

    // A wave every 2.5 s from the start, 100 enemies each; the sword has killed a few.
    const int kills = std::stoi(TextIn(end, "hud/kills/killCounter"));
    const std::vector<Enemy> enemies = EnemiesIn(end);
    EXPECT_EQ(static_cast<int>(enemies.size()) + kills, 9700);
    EXPECT_GT(std::stof(TextIn(end, "hud/damage/damageCounter")),
              std::stof(TextIn(dumps[0], "hud/damage/damageCounter")))
        << "the fight went on";
    EXPECT_GT(std::stof(TextIn(dumps[0], "hud/damage/damageCounter")), 0.0f);
    for (const Enemy& e : enemies) {
        ASSERT_LT(std::max(std::abs(e.x), std::abs(e.z)), 60.0f) << "inside the fence";
        ASSERT_GT(e.y, 0.3f) << "above the floor";
    }
}
