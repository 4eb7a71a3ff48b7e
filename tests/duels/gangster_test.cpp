/*
 * Checks the gangster duel by building scenes with the shared fixtures, running them for a chosen
 * number of frames and reading the components afterwards. Tests of a match start the world, set
 * the physics step where it matters, run a few frames and then call StartGame, because gunmen
 * ignore input and hold their fire before that. Play counts of sounds and particles serve as the
 * record of shots and hits, and scores are read from the preferences. The joint, traffic and
 * colour tests run without a started match.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "duels/gangster/bullet.h"
#include "duels/gangster/car_move.h"
#include "duels/gangster/character_color.h"
#include "duels/gangster/gangster_ai.h"
#include "duels/gangster/scenario_color.h"
#include "duels_fixtures.h"
#include "engine/components/audio_source.h"
#include "engine/core/random.h"
#include "engine/physics/colliders2d.h"

namespace duels_test {
namespace {

using duels::gangster::GManager;
using duels::gangster::GPlayer;
using duels::gangster::Gun;

// Must equal the mass that AddBody gives a fighter, since the expected push is force times step
// divided by mass.
constexpr float kMass = 2.0f;

// A gunman of the given index over a trigger tagged "DeathArea"; it falls into it when asked.
class DeathAreaTest : public ::testing::Test {
protected:
    // Each call replaces the world with a new one. The gunman's underside starts at 3 - 1 = 2 and
    // the area, 2 high about its middle, tops out at 1, so there is one unit to fall before they
    // meet.
    void Open(int playerIndex, int maxScore) {
        world_ = std::make_unique<TestWorld>([playerIndex, maxScore](Scene& scene) {
            auto& manager = AddManager<GManager>(scene, maxScore);
            GunmanSetup setup;
            setup.playerIndex = playerIndex;
            setup.gravityScale = 1.0f;
            setup.at = {0, 3.0f};
            AddGunman(scene, manager, setup);
            GameObject& death = scene.CreateObject("deathArea");
            death.SetTag("DeathArea");
            death.AddComponent<engine::BoxCollider2D>().SetSize({50.0f, 2.0f});
            death.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
        });
        world_->Start();
        world_->time().fixedDeltaTime = kStep;
        world_->Frames(1, kStep);
        world_->scene().FindObjectOfType<GManager>()->StartGame();
    }
    // 60 frames of 0.02 s make 1.2 s, enough to drop from the starting height into the area.
    void Fall() { world_->Frames(60, kStep); }
    engine::Prefs& prefs() { return world_->engine->prefs(); }
    GPlayer& gunman() { return *world_->scene().FindObjectOfType<GPlayer>(); }
    std::unique_ptr<TestWorld> world_;
};

TEST_F(DeathAreaTest, AFallGivesThePointToTheOtherGunman) {
    struct Case {
        int playerIndex;
        int score1, score2;
    };
    // Index 1 falling gives the scores (0, 1) and index 2 gives (1, 0), so a point credited to the
    // one who fell would fail in both rows.
    for (const Case& c : std::vector<Case>{{1, 0, 1}, {2, 1, 0}}) {
        SCOPED_TRACE(c.playerIndex);
        Open(c.playerIndex, 1);
        Fall();
        EXPECT_TRUE(gunman().isDead);
        EXPECT_EQ(prefs().GetInt("Score1"), c.score1);
        EXPECT_EQ(prefs().GetInt("Score2"), c.score2);
    }
}

TEST_F(DeathAreaTest, OnlyTheFirstFallOfAPointScores) {
    Open(1, 1);
    Fall();
    ASSERT_EQ(prefs().GetInt("Score2"), 1);
    // Puts the gunman back at his starting height and at rest, so the second fall differs from the
    // first only in what the first one left behind. Nothing here resets isDead.
    gunman().gameObject().SetPosition({0, 3.0f, 0});
    gunman().rg2d->SetVelocity({});
    Fall();
    EXPECT_EQ(prefs().GetInt("Score2"), 1);
    EXPECT_EQ(prefs().GetInt("LoadCount"), 1);
}

// What a gunman makes of a probe of each tag, solid or a sensor, that meets it.
TEST(GunmanContacts, BulletsPushAndBleedTheGroundLetsItStand) {
    struct Case {
        const char* tag;
        bool trigger;
        bool pushed;
        bool grounded;
    };
    // Solid and sensor rows with the same tag expect the same reaction. The lower-case "bullet"
    // row shows that the tag must match in case too.
    for (const Case& c : std::vector<Case>{{"Bullet", true, true, false},
                                           {"Bullet", false, true, false},
                                           {"Ground", false, false, true},
                                           {"Ground", true, false, true},
                                           {"bullet", true, false, false},
                                           {"Untagged", false, false, false}}) {
        SCOPED_TRACE(std::string(c.tag) + (c.trigger ? " sensor" : " solid"));
        TestWorld world([&c](Scene& scene) {
            auto& manager = AddManager<GManager>(scene, 5);
            AddGunman(scene, manager, {});
            // The probe's edge starts at -3 + 0.2 = -2.8 and the gunman's side is at -0.5. At 10
            // units a second it covers 0.2 a step, so the gap of 2.3 closes in about 12 frames,
            // well within the 30 allowed below.
            AddProbe(scene, c.tag, {-3.0f, 0}, {10.0f, 0}, c.trigger);
        });
        world.Start();
        world.time().fixedDeltaTime = kStep;
        GPlayer& gunman = *world.scene().FindObjectOfType<GPlayer>();
        engine::GameObject& probe = *world.scene().Find("probe");
        Vector3 probeAtContact;
        // Stops at the first frame with an effect and keeps the probe's place from it, because the
        // probe moves on in the next step. Rows that expect no effect run through the whole loop
        // and never use probeAtContact.
        for (int frame = 0; frame < 30; ++frame) {
            world.Frames(1, kStep);
            if (gunman.blood->PlayCount() > 0 || gunman.grounded) {
                probeAtContact = probe.position();
                break;
            }
        }
        // The push is measured over the step after the contact, which is where the force shows up
        // in the velocity.
        const float before = gunman.rg2d->velocity().x;
        world.Frames(1, kStep);
        const float push = gunman.rg2d->velocity().x - before;
        EXPECT_EQ(gunman.grounded, c.grounded);
        // This is read after the extra frame, while a sensor is still inside the body, so a count
        // of one also shows that the blood plays on meeting and not on every step of overlap.
        EXPECT_EQ(gunman.blood->PlayCount(), c.pushed ? 1 : 0);
        if (c.pushed) {
            // bulletImpact 40 for one step, besides whatever the contact itself gives.
            if (c.trigger) {
                // For a sensor the sum is 40 x 0.02 / 2 = 0.4. A solid probe also shoves the
                // gunman by colliding, so its push has no exact value to compare.
                EXPECT_NEAR(push, 40.0f * kStep / kMass, 0.01f);
            }

            EXPECT_EQ(gunman.blood->gameObject().position(), probeAtContact) << "blood where the bullet is";
        }
    }
}

// A player's gunman standing on the ground with the match on, one physics step per frame.
class GunmanTest : public ::testing::Test {
protected:
    // Whatever position the caller gives is overwritten, so the gunman stands on the floor in each
    // test. Pass false for `started` to stay in the state before play.
    void Open(GunmanSetup setup = {}, bool started = true) {
        world_ = std::make_unique<TestWorld>([setup](Scene& scene) {
            auto& manager = AddManager<GManager>(scene, 5);
            AddFloor(scene);
            // The captured setup is const inside the lambda, so the position is changed in a copy.
            GunmanSetup standing = setup;
            standing.at = {0, 1.0f};
            auto gunman = AddGunman(scene, manager, standing);
            // Without drag the held arm gains equal spin per step and keeps it after the release;
            // the tests compare exactly that.
            gunman.player->armRg->SetAngularDrag(0.0f);
        });
        world_->Start();
        world_->time().fixedDeltaTime = kStep;
        // The default setup has no gravity, so nothing presses the gunman down; these frames let
        // the touching contact with the floor mark him as grounded before play.
        world_->Frames(2, kStep);
        if (started) world_->scene().FindObjectOfType<GManager>()->StartGame();
    }
    engine::Input& input() { return world_->engine->input(); }
    GPlayer& gunman() { return *world_->scene().FindObjectOfType<GPlayer>(); }
    Gun& gun() { return *world_->scene().FindObjectOfType<Gun>(); }
    // Counts shots by their sound, so it holds only while a shot plays the sound once.
    int Shots() { return gun().shootSound->PlayCount(); }
    float ArmSpin() { return gunman().armRg->angularVelocity(); }
    void Frame() { world_->Frames(1, kStep); }
    std::unique_ptr<TestWorld> world_;
};

// What each input does, frame by frame: the pointer jumps and swings, "Jump" also fires.
TEST_F(GunmanTest, ThePointerJumpsAndSwingsTheArmAndOnlyJumpAlsoFires) {
    struct Case {
        const char* name;
        std::function<void(engine::Input&)> press;
        std::function<void(engine::Input&)> release;
        int shots;
    };
    for (const Case& c : std::vector<Case>{{"the pointer",
                                            [](engine::Input& in) {
                                                in.QueuePointerDown({300, 300});
                                            },
                                            [](engine::Input& in) {
                                                in.QueuePointerUp({300, 300});
                                            },
                                            0},
                                           {"Jump", [](engine::Input& in) { in.QueueButton("Jump", true); },
                                            [](engine::Input& in) { in.QueueButton("Jump", false); }, 1}}) {
        SCOPED_TRACE(c.name);
        Open();
        c.press(input());
        Frame();
        EXPECT_FALSE(gunman().grounded) << "it jumps";
        EXPECT_EQ(Shots(), c.shots);
        // Held: the arm gains the same spin every step.
        Frame();
        // The frame of the press adds no spin yet, so after the second frame the arm has one
        // step's worth, then two, then three. If the press frame counted as well, the readings
        // would stand as 2 : 3 : 4 and the checks below would fail.
        const float first = ArmSpin();
        Frame();
        const float second = ArmSpin();
        Frame();
        EXPECT_GT(first, 0.0f) << "in the sense of armForce";
        EXPECT_NEAR(second, 2.0f * first, 0.01f * first);
        EXPECT_NEAR(ArmSpin(), 3.0f * first, 0.01f * first);
        EXPECT_EQ(Shots(), c.shots) << "held, it fires no more";
        c.release(input());
        Frame();
        // The baseline is taken a frame after the release, so torque still due from the last held
        // frame falls before it. The two frames that follow must add nothing.
        const float released = ArmSpin();
        Frame();
        Frame();
        EXPECT_NEAR(ArmSpin(), released, 1e-3f) << "released, no more torque";
    }
}

// The pad's right trigger swings the arm while held and neither jumps nor fires, even with the
// press in the middle of the screen that the trigger gives in play the frame after it goes down.
TEST_F(GunmanTest, ThePadsRightTriggerSwingsTheArmAlone) {
    for (bool withItsPress : {false, true}) {
        SCOPED_TRACE(withItsPress ? "with the trigger's press" : "the trigger alone");
        Open();
        input().QueuePad(engine::PadButton::RightTrigger, true);
        Frame();
        // Comes one frame after the trigger, as in play. A pointer press without the trigger makes
        // the gunman jump, as the test above shows, so here the held trigger has to keep it from
        // counting.
        if (withItsPress) input().QueuePointerDown({640, 360});
        Frame();
        Frame();
        EXPECT_TRUE(gunman().grounded) << "no jump";
        EXPECT_EQ(Shots(), 0);
        const float spin = ArmSpin();
        EXPECT_GT(spin, 0.0f);
        Frame();
        // Growth is checked as well as a positive spin, since one swing at the press would satisfy
        // the check before.
        EXPECT_GT(ArmSpin(), spin) << "held, it goes on swinging";
        input().QueuePad(engine::PadButton::RightTrigger, false);
        if (withItsPress) input().QueuePointerUp({640, 360});
        Frame();
        const float released = ArmSpin();
        Frame();
        EXPECT_NEAR(ArmSpin(), released, 1e-3f) << "released, no more torque";
    }
}

TEST_F(GunmanTest, NothingHappensBeforePlayNorOnInputToTheComputersGunman) {
    for (bool isAI : {false, true}) {
        SCOPED_TRACE(isAI ? "computer" : "before play");
        GunmanSetup setup;
        setup.isAI = isAI;
        // isAI doubles as `started`: the false row is a player's gunman before the match, the true
        // row a computer's gunman with the match on. Each row thus has a single reason to ignore
        // the button. No GangsterAI is attached, so nothing else makes the computer's gunman act.
        Open(setup, isAI);
        input().QueueButton("Jump", true);
        Frame();
        Frame();
        Frame();
        EXPECT_TRUE(gunman().grounded);
        EXPECT_EQ(Shots(), 0);
        EXPECT_NEAR(ArmSpin(), 0.0f, 1e-4f);
    }
}

// The gun fires along its arm from shoulder to hand, not normalised, from the muzzle; the bullet
// then travels that far times shootForce every physics step, whatever the step's length.
TEST_F(GunmanTest, AShotLeavesTheMuzzleAlongTheArmAndTravelsAFixedWayEachStep) {
    // The second pass halves the step to 0.01 s and expects the same distance per step, so a speed
    // scaled by the step's length would pass at most one of them.
    for (float period : {kStep, kStep / 2.0f}) {
        SCOPED_TRACE(period);
        Open();
        world_->time().fixedDeltaTime = period;
        // With the hand 2 units out and the arm turned straight up, the direction should be about
        // (0, 2, 0). The length of 2 tells it from a normalised one, and pointing up tells it from
        // the world's x axis.
        gun().hand->SetLocalPosition({2.0f, 0, 0});
        gunman().armRg->gameObject().SetEulerAngles({0, 0, 90.0f});
        // Runs a step with the arm turned before the muzzle and direction are read, so the
        // expected values come from where the joint has left the arm.
        world_->Frames(1, period);
        const Vector3 muzzle = gun().bulletInitialPosition->position();
        const Vector3 along = gun().hand->position() - gun().arm->position();
        gun().Shoot();
        const auto& bullet = *gun().projectiles[0];
        // No frame has run since Shoot(), so the call itself has to place the bullet.
        EXPECT_EQ(bullet.gameObject().position(), muzzle);
        EXPECT_NEAR(bullet.direction.x, along.x, 1e-4f);
        EXPECT_NEAR(bullet.direction.y, 2.0f, 1e-4f);
        EXPECT_EQ(bullet.direction.z, 0.0f);
        EXPECT_EQ(bullet.speed, 0.5f);
        EXPECT_EQ(Shots(), 1);
        world_->Frames(1, period);
        EXPECT_NEAR(bullet.gameObject().position().y, muzzle.y + 1.0f, 1e-4f) << "2 x 0.5 in one step";
    }
}

TEST_F(GunmanTest, TheFourthShotOfAPoolOfThreeTakesBackTheFirstBullet) {
    Open();
    std::vector<Vector3> flying;
    for (int shot = 0; shot < 3; ++shot) {
        gun().Shoot();
        Frame();
    }
    // By now the bullets have flown 3, 2 and 1 steps of 0.5 units and stand 1.5, 1 and 0.5 from
    // the muzzle, so a bullet that was taken back cannot be mistaken for one still flying.
    for (const auto& bullet : gun().projectiles) flying.push_back(bullet->gameObject().position());
    gun().Shoot();
    EXPECT_EQ(gun().projectiles[0]->gameObject().position(), gun().bulletInitialPosition->position());
    EXPECT_EQ(gun().projectiles[1]->gameObject().position(), flying[1]) << "still flying";
    EXPECT_EQ(gun().projectiles[2]->gameObject().position(), flying[2]);
    // The fifth shot takes the second bullet, which shows that the pool goes round in order and
    // does not keep reusing the first.
    gun().Shoot();
    EXPECT_EQ(gun().projectiles[1]->gameObject().position(), gun().bulletInitialPosition->position());
}

// The computer's gunman with a gun, standing on the ground.
struct ComputerWorld {
    TestWorld world;
    // Starts the world but not the match, so a test can look at the wait before play and then call
    // StartGame itself. The physics step is left to the test as well.
    explicit ComputerWorld(float fireRate)
        : world([fireRate](Scene& scene) {
              auto& manager = AddManager<GManager>(scene, 5);
              AddFloor(scene);
              GunmanSetup setup;
              setup.isAI = true;
              setup.at = {0, 1.0f};
              auto gunman = AddGunman(scene, manager, setup);
              auto& ai = gunman.player->gameObject().AddComponent<duels::gangster::GangsterAI>();
              ai.player = *gunman.player;
              ai.manager = manager;
              ai.gun = *gunman.gun;
              ai.fireRate = fireRate;
          }) {
        world.Start();
    }
    Gun& gun() { return *world.scene().FindObjectOfType<Gun>(); }
    GPlayer& gunman() { return *world.scene().FindObjectOfType<GPlayer>(); }
    // The frames (counted from the start of play) in which it fired.
    std::vector<int> ShotFrames(int frames, float dt) {
        // Call it straight after StartGame, or frame 1 is not the first frame of play. A frame is
        // listed once however many shots fall in it.
        std::vector<int> shots;
        for (int frame = 1; frame <= frames; ++frame) {
            const int before = gun().shootSound->PlayCount();
            world.Frames(1, dt);
            if (gun().shootSound->PlayCount() > before) shots.push_back(frame);
        }
        return shots;
    }
};

TEST(GangsterAI, FiresOnceMoreThanFireRateSecondsHavePassedAndAgainAfterEachShot) {
    struct Case {
        float dt;
        float fireRate;
        std::vector<int> frames;
    };
    // With 0.1 s frames the time passes 0.25 at 0.3, in frame 3, and counting again from zero
    // gives 6 and 9. With 0.125 s frames, frame 2 reaches exactly 0.25 and must not fire. Carrying
    // the remainder of 0.125 over would bring that row's second shot forward to frame 5. With 0.5
    // s frames each frame is long enough by itself.
    for (const Case& c : std::vector<Case>{{0.1f, 0.25f, {3, 6, 9}},
                                           {0.125f, 0.25f, {3, 6, 9}},  // exactly fireRate is not yet
                                           {0.5f, 0.25f, {1, 2, 3, 4, 5, 6, 7, 8, 9}}}) {
        SCOPED_TRACE(std::to_string(c.dt) + " s frames, fireRate " + std::to_string(c.fireRate));
        ComputerWorld computer(c.fireRate);
        // Three frames last at least 0.3 s, longer than the fire rate, so time counted before play
        // would show as a shot here or as one too early afterwards.
        computer.world.Frames(3, c.dt);
        EXPECT_EQ(computer.gun().shootSound->PlayCount(), 0) << "nothing before play";
        EXPECT_NEAR(computer.gunman().armRg->angularVelocity(), 0.0f, 1e-4f);
        computer.world.scene().FindObjectOfType<GManager>()->StartGame();
        EXPECT_EQ(computer.ShotFrames(9, c.dt), c.frames);
    }
}

TEST(GangsterAI, JumpsWheneverItStandsAndKeepsSwingingItsArm) {
    // A fire rate of 100 s keeps the timer from firing during the test, so any shot would have to
    // come from the jump or the swing.
    ComputerWorld computer(100.0f);
    computer.world.time().fixedDeltaTime = kStep;
    computer.world.Frames(2, kStep);
    ASSERT_TRUE(computer.gunman().grounded);
    computer.world.scene().FindObjectOfType<GManager>()->StartGame();
    computer.world.Frames(1, kStep);
    EXPECT_FALSE(computer.gunman().grounded) << "it jumped";
    float spin = 0.0f;
    for (int frame = 0; frame < 5; ++frame) {
        computer.world.Frames(1, kStep);
        // Asks only for more spin than the frame before, not for equal gains, because the arm's
        // drag is not set to zero here as it is in GunmanTest.
        EXPECT_GT(computer.gunman().armRg->angularVelocity(), spin) << "the swing goes on";
        spin = computer.gunman().armRg->angularVelocity();
    }
    // A player's "Jump" button also fires; the computer's jump must not.
    EXPECT_EQ(computer.gun().shootSound->PlayCount(), 0) << "on input neither";
}

// The arm turns about the shoulder and goes along with the gunman, as on a hinge, while the
// gunman falls and tumbles.
TEST(ShoulderJoint, KeepsTheArmsPivotOnTheShoulderAsTheGunmanMovesAndTheArmTurns) {
    TestWorld world([](Scene& scene) {
        auto& manager = AddManager<GManager>(scene, 5);
        GunmanSetup setup;
        setup.gravityScale = 1.0f;
        auto gunman = AddGunman(scene, manager, setup);
        // The gunman drifts and tumbles while the arm spins at a different rate, so the pivot has
        // to be held against both motions at once.
        gunman.player->rg2d->SetVelocity({3.0f, 1.0f});
        gunman.player->rg2d->SetAngularVelocity(120.0f);
        gunman.player->armRg->SetAngularVelocity(200.0f);
    });

    world.Start();
    world.time().fixedDeltaTime = kStep;
    const GPlayer& gunman = *world.scene().FindObjectOfType<GPlayer>();
    const engine::GameObject& shoulder = *world.scene().Find("gunman/shoulder");
    const float startAngle = gunman.armRg->rotation();
    // 30 steps make 0.6 s. At 3 units a second the gunman covers about 1.8 units and at 200
    // degrees a second the arm turns about 120, so the limits of 1.5 and 90 below leave some
    // slack.
    for (int frame = 0; frame < 30; ++frame) world.Frames(1, kStep);
    // The shoulder sits 0.5 above the gunman's middle and circles it as he tumbles, so an arm that
    // followed his position but not his rotation would drift off the shoulder.
    const Vector3 pivot = gunman.armRg->gameObject().position();
    EXPECT_NEAR(pivot.x, shoulder.position().x, 1e-3f);
    EXPECT_NEAR(pivot.y, shoulder.position().y, 1e-3f);
    EXPECT_GT(gunman.gameObject().position().x, 1.5f) << "the gunman moved on";
    EXPECT_GT(gunman.armRg->rotation() - startAngle, 90.0f) << "the arm turned freely";
}

TEST(CarMove, ACarPastItsEndOfTheRoadComesInAtTheOtherEnd) {
    struct Case {
        const char* car;
        float x;
        float after;
    };
    // The road runs from -10 to 10; a frame moves each car 1 unit.
    for (const Case& c : std::vector<Case>{{"leftCar", -8.5f, -9.5f},
                                           {"leftCar", -9.0f, 10.0f},
                                           {"leftCar", -9.5f, 10.0f},
                                           {"rightCar", 8.5f, 9.5f},
                                           {"rightCar", 9.0f, -10.0f},
                                           {"rightCar", 9.7f, -10.0f}}) {
        SCOPED_TRACE(std::string(c.car) + " at " + std::to_string(c.x));
        TestWorld world([&c](Scene& scene) {
            auto& traffic = scene.CreateObject("traffic").AddComponent<duels::gangster::CarMove>();
            traffic.leftCar = scene.CreateObject("leftCar");
            traffic.rightCar = scene.CreateObject("rightCar");
            // The cars differ in height and depth, so one that took over the other's lane when
            // coming in again would fail the y and z checks.
            traffic.leftCar->SetPosition({0, 1.5f, 2.0f});
            traffic.rightCar->SetPosition({0, 0.5f, -1.0f});
            scene.Find(c.car)->SetPosition(
                {c.x, scene.Find(c.car)->position().y, scene.Find(c.car)->position().z});
            // The y values are far off the road on purpose of the check: only x may be taken from
            // these points, and a car that copied y as well would land at 99 or -99.
            traffic.initialPos = {-10.0f, 99.0f};
            traffic.finalPos = {10.0f, -99.0f};
            // 4 units a second over the 0.25 s frame below makes the 1 unit that the cases count
            // on.
            traffic.speed = 4.0f;
        });
        world.Start();
        const Vector3 before = world.scene().Find(c.car)->position();
        world.Frames(1, 0.25f);
        const Vector3 after = world.scene().Find(c.car)->position();
        EXPECT_NEAR(after.x, c.after, 1e-4f);
        EXPECT_EQ(after.y, before.y);
        EXPECT_EQ(after.z, before.z);
    }
}

// The draws come in order: hair, skin (for both head and arm), torso, legs, shoes.
TEST(CharacterColor, DrawsOneColourPerListAndHeadAndArmShareTheSkin) {
    // No colour occurs in two lists, so a part painted from the wrong list cannot match by chance.
    const std::vector<engine::Color> hair = {{1, 0, 0}, {0.9f, 0, 0}, {0.8f, 0, 0}};
    const std::vector<engine::Color> skin = {{0, 1, 0}, {0, 0.9f, 0}, {0, 0.8f, 0}, {0, 0.7f, 0}};
    const std::vector<engine::Color> torso = {{0, 0, 1}, {0, 0, 0.9f}};
    const std::vector<engine::Color> legs = {{1, 1, 0}, {0.9f, 0.9f, 0}, {0.8f, 0.8f, 0}};
    const std::vector<engine::Color> shoes = {{0, 1, 1}, {0, 0.9f, 0.9f}};
    // With a single seed a wrong order of draws could still happen to pick the expected colours;
    // several seeds make that unlikely.
    for (std::uint32_t seed : {1u, 2u, 7u, 12u, 40u}) {
        SCOPED_TRACE(seed);
        TestWorld world([&](Scene& scene) {
            GameObject& gunman = scene.CreateObject("gunman");
            auto& colours = gunman.AddComponent<duels::gangster::CharacterColor>();
            colours.hairColors = hair;
            colours.skinColors = skin;
            colours.torsoColors = torso;
            colours.legColors = legs;
            colours.shoeColors = shoes;
            for (auto* part :
                 {&colours.hair, &colours.head, &colours.torso, &colours.arm, &colours.leg, &colours.shoe})
                *part = scene.CreateObject("part", &gunman).AddComponent<engine::SpriteRenderer>();
        });
        world.Start();
        // The seed has to be set after Start() and before the first frame, because the colours are
        // drawn in that frame. Anything else drawing from this generator in between would shift
        // the results.
        world.engine->random().Seed(seed);
        world.Frames(1);
        // A second generator with the same seed replays the draws, so these calls must keep the
        // component's order. Range leaves out its upper bound: Range(0, 3) gives 0, 1 or 2. The
        // bounds are the list sizes written out, so a list that grows or shrinks needs its bound
        // changed too.
        engine::Random dice(seed);
        const engine::Color wantHair = hair[static_cast<std::size_t>(dice.Range(0, 3))];
        const engine::Color wantSkin = skin[static_cast<std::size_t>(dice.Range(0, 4))];
        const engine::Color wantTorso = torso[static_cast<std::size_t>(dice.Range(0, 2))];
        const engine::Color wantLegs = legs[static_cast<std::size_t>(dice.Range(0, 3))];
        const engine::Color wantShoes = shoes[static_cast<std::size_t>(dice.Range(0, 2))];
        const auto& colours = *world.scene().FindObjectOfType<duels::gangster::CharacterColor>();
        EXPECT_EQ(colours.hair->color, wantHair);
        EXPECT_EQ(colours.head->color, wantSkin);
        // The arm is compared with the head's draw; a draw of its own would also shift torso, legs
        // and shoes.
        EXPECT_EQ(colours.arm->color, wantSkin);
        EXPECT_EQ(colours.torso->color, wantTorso);
        EXPECT_EQ(colours.leg->color, wantLegs);
        EXPECT_EQ(colours.shoe->color, wantShoes);
    }
}

TEST(ScenarioColor, EachBuildingDrawsItsOwnColourInOrder) {
    const std::vector<engine::Color> palette = {{0.1f, 0, 0}, {0.2f, 0, 0}, {0.3f, 0, 0}, {0.4f, 0, 0}};
    TestWorld world([&](Scene& scene) {
        auto& city = scene.CreateObject("city").AddComponent<duels::gangster::ScenarioColor>();
        city.buildColors = palette;
        // Twelve buildings share four colours, so repeats are certain and the test checks the
        // sequence of draws, not that the colours differ.
        for (int i = 0; i < 12; ++i)
            city.buildings.push_back(scene.CreateObject("building").AddComponent<engine::SpriteRenderer>());
    });
    world.Start();
    world.engine->random().Seed(5);
    world.Frames(1);
    engine::Random dice(5);
    const auto& city = *world.scene().FindObjectOfType<duels::gangster::ScenarioColor>();
    // Walks the buildings in list order with one draw for each, so it matches only if the
    // component draws in that order too.
    for (const auto& building : city.buildings)
        EXPECT_EQ(building->color, palette[static_cast<std::size_t>(dice.Range(0, 4))]);
}

}  // namespace
}  // namespace duels_test
