/*
 * Plays scripted matches through the headless runner and judges them by the text of the trace
 * alone. The fixture registers the scene and returns the trace's lines; the helpers pick out the
 * dumps and find object states and positions in them by string search, so they depend on the order
 * in which a dump writes its keys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/vector3.h"
#include "cricket/scene.h"
#include "engine/core/scene_registry.h"
#include "platform/rate_popup.h"
#include "tests/headless_run.h"

namespace {

// Plays the cricket scene through the headless runner at 60 frames per second.
class CricketHeadlessTest : public ::testing::Test {
protected:
    // The rate popup behaves differently at the first and second match of a run, so each test
    // starts a run of its own.
    void SetUp() override {
        cricket::Register(registry);
        platform::RatePopup::StartNewRun();
    }

    // The trace's lines.
    std::vector<std::string> Run(const std::string& script) {
        // Preferences go to the test's own directory, which keeps them apart from those of other
        // runs.
        const headless_run::Trace trace = headless_run::Run(
            registry, {"--scene", "cricket", "--prefs", (dir / "prefs").string()}, script, dir);
        EXPECT_EQ(trace.status, 0) << trace.errors;
        return trace.lines;
    }

    headless_run::TestDirectory dir{"cricket_headless"};
    engine::SceneRegistry registry;
};

using headless_run::Contains;

std::vector<std::string> Dumps(const std::vector<std::string>& lines) {
    return headless_run::Matching(lines, R"("dump":)");
}

// The positions of the entries of a dump that carry this text (world texts among them).
std::vector<engine::Vector3> PositionsOfText(const std::string& dump, const std::string& text) {
    // From each match of the text, searches back to the start of its entry and then forward to a
    // position. That position counts only if it lies before the text; otherwise it belongs to a
    // later entry or was not found. The closing quote in the key keeps "4" from matching "40", and
    // 12 is the length of the position key with its bracket.
    std::vector<engine::Vector3> found;
    const std::string key = R"("text":")" + text + R"(")";
    for (std::size_t at = dump.find(key); at != std::string::npos; at = dump.find(key, at + 1)) {
        const std::size_t entry = dump.rfind(R"({"path":)", at);
        const std::size_t position = dump.find(R"("position":[)", entry);
        engine::Vector3 v;
        if (position < at && std::sscanf(dump.c_str() + position + 12, "%f,%f,%f", &v.x, &v.y, &v.z) == 3)
            found.push_back(v);
    }
    return found;
}

// A path that is not in the dump gives a default-constructed vector and no failure. The closing
// quote stops "Player" from matching "Player/batPivot".
engine::Vector3 PositionOf(const std::string& dump, const std::string& path) {
    engine::Vector3 v;
    const std::size_t entry = dump.find(R"({"path":")" + path + R"(")");
    const std::size_t position = dump.find(R"("position":[)", entry);
    if (entry != std::string::npos) std::sscanf(dump.c_str() + position + 12, "%f,%f,%f", &v.x, &v.y, &v.z);
    return v;
}

// Active("gameOver", true) gives {"path":"gameOver","active":true, so the path must match in full
// and the active flag must follow it directly.
std::string Active(const std::string& path, bool active) {
    return std::string(R"({"path":")") + path + R"(","active":)" + (active ? "true" : "false");
}

}  // namespace

// The first ball is released in frame 120, at 2 s; the script swings 78 frames later, 8 frames
// before the ball would reach the batsman, and then lets the match run out.
TEST_F(CricketHeadlessTest, AMatchPlaysOutToTheGameOverPanelAndRestartReplaysTheCricket) {
    // The first two waits run 1 + 196 = 197 frames, so the press is taken in frame 198, which is
    // 120 + 78.
    const std::vector<std::string> lines =
        Run("wait 1\n"
            "call gameManager.PlayGame\n"
            "wait 196\n"
            "press 200 300\n"
            "wait 1\n"
            "release 200 300\n"
            "wait 20\n"
            "dump  # just after the bat met the ball\n"
            "wait 40s\n"
            "dump  # the match is over\n"
            "call gameManager.restartGame\n"
            "wait 2\n");
    for (const std::string& line : lines) EXPECT_FALSE(Contains(line, R"("level":"error")")) << line;
    // Both front() and the search from begin() + 1 below need at least one line.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), R"({"frame":0,"scene":"cricket","index":1})");

    const std::vector<std::string> dumps = Dumps(lines);
    // The script asks for two dumps; the third comes after its last command and shows the scene
    // two frames after the restart.
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_TRUE(Contains(dumps[0], Active("gameMenu", false)));
    EXPECT_TRUE(Contains(dumps[0], R"({"path":"batHitEffect")")) << "the swing met the ball";
    EXPECT_TRUE(Contains(dumps[0], R"("physics_period":0.001)"));

    EXPECT_TRUE(Contains(dumps[1], Active("gameOver", true))) << dumps[1];
    EXPECT_TRUE(Contains(dumps[1], Active("gameMenu", false)));
    EXPECT_TRUE(Contains(dumps[1], R"("time_scale":1,"physics_period":0.001)")) << "recovered, the step kept";

    // Starts at the second line because the first, from frame 0, contains the same text and would
    // pass for the reload.
    const auto reload = std::find_if(lines.begin() + 1, lines.end(), [](const std::string& line) {
        return Contains(line, R"("scene":"cricket","index":1})");
    });
    ASSERT_NE(reload, lines.end()) << "restart loads build index 1";
    EXPECT_TRUE(Contains(dumps[2], Active("gameMenu", true))) << "a fresh match";
    EXPECT_TRUE(Contains(dumps[2], Active("gameOver", false)));
    // Looks for the message alone, without requiring that the popup was shown: this is the first
    // match of the run, when it declines to show.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return Contains(line, R"("message":"Popup Closed -> Resume Game")");
    }));
}

// A smash as a player sees it: "SMASH" rises at the bat, then the camera follows the ball and the
// boundary's "4" rises a few metres in front of it, far out in the field.
TEST_F(CricketHeadlessTest, TheTraceShowsTheSmashAndItsFourWhereThePlayerSeesThem) {
    const std::vector<std::string> lines =
        Run("wait 1\n"
            "call gameManager.PlayGame\n"
            "wait 196\n"
            "press 200 300\n"
            "wait 1\n"
            "release 200 300\n"
            "wait 10\n"
            "dump  # the ball has just left the bat\n"
            "wait 80\n"
            "dump  # it has crossed the boundary\n");
    // The third dump, from the end of the run, is counted but not read.
    const std::vector<std::string> dumps = Dumps(lines);
    ASSERT_EQ(dumps.size(), 3u);
    const std::vector<engine::Vector3> smash = PositionsOfText(dumps[0], "SMASH");
    ASSERT_EQ(smash.size(), 1u) << dumps[0];
    EXPECT_LT(engine::Vector3::Distance(smash[0], PositionOf(dumps[0], "Player/batPivot/bat")), 2.0f);

    const std::vector<engine::Vector3> four = PositionsOfText(dumps[1], "4");
    ASSERT_EQ(four.size(), 1u) << dumps[1];
    const engine::Vector3 pitchCentre{0, 0, 9};
    // The boundary is a square, so the larger of the two offsets decides. A text at x 28, z 12 has
    // offsets 28 and 3 and passes; one at x 20, z 29 has 20 and 20 and fails, although it is about
    // 28.3 from the centre in a straight line.
    EXPECT_GT(std::max(std::abs(four[0].x - pitchCentre.x), std::abs(four[0].z - pitchCentre.z)), 27.0f)
        << "at the boundary";
    EXPECT_LT(engine::Vector3::Distance(four[0], PositionOf(dumps[1], "Anim/Main Camera")), 10.0f)
        << "the camera has followed the ball there";
}
