#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/headless.h"
#include "app/options.h"
#include "app/pack.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene_registry.h"
#include "fighter_world.h"

namespace {

// Plays the fighter through the headless runner on its default 1280x720 screen, in the whole pack,
// with the prefs store in a file of a temporary directory that outlives each run.
class FighterHeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              (std::string("fighter_headless_") + test->name() + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        app::RegisterPack(registry);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The trace's lines.
    std::vector<std::string> Run(const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        const app::ParsedOptions parsed =
            app::ParseOptions({"--headless", "--scene", "fighter", "--input", (dir / "script.txt").string(),
                               "--prefs", (dir / "prefs").string()});
        EXPECT_TRUE(parsed.error.empty()) << parsed.error;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(app::RunHeadless(parsed.options, registry, out, err), 0) << err.str();
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) {
            EXPECT_EQ(line.find(R"("level":"error")"), std::string::npos) << line;
            lines.push_back(line);
        }
        return lines;
    }

    // A press and its release on a control's centre, at its place on a 1280x720 screen.
    static std::string ClickScript(const std::string& control) {
        FighterWorld layout;
        const engine::ScreenRect rect = layout.Object(control).GetComponent<engine::Widget>()->Rect();
        const std::string at = std::to_string(static_cast<int>(rect.x + rect.width / 2)) + " " +
                               std::to_string(static_cast<int>(rect.y + rect.height / 2));
        return "press " + at + "\nwait 1\nrelease " + at + "\nwait 1\n";
    }

    int StoredBest() {
        engine::Log log;
        engine::Prefs stored(log);
        stored.Open(dir / "prefs");
        return stored.GetInt("Best", -1);
    }

    std::filesystem::path dir;
    engine::SceneRegistry registry;
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::vector<std::string> Dumps(const std::vector<std::string>& lines) {
    std::vector<std::string> dumps;
    for (const std::string& line : lines) {
        if (Contains(line, R"("dump":)")) dumps.push_back(line);
    }
    return dumps;
}

// The trace's record of one scene object.
std::string ObjectIn(const std::string& dump, const std::string& path) {
    const std::size_t start = dump.find(R"({"path":")" + path + R"(",)");
    if (start == std::string::npos) return "";
    return dump.substr(start, dump.find('}', start) - start + 1);
}

bool Active(const std::string& dump, const std::string& path) {
    return Contains(ObjectIn(dump, path), R"("active":true)");
}

// The number after "Score: " in the end screen's line.
int FinalScore(const std::string& dump) {
    const std::string record = ObjectIn(dump, "gameOverCanvas/finalScore");
    const std::size_t at = record.find("Score: ");
    return at == std::string::npos ? -1 : std::stoi(record.substr(at + 7));
}

// A player who taps the far side of the screen twice a second until the match is lost.
std::string TapsFor(int taps) {
    std::string script;
    for (int tap = 0; tap < taps; ++tap) script += "press 1000 200\nwait 1\nrelease 1000 200\nwait 29\n";
    return script;
}

}  // namespace

TEST_F(FighterHeadlessTest, AMatchIsPlayedLostAndRestartedAndTheBestScoreOutlivesTheProgram) {
    const std::vector<std::string> lines =
        Run("wait 5\n" + ClickScript("playButton") + "dump  # playing\n" + TapsFor(240) +
            "dump  # lost long ago\n" + ClickScript("restartButton") + "wait 2\ndump  # replayed\n" +
            ClickScript("playButton") + "wait 30\ncall Manager.CallGameOver\nwait 70\n" +
            ClickScript("exitButton") + "wait 2\n");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), R"({"frame":0,"scene":"fighter","index":0})") << "its own table";
    const std::vector<std::string> dumps = Dumps(lines);
    ASSERT_EQ(dumps.size(), 4u) << "three dumps and the final one";

    EXPECT_FALSE(Active(dumps[0], "startCanvas"));
    EXPECT_TRUE(Active(dumps[0], "character/fighter"));
    EXPECT_TRUE(Contains(ObjectIn(dumps[0], "scoreCanvas/currentScore"), R"("text":"0")"));

    const std::string& lost = dumps[1];
    EXPECT_TRUE(Active(lost, "gameOverCanvas")) << "a player tapping at random loses within two minutes";
    EXPECT_FALSE(Active(lost, "character"));
    EXPECT_TRUE(Contains(lost, R"("time_scale":0)"));
    const int score = FinalScore(lost);
    ASSERT_GE(score, 0);
    EXPECT_TRUE(Contains(ObjectIn(lost, "gameOverCanvas/bestScore"), "Best: " + std::to_string(score)));
    EXPECT_EQ(StoredBest(), score > 0 ? score : -1);

    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return Contains(l, R"("scene":"fighter","index":0})"); }),
        2)
        << "Restart loads build index 0, the fighter again";
    EXPECT_TRUE(Active(dumps[2], "startCanvas"));
    EXPECT_TRUE(Contains(dumps[2], R"("time_scale":1)"));
    EXPECT_TRUE(Contains(dumps[3], R"("dump":{"scene":"launcher","index":0)"))
        << "Exit leads back to the launcher";
    EXPECT_TRUE(Contains(dumps[3], R"("time_scale":1)"));

    // The program again, with the same prefs file: a match without a point shows the stored best.
    const std::vector<std::string> again =
        Dumps(Run("wait 2\ncall Manager.StartGame\nwait 2\n"
                  "call Manager.CallGameOver\nwait 70\ndump\n"));
    ASSERT_FALSE(again.empty());
    EXPECT_TRUE(Contains(ObjectIn(again.front(), "gameOverCanvas/bestScore"),
                         "Best: " + std::to_string(std::max(score, 0))));
}

// The end screen stops time; leaving by the back button (or Escape) must not stop the launcher.
TEST_F(FighterHeadlessTest, LeavingTheFrozenEndScreenByTheBackButtonOrEscapeLeavesTimeRunning) {
    for (const std::string& leave :
         {ClickScript("backButton"), std::string("key Escape down\nwait 1\nkey Escape up\nwait 1\n")}) {
        const std::vector<std::string> dumps =
            Dumps(Run("wait 2\ncall Manager.StartGame\nwait 10\ncall Manager.CallGameOver\nwait 70\ndump\n" +
                      leave + "wait 2\n"));
        ASSERT_EQ(dumps.size(), 2u);
        EXPECT_TRUE(Contains(dumps[0], R"("time_scale":0)")) << "the end screen stops time";
        EXPECT_TRUE(Contains(dumps[1], R"("dump":{"scene":"launcher","index":0)")) << leave;
        EXPECT_TRUE(Contains(dumps[1], R"("time_scale":1)")) << leave;
    }
}
