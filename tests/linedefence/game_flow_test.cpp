/*
 * Plays whole games in a World and checks what happens around the drawing: enemies arriving and
 * being removed, the countdown, the score and high score, the end and the restart. Removing a
 * still enemy adds a point and sets two static reward flags, one for lines and one for time, which
 * are consumed by the next step of their owners; tests therefore run one more frame before they
 * look at rewards. A step lasts 0.02 s and the expected times are counted in steps. An end can
 * come from too many enemies, from the clock or from a direct call of GameOver, and its reason is
 * read from the text on screen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/components/particle_system.h"
#include "engine/core/prefs.h"
#include "engine/physics/rigidbody2d.h"
#include "line_world.h"

namespace {

using ld_test::Setup;
using ld_test::World;
using linedefence::Creator;
using linedefence::TimeLimited;
using testing::ElementsAre;

constexpr const char* kTooManyEnemies = "MaxEnemysAllowed!";
constexpr const char* kTimeOver = "The time is over!";

// Tells a moving enemy from a still one, as kMoving or kStill. The enemy must be alive and have a
// SpriteRenderer.
engine::Color ColorOf(const engine::GameObject& enemy) {
    return enemy.GetComponent<engine::SpriteRenderer>()->color;
}

// Searches inactive objects too, since the end panel can be hidden during play. It starts at y =
// -300 and slides towards 0, so y / -300 is the share of the way still to go.
float PanelY(World& world) {
    return world.scene().FindIncludingInactive("panel")->GetComponent<engine::Widget>()->position.y;
}

}  // namespace

TEST(GameFlow, TheFirstEnemiesStartOnTopOfEachOtherAtTheOrigin) {
    World world({.numberOfInitialEnemys = 5});
    world.Frames(1);
    ASSERT_EQ(world.Enemies().size(), 5u);
    for (const auto* enemy : world.Enemies()) EXPECT_EQ(enemy->gameObject().position(), engine::Vector3{});
    EXPECT_EQ(world.manager().enemyCount, 5);
    EXPECT_FALSE(world.manager().isGameOver) << "five are allowed";
    EXPECT_TRUE(world.Shown("gameplayCanvas"));
    EXPECT_FALSE(world.Shown("gameOverCanvas"));
}

// One more than the five allowed: initial enemies count towards the limit just like those that
// arrive later.
TEST(GameFlow, SixInitialEnemiesEndTheGameInTheFirstStep) {
    World world({.numberOfInitialEnemys = 6});
    world.Frames(1);
    EXPECT_TRUE(world.manager().isGameOver);
    EXPECT_EQ(world.Text("gameOverText").text, kTooManyEnemies);
    EXPECT_FALSE(world.Shown("gameplayCanvas"));
    EXPECT_TRUE(world.Shown("gameOverCanvas"));
}

TEST(GameFlow, TheSixthLivingEnemyEndsTheGameInTheStepItArrives) {
    World world({.numberOfInitialEnemys = 3, .timeToInstantiateEachEnemy = 0.1f});
    int count = world.manager().enemyCount;
    // Checked after each frame, so an end one enemy too early or a step too late fails. Three
    // arrivals at 0.1 s need about 15 frames; the bound of 100 only keeps a broken spawner from
    // looping forever.
    for (int frame = 0; frame < 100 && count < 6; ++frame) {
        world.Frames(1);
        count = world.manager().enemyCount;
        EXPECT_EQ(world.manager().isGameOver, count > 5) << "at " << count << " enemies";
    }
    EXPECT_EQ(count, 6);
}

// Enemies keep arriving after the end, from x in [-2.5, 2.5] and at whole heights from -3 to 4.
TEST(GameFlow, AddedEnemiesArriveInsideTheSpawnAreaFromEveryTemplate) {
    // The interval is shorter than a step, which still adds just one enemy, so 400 frames give
    // 400. The long time to destroy keeps the still ones from being removed and upsetting the
    // count.
    World world({.timeToInstantiateEachEnemy = 0.01f, .enemyTimeToDestroy = 1000.0f});
    world.Frames(400);
    std::set<std::string> kinds;
    std::set<int> heights;
    for (const auto* enemy : world.Enemies()) {
        const engine::Vector3 at = enemy->gameObject().position();
        EXPECT_GE(at.x, -2.5f);
        EXPECT_LE(at.x, 2.5f);
        EXPECT_EQ(at.y, std::round(at.y));
        heights.insert(static_cast<int>(at.y));
        // A clone carries its template's name, so the names show which templates were used.
        kinds.insert(enemy->gameObject().name());
    }
    EXPECT_EQ(world.Enemies().size(), 400u) << "one every step";
    EXPECT_EQ(world.manager().enemyCount, 400);
    EXPECT_THAT(heights, ElementsAre(-3, -2, -1, 0, 1, 2, 3, 4));
    EXPECT_THAT(kinds, ElementsAre("enemy0", "enemy1", "enemy2", "enemy3"));
    EXPECT_TRUE(world.manager().isGameOver);
}

// The enemy turns to its still colour after 1.5 s, so one that is removed after 1 s never shows
// it.
struct StillCase {
    float timeToDestroy;
    bool showsStillColour;
};

class StillEnemy : public testing::TestWithParam<StillCase> {};

// Still from the start, the enemy turns to its second colour after 1.5 s and is removed once it
// has stood still for longer than its time: a point, both rewards, a log line, and its burst.
TEST_P(StillEnemy, IsRemovedAfterItsTimeWithAPointBothRewardsAndABurst) {
    const StillCase c = GetParam();
    World world({.maxTime = 100.0f, .timeReward = 5.0f, .enemyTimeToDestroy = c.timeToDestroy});
    world.Frames(1);
    // AddEnemy does not raise the manager's count, but a removal lowers it, so the count is set by
    // hand to end at 0.
    world.manager().enemyCount = 1;
    const engine::Ref<engine::GameObject> enemy(world.AddEnemy({1.5f, -2.0f}));
    int firstStillStep = 0;
    int steps = 0;
    while (enemy && steps < 1000) {
        world.Frames(1);
        ++steps;
        // The Ref is tested again because the frame just run may have removed the enemy, and its
        // colour can no longer be read then.
        if (enemy && firstStillStep == 0 && ColorOf(*enemy) == ld_test::kStill) firstStillStep = steps;
    }
    // The time has to be exceeded, not just reached, hence the extra step: 2 s / 0.02 s + 1 = 101,
    // and 51 for 1 s. The tolerance of one step absorbs the rounding of summed floats.
    const int stepsToRemoval = static_cast<int>(std::lround(c.timeToDestroy / ld_test::kStep)) + 1;
    EXPECT_NEAR(steps, stepsToRemoval, 1) << "once still for longer than its time";
    if (c.showsStillColour) {
        EXPECT_NEAR(firstStillStep, 76, 1) << "once still for longer than 1.5 s";
    } else {
        EXPECT_EQ(firstStillStep, 0) << "removed before it turns";
    }
    EXPECT_EQ(world.Text("showScore").text, "1");
    EXPECT_EQ(world.manager().enemyCount, 0);
    EXPECT_THAT(world.log, ElementsAre("0")) << "the new count";

    const auto bursts = world.scene().FindObjectsOfType<engine::ParticleSystem>();
    ASSERT_EQ(bursts.size(), 1u) << "the enemy's own clone stays";
    EXPECT_EQ(bursts[0]->gameObject().position(), (engine::Vector3{1.5f, -2.0f, 0.0f}));
    EXPECT_TRUE(bursts[0]->IsPlaying());

    // The rewards set by the removal are consumed in this frame, not in the one that removed the
    // enemy.
    world.Frames(1);
    EXPECT_EQ(world.creator().maxPoints, 300) << "a line reward";
    // For 2 s and 101 steps: 100 - 0.02 * 102 + 5 = 102.96, displayed as 103.
    const float timeLeft = 100.0f - ld_test::kStep * static_cast<float>(steps + 1) + 5.0f;
    EXPECT_EQ(world.Text("showTime").text, std::to_string(std::lround(timeLeft))) << "a time reward";
    EXPECT_EQ(world.Text("rewardText").text, " +5");
    EXPECT_TRUE(world.Shown("rewardText"));
}

INSTANTIATE_TEST_SUITE_P(TimeToDestroy, StillEnemy,
                         testing::Values(StillCase{2.0f, true}, StillCase{1.0f, false}),
                         [](const auto& info) {
                             return info.param.showsStillColour ? "After2s" : "After1s";
                         });

TEST(GameFlow, ASingleFasterStepStartsTheStillnessCountAgain) {
    World world({.enemyTimeToDestroy = 2.0f});
    engine::GameObject& enemy = world.AddEnemy({0, 0});
    const engine::Ref<engine::GameObject> alive(enemy);
    world.Frames(80);  // 1.6 s still
    EXPECT_EQ(ColorOf(enemy), ld_test::kStill);
    auto& body = *enemy.GetComponent<engine::Rigidbody2D>();
    // Just above the speed of 0.05 that still counts as still. Without a fresh count the 1.6 s
    // already stood would lead to removal about 21 steps later, well before the 99 below are over.
    body.SetVelocity({0.06f, 0});
    world.Frames(1);
    EXPECT_EQ(ColorOf(enemy), ld_test::kMoving);
    body.SetVelocity({0.0f, 0.05f});  // 0.05 counts as still
    world.Frames(99);
    ASSERT_TRUE(alive) << "1.98 s after the faster step";
    body.SetVelocity({});
    // 99 + 2 = 101 still steps, or 2.02 s, just over the limit of 2 s. The change of velocity to
    // zero does not start the count again.
    world.Frames(2);
    EXPECT_FALSE(alive);
}

// Rewards set by two removals before a consumption are one reward of each kind.
TEST(GameFlow, TwoEnemiesRemovedInOneStepGiveTwoPointsButOneRewardOfEachKind) {
    World world({.maxTime = 100.0f, .timeReward = 5.0f});
    world.Frames(1);
    world.manager().enemyCount = 2;
    world.AddEnemy({-1, 0});
    world.AddEnemy({1, 0});
    // Both enemies go in about the 101st step; the last frame is there to consume the rewards.
    world.Frames(102);
    EXPECT_TRUE(world.Enemies().empty());
    EXPECT_EQ(world.Text("showScore").text, "2");
    EXPECT_THAT(world.log, ElementsAre("1", "0"));
    EXPECT_EQ(world.creator().maxPoints, 300);
    // A second time reward would show 108, and a second line reward a budget of 500.
    EXPECT_EQ(world.Text("showTime").text, "103") << "100 s, less 2.06 s, and one reward of 5 s";
}

struct HighscoreCase {
    const char* name;
    int stored;  // -1: none
    int score;
    int storedAfter;  // -1: still none
    const char* line;
};

class Highscore : public testing::TestWithParam<HighscoreCase> {};

// An equal score writes nothing; the line shows the best of the stored value and the score.
TEST_P(Highscore, KeepsTheBestScoreInThePrefsStore) {
    const HighscoreCase c = GetParam();
    World world;
    // Stored before the first frame, as if left by an earlier game.
    if (c.stored >= 0) world.engine().prefs().SetInt("highscore", c.stored);
    world.Frames(1);
    for (int i = 0; i < c.score; ++i) world.manager().Score();
    world.manager().GameOver("over");
    EXPECT_EQ(world.engine().prefs().HasKey("highscore"), c.storedAfter >= 0);
    // The default of -1 tells a missing key from a stored 0: a first game without points must
    // leave the store without the key.
    EXPECT_EQ(world.engine().prefs().GetInt("highscore", -1), c.storedAfter);
    EXPECT_EQ(world.Text("finalScore").text, "Score: " + std::to_string(c.score));
    EXPECT_EQ(world.Text("showHighscore").text, c.line);
}

INSTANTIATE_TEST_SUITE_P(Scores, Highscore,
                         testing::Values(HighscoreCase{"NothingStoredNoPoints", -1, 0, -1, "Highscore: 0"},
                                         HighscoreCase{"FirstScore", -1, 2, 2, "Highscore: 2"},
                                         HighscoreCase{"Below", 5, 3, 5, "Highscore: 5"},
                                         HighscoreCase{"Equal", 3, 3, 3, "Highscore: 3"},
                                         HighscoreCase{"Above", 2, 4, 4, "Highscore: 4"}),
                         [](const auto& info) { return info.param.name; });

// The colour follows the exact time and the text the rounded one, so 9.99 s shows a red "10".
TEST(GameFlow, TheTimeShowsRedBelowTenSecondsAndWhiteAgainAfterAReward) {
    World world({.maxTime = 10.05f, .timeReward = 2.0f});
    world.Frames(2);
    EXPECT_EQ(world.Text("showTime").text, "10");
    EXPECT_EQ(world.Text("showTime").color, engine::Color::White()) << "10.01 s";
    world.Frames(1);
    EXPECT_EQ(world.Text("showTime").text, "10") << "9.99 s, rounded";
    EXPECT_EQ(world.Text("showTime").color, engine::Color::Red());
    TimeLimited::addTime = true;
    world.Frames(1);
    // 9.99 - 0.02 + 2 = 11.97 s: unlike the line reward, the time reward is on display in the very
    // frame that consumes it.
    EXPECT_EQ(world.Text("showTime").text, "12");
    EXPECT_EQ(world.Text("showTime").color, engine::Color::White());
    EXPECT_FALSE(TimeLimited::addTime);
    EXPECT_EQ(world.Text("rewardText").text, " +2");
    EXPECT_EQ(world.Text("rewardText").color, (engine::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}));
    world.Frames(95);
    EXPECT_TRUE(world.Shown("rewardText")) << "1.9 s after";
    world.Frames(10);
    EXPECT_FALSE(world.Shown("rewardText")) << "2.1 s after";
}

// The count stops just below 0 and the end is written again every step; a reward won after the end
// starts the count again, but the game stays over.
TEST(GameFlow, TimeRunOutEndsEveryStepAndAnotherRewardRestartsTheCountOnly) {
    World world({.maxTime = 0.1f, .timeReward = 3.0f});
    world.Frames(10);
    EXPECT_TRUE(world.manager().isGameOver);
    EXPECT_EQ(world.Text("gameOverText").text, kTimeOver);
    EXPECT_EQ(world.Text("showTime").text, "0") << "rounded, without a minus sign";
    EXPECT_EQ(world.Text("showTime").color, engine::Color::Red());
    // Stands in for another cause of the end, to see whether the timer writes its own reason over
    // it.
    world.manager().GameOver("another reason");
    world.Frames(1);
    EXPECT_EQ(world.Text("gameOverText").text, kTimeOver) << "written again in the next step";

    TimeLimited::addTime = true;
    world.Frames(1);
    // The count had stopped just below 0, so the reward of 3 s brings it to just under 3.
    EXPECT_EQ(world.Text("showTime").text, "3");
    world.Frames(30);
    EXPECT_EQ(world.Text("showTime").text, "2") << "counting down again";
    world.manager().GameOver("another reason");
    world.Frames(1);
    EXPECT_EQ(world.Text("gameOverText").text, "another reason") << "no end by time while time is left";
    EXPECT_TRUE(world.manager().isGameOver);
    // Three more seconds use up the 2.4 s or so that were left, and the timer ends the game again.
    world.Frames(150);
    EXPECT_EQ(world.Text("gameOverText").text, kTimeOver);
}

TEST(GameFlow, RestartGameLoadsBuildIndexOneWithANewGame) {
    World world({.maxPoints = 50, .maxTime = 30.0f, .timeReward = 5.0f});
    world.Frames(1);
    world.manager().Score();
    world.manager().GameOver("over");
    world.manager().RestartGame();
    // RestartGame only asks for the load, which happens within the frames that follow; the time
    // shown has lost a few hundredths of a second at most and still rounds to 30.
    world.Frames(2);
    EXPECT_THAT(world.loads, ElementsAre("field"));
    EXPECT_FALSE(world.manager().isGameOver);
    EXPECT_TRUE(world.Shown("gameplayCanvas"));
    EXPECT_FALSE(world.Shown("gameOverCanvas"));
    EXPECT_EQ(world.Text("showScore").text, "0");
    EXPECT_EQ(world.Text("showTime").text, "30");
}

// The removal comes after the timer's step, so its time reward is still pending when the scene
// is left; it belongs to the old game.
TEST(GameFlow, ATimeRewardPendingWhenTheGameIsLeftIsNotCarriedIntoTheNext) {
    const ld_test::Setup setup{.maxTime = 30.0f, .timeReward = 5.0f, .enemyTimeToDestroy = 0.5f};
    // A dry run finds the frame of the removal instead of computing it, so float rounding cannot
    // shift it. The scope ends that world before the real one begins, since both would use the
    // same static reward flags.
    int removalFrame = 0;
    {
        World dryRun(setup);
        dryRun.Frames(1);
        const engine::Ref<engine::GameObject> enemy(dryRun.AddEnemy({0, 0}));
        while (enemy && removalFrame < 100) {
            dryRun.Frames(1);
            ++removalFrame;
        }
    }
    World world(setup);
    world.Frames(1);
    world.AddEnemy({0, 0});
    // Stops one frame short of the removal; the empty log confirms that the enemy is still there.
    world.Frames(removalFrame - 1);
    ASSERT_TRUE(world.log.empty());
    // The old scene still plays the frame in which the load takes place. The enemy is removed in
    // that frame, after the timer has run, which leaves the time reward pending.
    world.manager().RestartGame();
    world.Frames(1);
    ASSERT_THAT(world.loads, ElementsAre("field"));
    // The count was left at 0 here, so the removal logs -1.
    ASSERT_THAT(world.log, ElementsAre("-1")) << "removed in the last frame of the old game";
    world.Frames(1);
    // A reward carried over would show 35.
    EXPECT_EQ(world.Text("showTime").text, "30");
    EXPECT_FALSE(world.Shown("rewardText"));
}

// Each call of the end starts a slide that moves the panel its own share of the way every frame,
// so repeated calls speed it up; it stops within 0.1 of "UICenter", not on it.
TEST(GameFlow, ThePanelSlidesFasterWithEveryEndAndStopsNearUICenter) {
    World once;
    once.manager().GameOver("over");
    once.Frames(50);
    const float slowShare = 1.0f - PanelY(once) / -300.0f;
    // One slide covers 0.02 * 0.03 = 0.0006 of the remaining way per frame, so 50 frames leave
    // 0.9994^50, about 0.970, and cover some 3 percent.
    EXPECT_NEAR(slowShare, 1.0f - std::pow(1.0f - ld_test::kStep * 0.03f, 50.0f), 1e-3f);

    World repeated;
    for (int frame = 0; frame < 50; ++frame) {
        repeated.manager().GameOver("over");
        repeated.Frames(1);
    }
    // With a new slide each frame, about 1 + 2 + ... + 50 = 1275 moves are made instead of 50,
    // which covers roughly half the way; five times is a cautious bound.
    EXPECT_GT(1.0f - PanelY(repeated) / -300.0f, 5 * slowShare);

    // Coming from 300 to within 0.1 takes about 13,300 moves, reached after some 163 frames of
    // repeated calls, so 450 in all are ample.
    for (int frame = 0; frame < 400; ++frame) {
        repeated.manager().GameOver("over");
        repeated.Frames(1);
    }
    const float arrived = PanelY(repeated);
    EXPECT_LE(std::abs(arrived), 0.1f);
    EXPECT_NE(arrived, 0.0f);
    repeated.manager().GameOver("over");
    repeated.Frames(20);
    EXPECT_EQ(PanelY(repeated), arrived) << "a slide that starts within 0.1 ends at once";
}
