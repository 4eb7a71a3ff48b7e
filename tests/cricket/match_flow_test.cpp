/*
 * Plays the cricket scene from menu to game-over panel and checks what is shown, when balls are
 * released, how bat, camera and rate popup react, and what a restart leaves behind. A test builds
 * its own CricketWorld, runs one frame so that the scene has opened, and then starts play through
 * the manager or the play control. StateOf and ExpectState reduce the scene to four flags, while
 * PlayUntouchedMatch carries a world to the end of its match and reports the releases. Release
 * times are in scaled time, which slows at a release, so frames cannot simply be converted to
 * seconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cricket_world.h"

namespace {

// In scaled seconds from the scene's opening: release i, counted from 0, is due at 2 + 3i, so the
// six balls fall at 2, 5, 8, 11, 14 and 17.
constexpr double kFirstTick = 2.0;
constexpr double kTickPeriod = 3.0;

// The tests fill this by position, so the order of the fields matters: {false, false, true, true}
// means both panels hidden and both players in the game.
struct MatchState {
    bool menu;
    bool over;
    bool batsmanPlaying;
    bool bowlerPlaying;
};

MatchState StateOf(CricketWorld& world) {
    return {world.Shown("gameMenu"), world.Shown("gameOver"), world.batsman().isGameStarted,
            world.bowler().isGameStarted};
}

// Uses EXPECT throughout, so one call reports all the flags that differ. A failure points into
// this helper, and `when` tells which call it came from.
void ExpectState(CricketWorld& world, MatchState expected, const std::string& when) {
    const MatchState state = StateOf(world);
    EXPECT_EQ(state.menu, expected.menu) << when << ": menu";
    EXPECT_EQ(state.over, expected.over) << when << ": game-over panel";
    EXPECT_EQ(state.batsmanPlaying, expected.batsmanPlaying) << when << ": batsman";
    EXPECT_EQ(state.bowlerPlaying, expected.bowlerPlaying) << when << ": bowler";
}

// Plays a whole match without touching the screen; returns the scaled time of each release.
std::vector<double> PlayUntouchedMatch(CricketWorld& world) {
    std::vector<double> releases;
    // The limit of 60 scaled seconds ends the loop if the panel does not show. A normal match
    // needs 2 + 5 * 3 + 1 = 18.
    while (!world.Shown("gameOver") && world.time().time < 60.0) {
        // The count is compared across a single frame, so the time stored is that of the frame in
        // which the release was seen. Balls bowled before the call are not in the result.
        const int before = world.bowler().BallThrowCount;
        world.Frames(1);
        if (world.bowler().BallThrowCount != before) releases.push_back(world.time().time);
    }
    return releases;
}

}  // namespace

TEST(MatchFlow, OpensOnTheMenuAndPlayStartsTheMatchWithTheMrecHidden) {
    CricketWorld world;
    world.Frames(1);
    ExpectState(world, {true, false, false, false}, "opened");
    EXPECT_FALSE(world.Object("Anim").GetComponent<engine::Animator>()->GetBool("playGame"));

    world.manager().PlayGame();
    ExpectState(world, {false, false, true, true}, "after PlayGame");
    EXPECT_TRUE(world.Object("Anim").GetComponent<engine::Animator>()->GetBool("playGame"));
    const auto& calls = world.Object("AdMediation").GetComponent<platform::AdMediation>()->Calls();
    // The call may stand anywhere in the record, so other ad calls before or after it do not
    // matter.
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const platform::AdCall& call) {
        return call.operation == "HideMRec";
    })) << "the MREC is hidden when play begins";
}

TEST(MatchFlow, ThePlayControlStartsTheMatch) {
    CricketWorld world;
    world.Frames(1);
    world.Click("playButton");
    ExpectState(world, {false, false, true, true}, "after the click");
    EXPECT_FALSE(world.Swinging()) << "the press on the control came before play began";
}

// The schedule runs from the scene's opening, so play waits for the bowler's next tick.
TEST(MatchFlow, TheFirstDeliveryComesAtTheBowlersNextTickAfterPlay) {
    struct Case {
        double playAt;
        double firstRelease;
    };
    // Play at 0 or 1.5 still catches the tick at 2. Play at 2.5 has missed it and waits for 5, and
    // so does play at 4.9, just ahead of that tick: the wait is not counted from PlayGame.
    for (const Case& c : std::vector<Case>{{0.0, kFirstTick},
                                           {1.5, kFirstTick},
                                           {kFirstTick + 0.5, kFirstTick + kTickPeriod},
                                           {4.9, kFirstTick + kTickPeriod}}) {
        CricketWorld world;
        world.Frames(1);
        world.RunUntilScaledTime(c.playAt);
        EXPECT_EQ(world.bowler().BallThrowCount, 0) << "nothing is bowled in the menu";
        world.manager().PlayGame();
        ASSERT_GT(world.RunUntilRelease(), 0) << "play at " << c.playAt;
        EXPECT_GE(world.time().time, c.firstRelease) << "play at " << c.playAt;
        // A release shows only at a frame's end, so the window opens at the tick itself and is two
        // frames wide.
        EXPECT_LT(world.time().time, c.firstRelease + 2 * CricketWorld::kFrame) << "play at " << c.playAt;
        EXPECT_NE(world.LiveBall(), nullptr);
    }
}

TEST(MatchFlow, SixBallsAreBowledAndTheMatchEndsWhenTheSixthWaitIsOver) {
    CricketWorld world;
    world.Frames(1);
    world.manager().PlayGame();
    const std::vector<double> releases = PlayUntouchedMatch(world);

    // An assertion, because releases.back() below needs at least one element.
    ASSERT_EQ(releases.size(), 6u);
    for (std::size_t i = 0; i < releases.size(); ++i) {
        EXPECT_NEAR(releases[i], kFirstTick + kTickPeriod * static_cast<double>(i), 2 * CricketWorld::kFrame)
            << "release " << i + 1;
    }
    EXPECT_EQ(world.bowler().BallThrowCount, 6);
    // PlayUntouchedMatch stops in the frame that shows the panel, so the time now is the end of
    // the match: with the last release at 17 it lies from 18 to just under one frame later.
    EXPECT_GE(world.time().time, releases.back() + 1.0) << "not before the sixth delivery's 1 s wait";
    EXPECT_LT(world.time().time, releases.back() + 1.0 + CricketWorld::kFrame);
    ExpectState(world, {false, true, false, false}, "after the sixth wait");

    // Twelve more scaled seconds cover four ticks, in which a schedule still running would have
    // bowled.
    world.RunUntilScaledTime(world.time().time + 4 * kTickPeriod);
    EXPECT_EQ(world.bowler().BallThrowCount, 6) << "no seventh ball";
    EXPECT_EQ(world.LiveBall(), nullptr);
    ExpectState(world, {false, true, false, false}, "long after the match");
}

TEST(MatchFlow, PlayingTwiceDoesNotRestartTheCount) {
    CricketWorld world;
    world.Frames(1);
    world.manager().PlayGame();
    world.RunUntilRelease();
    world.RunUntilRelease();
    // Called in mid-match, with two balls gone, it must leave both the count and the players'
    // flags as they are.
    world.manager().PlayGame();
    EXPECT_EQ(world.bowler().BallThrowCount, 2);
    ExpectState(world, {false, false, true, true}, "after the second PlayGame");
    // The helper lists just the releases made from here on, so 2 + 4 = 6.
    EXPECT_EQ(PlayUntouchedMatch(world).size(), 4u) << "four more make the six";
}

// "playGame" moves the camera from the overview behind the batsman.
TEST(MatchFlow, PlayMovesTheCameraBehindTheBatsman) {
    CricketWorld world;
    world.Frames(1);
    const engine::GameObject& camera = world.Object("Main Camera");
    EXPECT_GT(camera.position().y, 5.0f) << "the menu shows the ground from above";
    world.manager().PlayGame();
    // The camera is moved by the animation and not by PlayGame itself, so it needs frames to
    // arrive before its place is checked.
    world.Frames(120);
    EXPECT_LT(camera.position().z, world.Object("Player").position().z);
    EXPECT_LT(camera.position().y, 3.0f);
    EXPECT_NEAR(camera.position().x, world.Object("Player").position().x, 1e-3f);
}

// Seconds of scaled time until the swing under way ends.
double SwingLeft(CricketWorld& world) {
    // Gives up after 2 scaled seconds. A swing that does not end then yields about 2, which the
    // callers' expected half second or less rejects; with no swing under way the result is 0.
    const double from = world.time().time;
    while (world.Swinging() && world.time().time < from + 2.0) world.Frames(1);
    return world.time().time - from;
}

TEST(Batsman, APressSwingsForHalfASecondAndPressesDuringTheSwingAreIgnored) {
    CricketWorld world;
    world.Frames(1);
    world.manager().PlayGame();
    world.Tap();
    ASSERT_TRUE(world.Swinging());
    world.Frames(10);
    world.Tap();  // ignored: it neither ends nor lengthens this swing, nor cuts the next one short
    // Ten frames between the presses and one for the second press have used up 11 frames of the
    // half second. Had the second press started the swing again, almost the full 0.5 would be
    // left.
    EXPECT_NEAR(SwingLeft(world), 0.5 - 11 * CricketWorld::kFrame, 1.5 * CricketWorld::kFrame);
    world.Tap();
    EXPECT_TRUE(world.Swinging()) << "the next press after the swing swings again";
    EXPECT_NEAR(SwingLeft(world), 0.5 - CricketWorld::kFrame, 1.5 * CricketWorld::kFrame);
}

TEST(Batsman, PressesWhileTheMatchIsNotOnDoNotSwing) {
    struct Case {
        const char* when;
        bool playFirst;
        bool finishMatch;
    };
    for (const Case& c : std::vector<Case>{{"in the menu", false, false}, {"after the match", true, true}}) {
        CricketWorld world;
        world.Frames(1);
        if (c.playFirst) world.manager().PlayGame();
        if (c.finishMatch) PlayUntouchedMatch(world);
        // Taken after the match state is reached and before the tap, so whatever the match did to
        // the bat is not counted as a swing.
        const engine::Vector3 rest = world.Object("batBlade").position();
        world.Tap();
        EXPECT_FALSE(world.Swinging()) << c.when;
        // A second look 20 frames later catches a swing that starts late, and the blade's position
        // one that moves the bat without setting the flag.
        world.Frames(20);
        EXPECT_FALSE(world.Swinging()) << c.when;
        EXPECT_LT(engine::Vector3::Distance(world.Object("batBlade").position(), rest), 1e-4f)
            << c.when << ": the bat stays at rest";
    }
}

// The popup declines the first request of a run and calls back in the next frame; the panel shows
// either way, and the callback only logs.
TEST(GameOver, TheRatePopupIsAskedAndItsCloseIsLogged) {
    CricketWorld world;
    world.Frames(1);
    world.manager().PlayGame();
    PlayUntouchedMatch(world);
    EXPECT_FALSE(world.scene().FindObjectOfType<platform::RatePopup>()->Showing());
    world.Frames(1);
    EXPECT_EQ(std::count(world.log.begin(), world.log.end(), "Popup Closed -> Resume Game"), 1);
}

TEST(GameOver, AShownRatePopupLogsWhenThePlayerClosesIt) {
    CricketWorld world;
    // Set before the match, so that the request at its end is shown and not declined.
    world.scene().FindObjectOfType<platform::RatePopup>()->requestsToSkip = 0;
    world.Frames(1);
    world.manager().PlayGame();
    PlayUntouchedMatch(world);
    platform::RatePopup& popup = *world.scene().FindObjectOfType<platform::RatePopup>();
    ASSERT_TRUE(popup.Showing());
    EXPECT_TRUE(world.Shown("gameOver"));
    // While the popup stays open nothing is logged; the line appears with Later() itself, with no
    // frame run in between.
    world.Frames(30);
    EXPECT_TRUE(world.log.empty());
    popup.Later();
    EXPECT_EQ(world.log, std::vector<std::string>{"Popup Closed -> Resume Game"});
}

TEST(GameOver, TheRestartControlLoadsBuildIndexOneTheCricketSceneAfresh) {
    CricketWorld world;
    world.Frames(1);
    world.manager().PlayGame();
    PlayUntouchedMatch(world);
    world.Click("restartButton");
    EXPECT_EQ(world.scene().name(), "cricket");
    EXPECT_EQ(world.scene().buildIndex(), 1);
    // Gives the loaded scene its opening frame, as the tests do for a new world, before its state
    // is read.
    world.Frames(1);
    ExpectState(world, {true, false, false, false}, "reloaded");
    EXPECT_EQ(world.bowler().BallThrowCount, 0);
    // The step of 0.001 is 0.05 * 0.02, set by the slow motion at a release. It belongs to the
    // engine's time and not to the scene, so loading does not put it back.
    EXPECT_FLOAT_EQ(world.time().fixedDeltaTime, 0.001f) << "the finer physics step outlives the scene";
}
