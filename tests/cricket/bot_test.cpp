#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cricket/scene.h"
#include "engine/core/scene_registry.h"
#include "platform/rate_popup.h"
#include "tests/headless_run.h"

namespace {

constexpr int kFramesPerSecond = 60;

// Lets the bot play the cricket through the headless runner with --autoplay, a dump every sixth
// of a second for as long as asked.
class CricketBotTest : public ::testing::Test {
protected:
    void SetUp() override {
        cricket::Register(registry);
        platform::RatePopup::StartNewRun();
    }

    // The trace's lines; `before` runs ahead of the dumps, in the same frames.
    std::vector<std::string> Play(int seconds, const std::string& before = "") {
        const std::string script =
            before + headless_run::DumpsEvery(kDumpEvery, seconds * kFramesPerSecond / kDumpEvery);
        const headless_run::Trace trace = headless_run::Run(
            registry,
            {"--scene", "cricket", "--autoplay", "--seed", "7", "--prefs", (dir / "prefs").string()}, script,
            dir);
        EXPECT_EQ(trace.status, 0) << trace.errors;
        return trace.lines;
    }

    static constexpr int kDumpEvery = 10;
    headless_run::TestDirectory dir{"cricket_bot"};
    engine::SceneRegistry registry;
};

using headless_run::Contains;

bool IsDump(const std::string& line) { return Contains(line, R"("dump":)"); }

bool Shown(const std::string& dump, const std::string& path) {
    return Contains(dump, R"({"path":")" + path + R"(","active":true)");
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// What one match looked like, from the dumps between two loads of the scene.
struct Match {
    int smashes = 0;       // "SMASH" texts that rose
    int overAtFrame = -1;  // the first dump that shows the game-over panel
    bool popupShown = false;
    bool closedAfterShown = false;  // the popup's close was logged once it had shown
};

int FrameOf(const std::string& line) { return std::stoi(line.substr(line.find(':') + 1)); }

std::vector<Match> Matches(const std::vector<std::string>& lines) {
    std::vector<Match> matches;
    int smashesShowing = 0;
    for (const std::string& line : lines) {
        if (Contains(line, R"("scene":"cricket","index":1})")) {
            matches.emplace_back();
            smashesShowing = 0;
        }
        if (matches.empty()) continue;
        Match& match = matches.back();
        if (match.popupShown && Contains(line, R"("message":"Popup Closed -> Resume Game")"))
            match.closedAfterShown = true;
        if (!IsDump(line)) continue;
        const int smashes = Count(line, R"("text":"SMASH")");
        if (smashes > smashesShowing) match.smashes += smashes - smashesShowing;
        smashesShowing = smashes;
        if (match.overAtFrame < 0 && Shown(line, "gameOver")) match.overAtFrame = FrameOf(line);
        match.popupShown = match.popupShown || Shown(line, "RatePopup/RatePopupCanvas");
    }
    return matches;
}

}  // namespace

// Play is pressed within a second or so; six deliveries then take about 27 s of game time, most
// of it the slow motion each delivery starts.
TEST_F(CricketBotTest, TheBotSmashesAtLeastFourOfTheSixBallsWithinAMinute) {
    const std::vector<Match> matches = Matches(Play(60));
    ASSERT_FALSE(matches.empty());
    const Match& first = matches.front();
    ASSERT_GE(first.overAtFrame, 0) << "the match is over within 60 s";
    EXPECT_GE(first.smashes, 4);
    EXPECT_LE(first.smashes, 6) << "one swing a ball";
}

// The rate popup declines at the end of the first match of a run and shows at the end of the
// second: the bot closes it with "Later" and restarts. A full-screen ad that opens over the match
// is closed with its "X", and play goes on.
TEST_F(CricketBotTest, TheBotRestartsClosingTheRatePopupAndAFullScreenAdAsAPlayerWould) {
    const std::vector<std::string> lines = Play(75, "wait 150\ncall maxads.showVideoAd\n");
    std::vector<std::string> dumps;
    for (const std::string& line : lines) {
        EXPECT_FALSE(Contains(line, R"("level":"error")")) << line;
        if (IsDump(line)) dumps.push_back(line);
    }
    ASSERT_GT(dumps.size(), 12u);
    const std::string ad = "AdMediation/AdCanvas/FullScreenAd";
    EXPECT_TRUE(Shown(dumps[0], ad)) << "the video covers the screen";
    EXPECT_FALSE(Shown(dumps[12], ad)) << "closed within 2 s";

    const std::vector<Match> matches = Matches(lines);
    ASSERT_EQ(matches.size(), 3u) << "two matches played to the end, each restarted";
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_GE(matches[i].overAtFrame, 0) << "match " << i;
        EXPECT_GE(matches[i].smashes, 4) << "match " << i << ", the ad's interruption included";
    }
    EXPECT_FALSE(matches[0].popupShown);
    EXPECT_TRUE(matches[1].popupShown);
    EXPECT_TRUE(matches[1].closedAfterShown) << "closed by the player before the restart";
}
