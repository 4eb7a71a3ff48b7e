/*
 * Drives the quiz with text scripts given to the headless runner and judges it by the scene
 * records and prefs in the trace it returns. A script is built from answers and button positions
 * read off a second copy of the scene that the fixture keeps in the test's own process. Both runs
 * of the test name the same prefs file, so what the first run stores is what the second one
 * resumes from.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "quiz_world.h"
#include "tests/headless_run.h"

namespace {

// Plays the quiz scene through the headless runner on its default 1280x720 screen, with the prefs
// store in a file of a temporary directory that outlives each run.
class QuizHeadlessTest : public ::testing::Test {
protected:
    headless_run::TestDirectory dir{"quiz_headless"};
    engine::SceneRegistry registry;
    QuizWorld layout;  // the same scene, to learn its questions and where its buttons are

    void SetUp() override {
        quiz::Register(registry);
        layout.Start(1280, 720);
    }

    std::filesystem::path PrefsFile() const { return dir / "prefs"; }
    // Takes the 0-based level, so Answer(3) belongs to the screen titled "Level 4"; an index past
    // the last question throws.
    std::string Answer(int level) { return std::to_string(layout.game().questions.at(level).answer); }

    // The dump lines of the run's trace.
    std::vector<std::string> Run(const std::string& script) {
        const headless_run::Trace trace =
            headless_run::Run(registry, {"--scene", "quiz", "--prefs", PrefsFile().string()}, script, dir);
        EXPECT_EQ(trace.status, 0) << trace.errors;
        std::vector<std::string> dumps;
        for (const std::string& line : trace.lines) {
            EXPECT_EQ(line.find(R"("level":"error")"), std::string::npos) << line;
            if (line.find(R"("dump":)") != std::string::npos) dumps.push_back(line);
        }
        return dumps;
    }

    // Presses and releases the pointer on a control's centre, at its place on a 1280x720 screen.
    std::string ClickScript(const std::string& control) {
        const engine::Vector2 centre = layout.CentreOf(control);
        // Coordinates are cut to whole pixels, which stays well inside a button because the point
        // is its centre.
        const std::string at =
            std::to_string(static_cast<int>(centre.x)) + " " + std::to_string(static_cast<int>(centre.y));
        return "press " + at + "\nwait 1\nrelease " + at + "\nwait 1\n";
    }
};

// The trace's record of one scene object, e.g. {"path":"gameCanvas/levelText","active":true,...}.
std::string ObjectIn(const std::string& dump, const std::string& path) {
    // The comma after the closing quote makes the path match in full: "gameCanvas" does not find
    // "gameCanvas/levelText". The record is cut at the first '}', so this works for records with
    // no nested braces. An absent path gives an empty string, in which no expected text is found.
    const std::size_t start = dump.find(R"({"path":")" + path + R"(",)");
    if (start == std::string::npos) return "";
    return dump.substr(start, dump.find('}', start) - start + 1);
}

using headless_run::Contains;

}  // namespace

TEST_F(QuizHeadlessTest, ThreeLevelsPlayedAreResumedInTheNextRun) {
    std::string first = "call UI.Play\nwait 1\n";
    for (int level = 0; level < 3; ++level) {
        // One call per digit, as the pad would send them: an answer of 12 becomes NumInput 1, then
        // NumInput 2. The dump comes before NextLevel so that it catches the success screen.
        for (char digit : Answer(level)) first += std::string("call Game.NumInput ") + digit + "\n";
        first += "call Game.CheckAnswer\nwait 1\ndump\ncall Game.NextLevel\nwait 1\n";
    }
    const std::vector<std::string> played = Run(first);
    ASSERT_EQ(played.size(), 4u) << "three dumps and the final one";
    for (int level = 0; level < 3; ++level) {
        EXPECT_TRUE(Contains(ObjectIn(played[level], "rightCanvas"), R"("active":true)"))
            << "level " << level;
        // The text is left without its closing quote here, so only its beginning is compared; the
        // resumed run below compares it whole.
        EXPECT_TRUE(
            Contains(ObjectIn(played[level], "gameCanvas/resultDisplay"), "\"text\":\"" + Answer(level)))
            << "level " << level;
    }
    EXPECT_TRUE(Contains(ObjectIn(played.back(), "gameCanvas/levelText"), R"("text":"Level 4")"));
    EXPECT_TRUE(Contains(played.back(), R"("prefs":{"Level":3})")) << played.back();

    // Reads the file through a store of its own, so the level must have reached the disk. The
    // default of -1 tells a missing key from a stored level.
    engine::Log log;
    engine::Prefs stored(log);
    stored.Open(PrefsFile());
    EXPECT_EQ(stored.GetInt("Level", -1), 3) << "the file holds the level to resume at";

    // Play has to come first, since the keys clicked next are on the quiz screen. This run uses
    // the pointer where the first called the methods directly.
    std::string second = "call UI.Play\nwait 1\n";
    for (char digit : Answer(3)) second += ClickScript(std::string("key") + digit);
    second += ClickScript("checkButton") + "dump\n";
    const std::vector<std::string> resumed = Run(second);
    ASSERT_FALSE(resumed.empty());
    const std::string& dump = resumed.front();
    EXPECT_TRUE(Contains(ObjectIn(dump, "gameCanvas/levelText"), R"("text":"Level 4")")) << dump;
    EXPECT_TRUE(Contains(ObjectIn(dump, "gameCanvas/questionText"),
                         "\"text\":\"" + layout.game().questions[3].questionText))
        << dump;
    EXPECT_TRUE(Contains(ObjectIn(dump, "gameCanvas/resultDisplay"), "\"text\":\"" + Answer(3) + "\""))
        << dump;
    EXPECT_TRUE(Contains(ObjectIn(dump, "rightCanvas"), R"("active":true)")) << "the clicked answer is right";
}
