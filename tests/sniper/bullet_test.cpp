/*
 * Drives the bullet through a live physics scene and checks what it does to motion, health, score,
 * sounds and screens. A test builds a RigWorld from a tuning and often a callback that places
 * tagged zones in the bullet's way, then calls Start, fires, runs frames and reads the results.
 * Start has to come before the shot, because the bullet hangs still until the first press. A
 * default frame lasts 0.02 s and carries one physics step, so the expected numbers are counted in
 * frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/components/audio_source.h"
#include "engine/components/renderers.h"
#include "engine/physics/physics2d.h"
#include "sniper_fixtures.h"

namespace sniper_test {
namespace {

// The sound must name an existing child of the bullet that has an AudioSource, since the result is
// used without a check.
int Plays(Scene& scene, const std::string& sound) {
    return scene.FindIncludingInactive("bullet/" + sound)->GetComponent<engine::AudioSource>()->PlayCount();
}

// Frames until the bullet has passed x, at most two seconds.
void FlyPast(RigWorld& rig, float x) {
    // Running out of frames is not reported here, so a bullet that never arrives shows up only in
    // the caller's own checks.
    for (int frame = 0; frame < 100 && rig.scene().Find("bullet")->position().x < x; ++frame) rig.Frames(1);
}

TEST(BulletControl, WaitsStillUntilTheFirstPressFiresItAndLaterPressesOnlySteer) {
    RigWorld rig;
    rig.Start();
    rig.Frames(20);
    EXPECT_EQ(rig.body().bodyType(), engine::BodyType2D::Static);
    EXPECT_EQ(rig.scene().Find("bullet")->position(), Vector3());
    EXPECT_TRUE(Shown(rig.scene(), "tutorial"));
    EXPECT_EQ(Plays(rig.scene(), "sniperSound"), 0);

    rig.Fire();
    EXPECT_EQ(rig.body().bodyType(), engine::BodyType2D::Dynamic);
    EXPECT_EQ(Plays(rig.scene(), "sniperSound"), 1);
    EXPECT_FALSE(Shown(rig.scene(), "tutorial"));
    rig.Frames(10);
    EXPECT_GT(rig.scene().Find("bullet")->position().x, 0.5f) << "pushed forward";

    // The play count tells a second shot from mere steering: it has to stay at 1 through three
    // more presses.
    for (int press = 0; press < 3; ++press) rig.Fire();
    EXPECT_EQ(Plays(rig.scene(), "sniperSound"), 1) << "one shot only";
    EXPECT_EQ(rig.body().bodyType(), engine::BodyType2D::Dynamic);
}

// The upward force is added once per frame, whatever the frame's length: frames twice as frequent
// push twice as hard in each physics step.
TEST(BulletControl, AHeldPointerPushesUpByTheForceEveryFrameAndLettingGoStopsIt) {
    struct Case {
        float frameTime;
        // A step lasts 0.02 s. One 0.02 s frame per step gives 40 × 0.5 = 20 units/s; two 0.01 s
        // frames per step double that to 40.
        float upwardGainInHalfASecond;  // force 4, mass 0.1: 40 units/s² for each frame in a step
    };
    for (const Case& c : std::vector<Case>{{0.02f, 20.0f}, {0.01f, 40.0f}}) {
        SCOPED_TRACE(c.frameTime);
        RigWorld rig;
        rig.Start();
        rig.Press();
        // Counts physics time rather than frames, so both frame lengths cover the same number of
        // steps. The 1e-4 of slack keeps rounding in fixedTime from adding one step too many.
        const auto stepsFor = [&rig, &c](double seconds) {
            const double until = rig.world.time().fixedTime + seconds - 1e-4;
            while (rig.world.time().fixedTime < until) rig.world.Frames(1, c.frameTime);
        };
        stepsFor(0.04);  // the shot, and the first step, which only has the shot's frame in it
        // Measuring from here leaves the uneven first steps out of the gain.
        const float before = rig.body().velocity().y;
        stepsFor(0.5);
        EXPECT_NEAR(rig.body().velocity().y - before, c.upwardGainInHalfASecond, 1e-3f);
        rig.Release();
        stepsFor(0.04);  // the step that takes the last held frame's push
        const float released = rig.body().velocity().y;
        rig.world.Frames(10, c.frameTime);
        EXPECT_FLOAT_EQ(rig.body().velocity().y, released) << "no push once let go";
    }
}

// One row of the table: the tag of the zone the bullet crosses, then everything expected
// afterwards. The tag also becomes the test's name, so it must be unique and made of letters,
// digits or underscores.
struct Hit {
    const char* tag;
    int kills;
    int headshots;
    int score;
    float health;
    const char* killsText;
    const char* headshotsText;
    const char* scoreText;
    int bodySounds;
    int barricadeSounds;
};

// A head wears the bullet by 2, a body by 5 and a barricade by 20. A head counts as a kill as well
// as a head shot, and shares its sound with the body. The "Head" row pins down that tags are
// matched by case, and "Untagged" that other zones cost nothing.
const std::vector<Hit> kHits = {
    {"head", 1, 1, 100, 98, "Kills: 1", "Headshoots: 1", "100", 1, 0},
    {"body", 1, 0, 50, 95, "Kills: 1", "Headshoots: 0", "50", 1, 0},
    {"barricade", 0, 0, 0, 80, "Kills: 0", "Headshoots: 0", "0", 0, 1},
    {"Head", 0, 0, 0, 100, "Kills: 0", "Headshoots: 0", "0", 0, 0},
    {"Untagged", 0, 0, 0, 100, "Kills: 0", "Headshoots: 0", "0", 0, 0},
};

class BulletHit : public ::testing::TestWithParam<Hit> {};

TEST_P(BulletHit, CountsScoresAndWearsTheBulletByTheTagOfWhatItPasses) {
    const Hit& hit = GetParam();
    // A thin zone: the bullet passes it within one physics step, so no tank toll builds up.
    RigWorld rig({}, [&hit](Scene& scene) { AddZone(scene, hit.tag, {3, 0}, {0.05f, 4}); });
    rig.Start();
    rig.Fire();
    FlyPast(rig, 6.0f);
    const sniper::BulletControl& bullet = rig.control();
    EXPECT_EQ(bullet.kills, hit.kills);
    EXPECT_EQ(bullet.headshots, hit.headshots);
    EXPECT_EQ(bullet.score, hit.score);
    EXPECT_FLOAT_EQ(bullet.BulletHealth(), hit.health);
    EXPECT_EQ(TextOf(rig.scene(), "displayKills").text, hit.killsText);
    EXPECT_EQ(TextOf(rig.scene(), "displayHeadshots").text, hit.headshotsText);
    EXPECT_EQ(TextOf(rig.scene(), "showScore").text, hit.scoreText);
    EXPECT_EQ(Plays(rig.scene(), "bodySound"), hit.bodySounds);
    EXPECT_EQ(Plays(rig.scene(), "barricadeSound"), hit.barricadeSounds);
    // The bar shows health as a fraction of 100, so 98 left after a head gives 0.98.
    EXPECT_FLOAT_EQ(rig.scene().Find("healthBar")->GetComponent<engine::Image>()->fillAmount,
                    hit.health / 100.0f);
    EXPECT_FALSE(bullet.isGameOver);
}

INSTANTIATE_TEST_SUITE_P(Tags, BulletHit, ::testing::ValuesIn(kHits),
                         [](const ::testing::TestParamInfo<Hit>& info) {
                             return std::string(info.param.tag);
                         });

TEST(BulletControl, HeadAndBodyHitsAddUpAndTheTextsShowTheTotals) {
    // Heads stand at x = 2, 3.5 and 5 and the body at 7, apart from each other so that each is a
    // separate entry.
    RigWorld rig({}, [](Scene& scene) {
        for (int i = 0; i < 3; ++i)
            AddZone(scene, "head", {2.0f + 1.5f * static_cast<float>(i), 0}, {0.05f, 4});
        AddZone(scene, "body", {7, 0}, {0.05f, 4});
    });
    rig.Start();
    rig.Fire();
    FlyPast(rig, 9.0f);
    EXPECT_EQ(rig.control().kills, 4);
    EXPECT_EQ(rig.control().headshots, 3);
    // Three heads and a body: 3 × 100 + 50 points, and 100 - 3 × 2 - 5 = 89 health.
    EXPECT_EQ(rig.control().score, 350);
    EXPECT_FLOAT_EQ(rig.control().BulletHealth(), 89.0f);
    EXPECT_EQ(TextOf(rig.scene(), "displayKills").text, "Kills: 4");
    EXPECT_EQ(TextOf(rig.scene(), "displayHeadshots").text, "Headshoots: 3");
    EXPECT_EQ(TextOf(rig.scene(), "showScore").text, "350");
}

TEST(BulletControl, FiveBarricadesFromFullHealthEndTheAttempt) {
    // The barricades stand at x = 2, 4, 6, 8 and 10. Stopping at 9 looks at the bullet between the
    // fourth and the last, with 100 - 4 × 20 = 20 health.
    RigWorld rig({}, [](Scene& scene) {
        for (int i = 0; i < 5; ++i)
            AddZone(scene, "barricade", {2.0f + 2.0f * static_cast<float>(i), 0}, {0.05f, 4});
    });
    rig.Start();
    rig.Fire();
    FlyPast(rig, 9.0f);
    EXPECT_FLOAT_EQ(rig.control().BulletHealth(), 20.0f) << "four passed";
    EXPECT_FALSE(rig.control().isGameOver);
    EXPECT_TRUE(Shown(rig.scene(), "inGameCanvas"));
    // The fifth barricade halts the bullet, so if it rests short of 10.5 the frame limit of
    // FlyPast ends this wait.
    FlyPast(rig, 10.5f);
    ASSERT_TRUE(rig.control().isGameOver);
    EXPECT_FLOAT_EQ(rig.control().BulletHealth(), 0.0f);
    EXPECT_EQ(rig.body().velocity(), Vector2()) << "stopped";
    EXPECT_FALSE(rig.scene().Find("bullet")->GetComponent<engine::SpriteRenderer>()->enabled()) << "vanished";
    EXPECT_FALSE(Shown(rig.scene(), "inGameCanvas"));
    EXPECT_TRUE(Shown(rig.scene(), "gameOverCanvas"));
    // Zero velocity alone could be a passing moment; an unchanged x after 20 more steps shows that
    // the push has ended too.
    const float x = rig.scene().Find("bullet")->position().x;
    rig.Frames(20);
    EXPECT_FLOAT_EQ(rig.scene().Find("bullet")->position().x, x) << "no more forward push";
}

// Inside a tank the first step is the entry, free; every step after it costs 5.
TEST(BulletControl, ATankDrainsFivePerPhysicsStepWhileTheBulletStaysInside) {
    // With velocity 0 there is no forward push, so the bullet stays at the origin, in the middle
    // of the tank.
    RigWorld rig({.velocity = 0.0f}, [](Scene& scene) { AddZone(scene, "tank", {0, 0}, {3, 3}); });
    rig.Start();
    rig.Fire();  // two frames: the body turns dynamic, then the first step meets the tank
    EXPECT_FLOAT_EQ(rig.control().BulletHealth(), 100.0f);
    for (int step = 1; step <= 6; ++step) {
        rig.Frames(1);
        EXPECT_FLOAT_EQ(rig.control().BulletHealth(), 100.0f - 5.0f * static_cast<float>(step)) << step;
    }
    // Six paid steps took 30 of the 100.
    EXPECT_FLOAT_EQ(rig.scene().Find("healthBar")->GetComponent<engine::Image>()->fillAmount, 0.7f);
}

// The darkening of the game-over screen restarts if GameOver runs again, so a steady fade shows it
// ran once.
TEST(BulletControl, HealthAtExactlyZeroEndsTheAttemptAndGameOverRunsOnceAsHealthFallsOn) {
    // Ten health lasts two paid steps: the entry is free, the next step leaves 5 and the one after
    // leaves exactly 0.
    RigWorld rig({.startBulletHealth = 10.0f, .velocity = 0.0f}, [](Scene& scene) {
        AddZone(scene, "tank", {0, 0}, {3, 3});
    });
    rig.Start();
    rig.Fire();
    rig.Frames(1);
    EXPECT_FLOAT_EQ(rig.control().BulletHealth(), 5.0f);
    EXPECT_FALSE(rig.control().isGameOver);
    rig.Frames(1);
    EXPECT_FLOAT_EQ(rig.control().BulletHealth(), 0.0f);
    ASSERT_TRUE(rig.control().isGameOver) << "0 is the end";
    // Each frame must be darker than the last; a second GameOver would drop the alpha back and
    // break the chain.
    float alpha = rig.overlayAlpha();
    for (int frame = 0; frame < 20; ++frame) {
        rig.Frames(1);
        EXPECT_GT(rig.overlayAlpha(), alpha) << "frame " << frame;
        alpha = rig.overlayAlpha();
    }
    // Twenty more steps at 5 each take health far below zero, so the condition for ending held all
    // through the fade.
    EXPECT_LT(rig.control().BulletHealth(), -50.0f) << "the tank goes on";
}

TEST(BulletControl, TheForwardPushStopsAtVelocityAndResumesBelowIt) {
    RigWorld rig;  // velocity 10, mass 0.1: a step's push adds 10 × 0.02 / 0.1 = 2 units/s
    rig.Start();
    rig.Fire();
    EXPECT_NEAR(rig.body().velocity().x, 2.0f, 1e-4f) << "pushed from the step after the shot's frame";
    int pushes = 1;
    // Pushes take the speed through 2, 4, 6 and 8 to 10. The speed before the step decides whether
    // a push is due, so it is read before the frame runs.
    for (int step = 0; step < 8; ++step) {
        const float before = rig.body().velocity().x;
        rig.Frames(1);
        if (before < 10.0f) {
            EXPECT_NEAR(rig.body().velocity().x, before + 2.0f, 1e-4f) << "below velocity: pushed";
            ++pushes;
        } else {
            EXPECT_EQ(rig.body().velocity().x, before) << "at velocity: left alone";
        }
    }
    // Five pushes reach 10, counting the one during Fire. If rounding leaves the sum a hair under
    // 10, a sixth push follows, so both counts are accepted.
    EXPECT_GE(pushes, 5);
    EXPECT_LE(pushes, 6);
    // The limit is checked before the push and does not clip the result: 9.5 is below 10, gets the
    // full 2 and ends at 11.5.
    rig.body().SetVelocity({9.5f, 0.0f});
    rig.Frames(1);
    EXPECT_NEAR(rig.body().velocity().x, 11.5f, 1e-4f) << "one push brings it over";
    rig.Frames(3);
    EXPECT_NEAR(rig.body().velocity().x, 11.5f, 1e-4f);
}

TEST(BulletControl, TiltsTwoDegreesPerUnitOfUpwardSpeedAndKeepsItsTiltWhenLevel) {
    RigWorld rig({.velocity = 0.0f});
    rig.Start();
    EXPECT_NEAR(rig.scene().Find("bullet")->eulerAngles().z, 0.0f, 1e-3f) << "untouched before the shot";
    rig.Fire();
    rig.body().SetVelocity({0.0f, 5.0f});
    rig.Frames(1);
    // The angle is 180 plus twice the vertical speed: 5 up gives 190, and 10 down gives 180 - 20 =
    // 160.
    EXPECT_NEAR(rig.scene().Find("bullet")->eulerAngles().z, 190.0f, 1e-2f);
    rig.body().SetVelocity({0.0f, -10.0f});
    rig.Frames(1);
    EXPECT_NEAR(rig.scene().Find("bullet")->eulerAngles().z, 160.0f, 1e-2f);
    // A speed of exactly zero must leave the angle alone; the formula would otherwise turn the
    // bullet back to 180.
    rig.body().SetVelocity({0.0f, 0.0f});
    rig.Frames(3);
    EXPECT_NEAR(rig.scene().Find("bullet")->eulerAngles().z, 160.0f, 1e-2f) << "the last tilt stays";
}

TEST(BulletControl, EscapeHeldQuitsEveryFrame) {
    RigWorld rig;
    rig.Start();
    int quits = 0;
    // The handler only counts the requests, so the test can go on running frames after a quit.
    rig.world.engine->SetQuitHandler([&quits](engine::Engine&) { ++quits; });
    rig.Frames(3);
    EXPECT_EQ(quits, 0);
    rig.input().QueueKey(engine::Key::Escape, true);
    rig.Frames(3);
    EXPECT_EQ(quits, 3);
    rig.input().QueueKey(engine::Key::Escape, false);
    rig.Frames(3);
    EXPECT_EQ(quits, 3);
}

// Once the attempt is over the invisible bullet still falls; what it meets then must not change the
// results that the game-over screen and the bests take.
TEST(BulletControl, WhatTheBulletPassesAfterTheAttemptIsOverScoresNothing) {
    // With 20 health, the single barricade at x = 2 ends the attempt while the bullet is still
    // well above the lower zones.
    RigWorld rig({.startBulletHealth = 20.0f, .gravityScale = 1.0f}, [](Scene& scene) {
        scene.System<engine::Physics2D>().SetGravity({0, -9.81f});
        AddZone(scene, "barricade", {2, 0}, {0.05f, 4});
        // These bands are 40 wide, so the falling bullet meets them wherever along x it was
        // stopped.
        AddZone(scene, "head", {0, -3}, {40, 0.5f});
        AddZone(scene, "body", {0, -5}, {40, 0.5f});
    });
    rig.Start();
    rig.Fire();
    for (int frame = 0; frame < 60 && !rig.control().isGameOver; ++frame) rig.Frames(1);
    ASSERT_TRUE(rig.control().isGameOver);
    // Eighty steps are 1.6 s, in which a free fall from rest covers about 12.5 units, well past
    // the body band at -5.
    rig.Frames(80);
    // Without this check the zeros below would also hold for a bullet that never reached the
    // bands.
    EXPECT_LT(rig.scene().Find("bullet")->position().y, -6.0f) << "fell through both";
    EXPECT_EQ(rig.control().kills, 0);
    EXPECT_EQ(rig.control().headshots, 0);
    EXPECT_EQ(rig.control().score, 0);
    EXPECT_EQ(Plays(rig.scene(), "bodySound"), 0);
}

}  // namespace
}  // namespace sniper_test
