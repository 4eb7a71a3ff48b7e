/*
 * Checks how the fighters rock: how an angle is folded into a signed tilt, when the direction of
 * the torque turns, and what that torque does to a physics body. The first two tests call the
 * functions directly with tables of values. The others build a RockingWorld with one boxer or
 * gunman at a given angle, run frames, and read the spin the body has gained.
 */
#include <gtest/gtest.h>

#include <vector>

#include "duels/rocking.h"
#include "duels_fixtures.h"

namespace duels_test {
namespace {

TEST(FoldedTilt, AnglesFrom200OnCountAsNegative) {
    struct Case {
        float z;
        float tilt;
    };
    // From 200 on, 360 is taken off: 200 becomes -160 and 359.5 becomes -0.5. The fold is at 200
    // and not at 180, so 199.5 stays a large positive tilt.
    for (const Case& c : std::vector<Case>{{0.0f, 0.0f},
                                           {90.0f, 90.0f},
                                           {199.0f, 199.0f},
                                           {199.5f, 199.5f},
                                           {200.0f, -160.0f},
                                           {359.5f, -0.5f}}) {
        EXPECT_FLOAT_EQ(duels::FoldedTilt(c.z), c.tilt) << c.z;
    }
}

TEST(NextMoveDirection, TurnsAtTheLimitsAndTheLowerTestWins) {
    struct Case {
        float tilt, minInc, maxInc;
        int before, after;
    };
    // The limits themselves do not turn the direction: 30 keeps 1, while 31 gives -1. In the last
    // row the limits are crossed, so a tilt of 0 is both above maxInc and below minInc, and the
    // result of 1 shows which test decides.
    for (const Case& c : std::vector<Case>{{31, -30, 30, 1, -1},
                                           {30, -30, 30, 1, 1},
                                           {-31, -30, 30, -1, 1},
                                           {-30, -30, 30, -1, -1},
                                           {0, -30, 30, -1, -1},
                                           {0, -30, 30, 1, 1},
                                           {0, 10, -10, -1, 1}}) {
        EXPECT_EQ(duels::NextMoveDirection(c.tilt, c.minInc, c.maxInc, c.before), c.after)
            << c.tilt << " in [" << c.minInc << ", " << c.maxInc << "] from " << c.before;
    }
}

// A free fighter, its rocking torque the only force on it, turned to a z angle.
struct RockingWorld {
    TestWorld world;
    explicit RockingWorld(bool gunman, float z)
        : world([gunman, z](Scene& scene) {
              if (gunman) {
                  auto& manager = AddManager<duels::gangster::GManager>(scene, 5);
                  auto fighter = AddGunman(scene, manager, {});
                  fighter.player->moveForce = 10.0f;
                  fighter.player->gameObject().SetEulerAngles({0, 0, z});
              } else {
                  auto& manager = AddManager<duels::boxing::BoxingManager>(scene, 5);
                  auto& boxer = AddBoxer(scene, manager, {});
                  boxer.moveForce = 10.0f;
                  boxer.gameObject().SetEulerAngles({0, 0, z});
              }
          }) {
        world.Start();
        // Makes a physics step as long as a frame of kStep, so the tests can set how many frames
        // fall into one step.
        world.time().fixedDeltaTime = kStep;
    }
    float Spin() {
        return world.scene().Find(fighterName)->GetComponent<engine::Rigidbody2D>()->angularVelocity();
    }
    // Stays "boxer" even in a gunman's world until the test changes it, which must happen before
    // Spin looks the fighter up by this name.
    const char* fighterName = "boxer";
};

TEST(Rocking, TheTorqueTurnsAtTheFoldedTiltIn199And200Degrees) {
    struct Case {
        float z;
        float sign;  // of the torque: 199 is above maxInc 30, 200 folds to -160, below minInc -30
    };
    for (bool gunman : {false, true}) {
        // The tilt of 10 lies between the limits and keeps the direction the fighter starts with,
        // which is positive.
        for (const Case& c : std::vector<Case>{{199.0f, -1.0f}, {200.0f, 1.0f}, {10.0f, 1.0f}}) {
            SCOPED_TRACE((gunman ? "gunman at " : "boxer at ") + std::to_string(c.z));
            RockingWorld rocking(gunman, c.z);
            rocking.fighterName = gunman ? "gunman" : "boxer";
            rocking.world.Frames(2, kStep);
            EXPECT_GT(rocking.Spin() * c.sign, 0.0f);
        }
    }
}

// Every frame adds the whole torque: two frames to a step give the step twice the spin.
TEST(Rocking, TheTorqueIsNotScaledByTheFrameTime) {
    // The spin one step gains, in steady play at so many frames a step.
    auto gainPerStep = [](RockingWorld& rocking, int framesPerStep) {
        const float frame = kStep / static_cast<float>(framesPerStep);
        // Two steps of run-up come first, so the start of the scene stays out of the measured
        // gain. At two frames a step that is four frames of run-up and two measured.
        rocking.world.Frames(2 * framesPerStep, frame);
        const float before = rocking.Spin();
        rocking.world.Frames(framesPerStep, frame);
        return rocking.Spin() - before;
    };
    for (bool gunman : {false, true}) {
        RockingWorld oneFrame(gunman, 10.0f);
        RockingWorld twoFrames(gunman, 10.0f);
        oneFrame.fighterName = twoFrames.fighterName = gunman ? "gunman" : "boxer";
        const float single = gainPerStep(oneFrame, 1);
        EXPECT_GT(single, 0.0f);
        // If the torque were scaled by the frame time, both worlds would gain the same spin. The
        // tolerance is 2 percent of the single gain.
        EXPECT_NEAR(gainPerStep(twoFrames, 2), 2.0f * single, 0.02f * single)
            << (gunman ? "gunman" : "boxer");
    }
}

}  // namespace
}  // namespace duels_test
