/*
 * Plays the line drawing of the game through pointer events and single frames, and checks the
 * strokes, the budget they spend and the removal of lines. A test sets up a World, queues presses,
 * moves and releases, and lets frames run before it looks, since input takes effect only in a
 * frame. A frame lasts 0.02 s, so frame counts stand for times. While a line is being drawn a
 * frame costs one unit of the budget, whether or not the stroke gains a point. Line rewards travel
 * through the static flag Creator::isAddingLine, which a frame consumes and which outlives a
 * World.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line_world.h"

namespace {

using ld_test::Setup;
using ld_test::World;
using linedefence::Creator;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kOutOfLines = "You don't have more lines!";
const engine::Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

// Compares by distance, not equality. The type of the point is deduced from the argument, so
// callers spell out engine::Vector2 instead of a bare braced list.
MATCHER_P2(Near, point, tolerance, "") { return engine::Vector2::Distance(arg, point) <= tolerance; }

// Reads the displayed number, which lags a frame behind maxPoints when a reward comes in. With
// infinite lines the text is "infinite" and std::stoi would throw, so those tests read maxPoints
// or the text itself.
int Budget(World& world) { return std::stoi(world.Text("showPoints").text); }

}  // namespace

TEST(LineDrawing, APressAndAReleaseInOneFrameLeaveALineWithoutPointsThatStillTakesItsTurn) {
    World world({.maxObjects = 2});
    world.Press({0, 0});
    world.Release({0, 0});
    world.Frames(1);
    ASSERT_EQ(world.Lines().size(), 1u);
    linedefence::Maker& empty = *world.Lines().front();
    EXPECT_THAT(World::RendererPoints(empty), IsEmpty());
    EXPECT_EQ(World::ColliderPoints(empty), ld_test::kTemplatePoints);
    EXPECT_EQ(Budget(world), 100) << "nothing drawn, nothing spent";

    // The reference above dangles once the line is removed; a Ref turns false instead, so the
    // removal can be tested.
    const engine::Ref<linedefence::Maker> first(empty);
    world.Press({1, 1});
    world.Frames(1);
    EXPECT_FALSE(first) << "the second line counted reaches the limit of 2 and removes the first";
    EXPECT_EQ(world.Lines().size(), 1u);
}

// The cost is counted in frames, not in points: ten frames take the budget from 100 to 90 while
// the stroke keeps its single point.
TEST(LineDrawing, APointerHeldStillSpendsAUnitEveryFrameAndAddsNoPoint) {
    World world;
    world.Press({1, 1});
    world.Frames(10);
    linedefence::Maker& line = *world.Lines().front();
    EXPECT_EQ(Budget(world), 90) << "the press frame spends too";
    ASSERT_EQ(World::RendererPoints(line).size(), 1u);
    EXPECT_THAT(World::RendererPoints(line)[0], Near(engine::Vector2{1, 1}, 1e-4f));
}

// A point joins the stroke only more than 0.1 world units from the one before.
TEST(LineDrawing, AMoveOfATenthOrLessAddsNoPoint) {
    struct Case {
        float step;
        std::size_t points;
    };
    // The two middle steps lie 0.002 on either side of the threshold of 0.1, so rounding of the
    // pointer's position does not decide the result.
    for (const Case& c : {Case{0.05f, 1}, Case{0.098f, 1}, Case{0.102f, 2}, Case{0.5f, 2}}) {
        World world;
        world.Press({0, 0});
        world.Frames(1);
        world.Move({c.step, 0});
        world.Frames(1);
        EXPECT_EQ(World::RendererPoints(*world.Lines().front()).size(), c.points) << c.step;
        // Two frames with the pointer down cost two units in each case, also where the move was
        // too short to add a point.
        EXPECT_EQ(Budget(world), 98) << c.step;
    }
}

// A single point makes no segment, so the collider is left as cloned from the template; from the
// second point on it follows the renderer's points.
TEST(LineDrawing, TheColliderKeepsTheTemplatesPointsUntilTheStrokeHasTwo) {
    World world;
    world.Press({-1, 0});
    world.Frames(1);
    linedefence::Maker& line = *world.Lines().front();
    EXPECT_EQ(line.lineRenderer->positionCount(), 1);
    EXPECT_EQ(World::ColliderPoints(line), ld_test::kTemplatePoints);

    world.Move({0, 1});
    world.Frames(1);
    world.Move({1, 0});
    world.Frames(1);
    const std::vector<engine::Vector2> drawn = World::RendererPoints(line);
    EXPECT_THAT(drawn, ElementsAre(Near(engine::Vector2{-1, 0}, 1e-4f), Near(engine::Vector2{0, 1}, 1e-4f),
                                   Near(engine::Vector2{1, 0}, 1e-4f)));
    EXPECT_EQ(World::ColliderPoints(line), drawn) << "the same points, in world coordinates";
    // With the line's object at the origin, its local points and the world points are the same
    // numbers, which the comparison above relies on.
    EXPECT_EQ(line.gameObject().position(), engine::Vector3{}) << "the line stays where the template stands";
    for (const engine::Vector3& p : line.lineRenderer->positions) EXPECT_EQ(p.z, 0.0f);
}

// The parameter is Setup's infiniteLine.
class EmptyBudget : public testing::TestWithParam<bool> {};

// The end rule looks at the budget only, so it ends a game with infinite lines too.
TEST_P(EmptyBudget, EndsTheGameInTheFirstFrame) {
    World world({.maxPoints = 0, .infiniteLine = GetParam()});
    world.Frames(1);
    EXPECT_TRUE(world.manager().isGameOver);
    EXPECT_EQ(world.Text("gameOverText").text, kOutOfLines);
    EXPECT_EQ(world.Text("showPoints").text, GetParam() ? "infinite" : "0");
}

INSTANTIATE_TEST_SUITE_P(InfiniteLine, EmptyBudget, testing::Bool());

TEST(LineDrawing, InfiniteLinesSpendNothing) {
    World world({.maxPoints = 5, .infiniteLine = true});
    // Eight points from a budget of 5: if they cost anything, the game would have ended before the
    // last one.
    world.Stroke({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}});
    EXPECT_EQ(World::RendererPoints(*world.Lines().front()).size(), 8u);
    EXPECT_EQ(world.creator().maxPoints, 5);
    EXPECT_FALSE(world.manager().isGameOver);
}

// The display takes the colour the scene gave it back once a reward lifts the budget over 9.
TEST(LineDrawing, TheBudgetTurnsRedAtNineAndTakesItsOwnColourBackAfterAReward) {
    // Neither red nor white, so going back to a fixed default colour instead of the scene's own
    // would fail the test.
    const engine::Color own{0.6f, 0.9f, 1.0f, 1.0f};
    World world({.maxPoints = 12});
    world.Text("showPoints").color = own;
    world.Press({0, 0});
    // From 12, the press frame leaves 11 and the next 10, the last value in the scene's colour;
    // the third frame leaves 9, which is red.
    world.Frames(2);
    EXPECT_EQ(world.Text("showPoints").text, "10");
    EXPECT_EQ(world.Text("showPoints").color, own);
    world.Frames(1);
    EXPECT_EQ(world.Text("showPoints").text, "9");
    EXPECT_EQ(world.Text("showPoints").color, engine::Color::Red());

    // The order within the frame shows in the numbers: 9 less this frame's unit is 8, which is
    // displayed, and only then does the reward make it 208. The next frame spends one more and
    // shows 207.
    Creator::isAddingLine = true;
    world.Frames(1);
    EXPECT_EQ(world.creator().maxPoints, 208) << "this frame's unit, then the reward";
    EXPECT_EQ(world.Text("showPoints").text, "8") << "shown before the reward of the frame";
    EXPECT_EQ(world.Text("showPoints").color, engine::Color::Red());
    world.Frames(1);
    EXPECT_EQ(world.Text("showPoints").text, "207");
    EXPECT_EQ(world.Text("showPoints").color, own);
    EXPECT_TRUE(world.Shown("lineRewardText"));
    EXPECT_EQ(world.Text("lineRewardText").text, " +200");
    EXPECT_EQ(world.Text("lineRewardText").color, kYellow);
    EXPECT_FALSE(Creator::isAddingLine);
}

// The first stroke costs 2 of the 4 units and the second press 1, so the move after it spends the
// last one. The end removes both lines in that same frame, and the pointer still held down spends
// nothing more.
TEST(LineDrawing, SpendingTheLastUnitEndsTheGameAndTakesTheLines) {
    World world({.maxPoints = 4});
    world.Stroke({{0, 0}, {0, 1}});
    world.Press({2, 0});
    world.Frames(1);
    EXPECT_FALSE(world.manager().isGameOver) << "one unit left";
    world.Move({2, 1});
    world.Frames(1);
    EXPECT_TRUE(world.manager().isGameOver);
    EXPECT_EQ(world.Text("gameOverText").text, kOutOfLines);
    EXPECT_THAT(world.Lines(), IsEmpty());
    world.Move({2, 2});
    world.Frames(3);
    EXPECT_EQ(world.creator().maxPoints, 0) << "never below 0";
}

// Rewards pending at one frame are one reward; a second notice shown within 2 s of the first goes
// when the first one's 2 s are over.
TEST(LineDrawing, RewardsBetweenTwoFramesAddOneAndNoticesHideOnTheFirstOnesTime) {
    World world;
    Creator::isAddingLine = true;
    // The flag is a bool, so setting it twice before a frame is the same as setting it once: 100
    // becomes 300, not 500.
    Creator::isAddingLine = true;
    world.Frames(1);
    EXPECT_EQ(world.creator().maxPoints, 300);
    world.Frames(50);  // 1 s later
    Creator::isAddingLine = true;
    world.Frames(1);
    EXPECT_EQ(world.creator().maxPoints, 500);
    world.Frames(45);
    EXPECT_TRUE(world.Shown("lineRewardText")) << "1.94 s after the first";
    world.Frames(8);
    EXPECT_FALSE(world.Shown("lineRewardText")) << "2.1 s after the first, 1.08 s after the second";
    // The flag is static and would otherwise carry over into whichever test runs next.
    Creator::isAddingLine = false;
}

// Lines are removed by turns, one per lifetime, and a line already gone on its release still uses
// up its turn. The first turn, at 0.5 s, therefore finds nothing to remove, and the held line
// waits for the second, at about 1 s.
TEST(LineDrawing, WithDestroyImediatelyALineGoesOnReleaseAndItsTurnIsStillTaken) {
    World world({.lineLifetime = 0.5f, .destroyImediately = true});
    world.Stroke({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_THAT(world.Lines(), IsEmpty());

    world.Press({0, 2});
    world.Frames(1);
    const engine::Ref<linedefence::Maker> held(world.Lines().front());
    world.Frames(20);  // 0.42 s since the first line's release
    EXPECT_TRUE(held) << "the first line's turn comes first";
    // 51 frames, or 1.02 s, since the first release: just past two lifetimes of 0.5 s.
    world.Frames(30);
    EXPECT_FALSE(held) << "then, 0.5 s later, the line under the pointer goes";
}

// The timed removal does not wait for a release. After it the pointer is still down but has no
// line, so moves neither draw nor spend until a release and a new press.
TEST(LineDrawing, TheTimedRemovalTakesTheLineUnderThePointerAndDrawingStops) {
    World world({.lineLifetime = 0.2f});
    world.Press({0, 0});
    world.Frames(1);
    const engine::Ref<linedefence::Maker> held(world.Lines().front());
    // Twelve frames are 0.24 s, just over the lifetime of 0.2 s. Each move of 0.2 is long enough
    // to add a point, so the line is removed in the middle of active drawing.
    for (int frame = 1; frame <= 12; ++frame) {
        world.Move({0.2f * static_cast<float>(frame), 0});
        world.Frames(1);
    }
    EXPECT_FALSE(held);
    const int budget = world.creator().maxPoints;
    world.Move({0, 3});
    world.Frames(5);
    EXPECT_EQ(world.creator().maxPoints, budget) << "nothing is drawn into a removed line";
    world.Release({0, 3});
    world.Frames(1);
    world.Press({1, 3});
    world.Frames(1);
    EXPECT_EQ(world.creator().maxPoints, budget - 1) << "the next press draws a new line";
    EXPECT_EQ(world.Lines().size(), 1u);
}

// The new line counts towards the limit as soon as it is pressed: with two lines present the third
// makes 3, the oldest goes at once and two remain.
TEST(LineDrawing, WithALimitOfThreeTheThirdLineRemovesTheFirstInItsPressFrame) {
    World world({.maxObjects = 3});
    world.Stroke({{0, 0}, {1, 0}});
    world.Stroke({{0, 1}, {1, 1}});
    const std::vector<linedefence::Maker*> two = world.Lines();
    ASSERT_EQ(two.size(), 2u);
    const engine::Ref<linedefence::Maker> first(two[0]);
    const engine::Ref<linedefence::Maker> second(two[1]);
    world.Press({0, 2});
    world.Frames(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(world.Lines().size(), 2u) << "at most the limit less one after every frame";
}

// The end has to clear the lines whatever the removal by turns has done so far: with nothing taken
// yet, and with the oldest already gone.
TEST(LineDrawing, EveryLinePresentGoesAtTheEnd) {
    struct Case {
        const char* name;
        int lines;
        int framesBeforeTheEnd;  // lines last 0.5 s, so one goes by the timed removal in 30 frames
        std::size_t presentBeforeTheEnd;
    };
    for (const Case& c : {Case{"a single line", 1, 0, 1}, Case{"three lines, none taken yet", 3, 0, 3},
                          Case{"after a timed removal", 3, 30, 2}}) {
        World world({.lineLifetime = 0.5f});
        for (int i = 0; i < c.lines; ++i)
            world.Stroke({{0, static_cast<float>(i)}, {1, static_cast<float>(i)}});
        world.Frames(c.framesBeforeTheEnd);
        EXPECT_EQ(world.Lines().size(), c.presentBeforeTheEnd) << c.name;
        world.manager().GameOver("over");
        // GameOver itself leaves the lines in place; they are cleared in the frame that follows.
        world.Frames(1);
        EXPECT_THAT(world.Lines(), IsEmpty()) << c.name;
    }
}

TEST(LineDrawing, AfterTheEndPressesDrawNothingAndTheDisplayGoesOn) {
    World world;
    world.manager().GameOver("over");
    world.Frames(1);
    world.Stroke({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_THAT(world.Lines(), IsEmpty());
    EXPECT_EQ(world.LinesMade(), 0);
    Creator::isAddingLine = true;
    // Two frames, because the first displays the budget before adding the reward and only the
    // second shows 100 + 200.
    world.Frames(2);
    EXPECT_EQ(world.Text("showPoints").text, "300") << "rewards still count";
}

TEST(LineDrawing, EscapeLoadsBuildIndexOneWhilePlayingAndAfterTheEnd) {
    for (const bool ended : {false, true}) {
        World world;
        if (ended) world.manager().GameOver("over");
        // Both while playing and after the end one frame is enough: the key is read and the scene
        // is loaded by the time the frame is over.
        world.engine().input().QueueKey(engine::Key::Escape, true);
        world.Frames(1);
        EXPECT_THAT(world.loads, ElementsAre("field")) << ended;
        EXPECT_FALSE(world.manager().isGameOver) << "a new game";
    }
}

// Escape pressed while drawing: the release reaches the new game, which has no line to end.
TEST(LineDrawing, AReleaseWithoutAPressOfThisGameEndsNothing) {
    World world({.destroyImediately = true});
    world.Press({0, 0});
    world.Frames(1);
    world.engine().input().QueueKey(engine::Key::Escape, true);
    world.Frames(1);
    ASSERT_EQ(world.loads.size(), 1u);
    world.Release({0, 0});
    world.Frames(2);
    EXPECT_THAT(world.Lines(), IsEmpty());
    // The unit spent on the press belonged to the old game; the new one starts from the full 100
    // and the stray release costs nothing.
    EXPECT_EQ(world.creator().maxPoints, 100);
    EXPECT_FALSE(world.manager().isGameOver);
}

// A game holds a thousand lines; a press beyond them is ignored and the game goes on.
TEST(LineDrawing, PressesBeyondTheThousandthLineAreIgnored) {
    // The limit of 3 keeps at most two lines present, while LinesMade goes on counting the removed
    // ones up to the thousand.
    World world({.maxPoints = 5000, .maxObjects = 3});
    // Each line takes two frames, but only the press frame spends a unit, so a thousand lines take
    // the budget from 5000 to 4000.
    for (int line = 0; line < Creator::kMaxLines; ++line) {
        world.Press({0, 0});
        world.Frames(1);
        world.Release({0, 0});
        world.Frames(1);
    }
    ASSERT_EQ(world.LinesMade(), 1000);
    const int budget = world.creator().maxPoints;
    EXPECT_EQ(budget, 4000);
    for (int extra = 0; extra < 2; ++extra) {
        world.Press({1, 1});
        world.Frames(1);
        world.Move({2, 2});
        world.Frames(1);
        world.Release({2, 2});
        world.Frames(1);
    }
    EXPECT_EQ(world.LinesMade(), 1000);
    EXPECT_EQ(world.creator().maxPoints, budget) << "nothing drawn";
    EXPECT_FALSE(world.manager().isGameOver);
    world.Frames(10);
    // The ignored presses do not count towards the limit of 3 either; otherwise they would have
    // pushed out the last two lines.
    EXPECT_THAT(world.Lines(), testing::SizeIs(2)) << "the last lines stay until the timed removal";
}
