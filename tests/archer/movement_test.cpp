/*
 * Checks the archer's running and jumping, the rising platform, the following camera and the level
 * exit in small scenes built by hand. A test gives TestWorld a function that builds the scene,
 * calls Start, and then alternates queued input or moved objects with frames of kStep. A frame of
 * that length makes one physics step, which is why speeds and distances can be predicted from the
 * settings. The archer is found by the name "player", so Control and Body rely on a scene set up
 * with AddArcher.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "archer/archer_control.h"
#include "archer/cam_follow.h"
#include "archer/level_manager.h"
#include "archer/platform.h"
#include "archer_fixtures.h"
#include "engine/components/animator.h"

namespace archer_test {
namespace {

// The defaults keep the arithmetic plain: a fallMultiplier of 1 adds no pull, and a gravity scale
// of 1 leaves the world's gravity as it is. A test overrides just the values it is about.
struct ArcherSettings {
    float runVelocity = 4.0f;
    float jumpHeight = 2.0f;
    float fallMultiplier = 1.0f;
    float gravity = 1.0f;
};

archer::ArcherControl& AddArcher(Scene& scene, Vector2 at, const ArcherSettings& settings = {}) {
    GameObject& archer = scene.CreateObject("player");
    archer.SetTag("Player");
    archer.SetPosition({at.x, at.y, 0});
    archer.AddComponent<engine::Rigidbody2D>().SetFreezeRotation(true);
    // Without friction the archer keeps its running speed on the floor and can slide down a wall
    // it is pressing against.
    archer.AddComponent<engine::BoxCollider2D>().SetFriction(0.0f);
    archer.AddComponent<engine::Animator>();
    auto& control = archer.AddComponent<archer::ArcherControl>();
    control.runVelocity = settings.runVelocity;
    control.jumpHeight = settings.jumpHeight;
    control.fallMultiplier = settings.fallMultiplier;
    control.gravity = settings.gravity;
    return control;
}

archer::ArcherControl& Control(TestWorld& world) {
    return *Find<archer::ArcherControl>(world.scene(), "player");
}
engine::Rigidbody2D& Body(TestWorld& world) { return *Find<engine::Rigidbody2D>(world.scene(), "player"); }

// The speed that just reaches the height: v * v = 2 * g * height, with g scaled as the body's is.
// Scale 2 and height 2 give the square root of 8 * kGravity.
float LaunchSpeed(float gravityScale, float height) {
    return std::sqrt(2.0f * kGravity * gravityScale * height);
}

// Leaves the release queued, to be taken up by the next frame. The world has made one step on
// return, so a check right after the call sees the speed of the very step that took the press.
void TapKey(TestWorld& world, engine::Key key) {
    world.engine->input().QueueKey(key, true);
    world.Frames(1, kStep);
    world.engine->input().QueueKey(key, false);
}

TEST(ArcherControl, MobileButtonsSteerAndRightWinsWhenBothAreHeld) {
    struct Case {
        const char* name;
        bool right;
        bool left;
        float direction;
    };
    const std::vector<Case> cases = {
        {"right held", true, false, 1.0f},
        {"left held", false, true, -1.0f},
        {"both held", true, true, 1.0f},
        {"none held, the keyboard is not read", false, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world([](Scene& scene) {
            AddFloor(scene);
            AddArcher(scene, {0, 0.5f});
        });
        world.Start();
        world.engine->input().SetMobilePlatform(true);
        // The axis pushes right in each case; the last one expects 0 all the same, which shows
        // that the axis is ignored on mobile.
        world.engine->input().QueueAxis("Horizontal", 1.0f);
        if (c.right) Control(world).DownRight();
        // Left is pressed last, so right wins by rule and not by being the latest press.
        if (c.left) Control(world).DownLeft();
        world.Frames(5, kStep);
        EXPECT_FLOAT_EQ(Control(world).direction, c.direction);
        EXPECT_NEAR(Body(world).velocity().x, 4.0f * c.direction, 1e-4f);
        EXPECT_NEAR(Find<engine::Animator>(world.scene(), "player")->GetFloat("speed"),
                    4.0f * std::abs(c.direction), 1e-4f);
    }
}

TEST(ArcherControl, ReleasingTheMobileButtonsStops) {
    TestWorld world([](Scene& scene) {
        AddFloor(scene);
        AddArcher(scene, {0, 0.5f});
    });
    world.Start();
    world.engine->input().SetMobilePlatform(true);
    Control(world).DownLeft();
    world.Frames(5, kStep);
    EXPECT_LT(Body(world).velocity().x, -3.9f);
    Control(world).UpLeft();
    world.Frames(2, kStep);
    EXPECT_NEAR(Body(world).velocity().x, 0.0f, 1e-4f);
}

TEST(ArcherControl, JumpsOnlyFromTheGroundAndOnlyWhenTheKeyGoesDown) {
    TestWorld world([](Scene& scene) {
        AddFloor(scene);
        AddArcher(scene, {0, 0.6f}, {.gravity = 2.0f});
    });
    world.Start();
    world.Frames(30, kStep);
    ASSERT_FALSE(Control(world).isJumping);
    EXPECT_TRUE(Find<engine::Animator>(world.scene(), "player")->GetBool("grounded"));
    const float restY = world.scene().Find("player")->position().y;
    const float launch = LaunchSpeed(2.0f, 2.0f);

    // W goes down and stays held through the flight and after the landing.
    world.engine->input().QueueKey(engine::Key::W, true);
    world.Frames(1, kStep);
    // The step that takes the press ends with the full launch speed; gravity begins to reduce it
    // in the next one.
    EXPECT_NEAR(Body(world).velocity().y, launch, 1e-3f);
    EXPECT_NEAR(Control(world).verticalVelocity, launch, 1e-3f);
    float apex = restY;
    // Eighty steps of 0.02 s are 1.6 s, which covers the flight and the landing. Step 10 is looked
    // at because the archer is in mid-air by then.
    for (int i = 0; i < 80; ++i) {
        world.Frames(1, kStep);
        apex = std::max(apex, world.scene().Find("player")->position().y);
        if (i == 10) {
            EXPECT_TRUE(Control(world).isJumping);
            EXPECT_FALSE(Find<engine::Animator>(world.scene(), "player")->GetBool("grounded"));
        }
    }
    EXPECT_NEAR(apex - restY, 2.0f, 0.15f) << "the jump reaches jumpHeight under the body's own gravity";
    ASSERT_FALSE(Control(world).isJumping);
    float highestWhileHeld = 0.0f;
    for (int i = 0; i < 40; ++i) {
        world.Frames(1, kStep);
        highestWhileHeld = std::max(highestWhileHeld, world.scene().Find("player")->position().y - restY);
    }
    EXPECT_LT(highestWhileHeld, 0.01f) << "a held key does not jump again after the landing";
    // W has to be up for a frame, or the tap on it further down would not count as a key-down.
    world.engine->input().QueueKey(engine::Key::W, false);
    world.Frames(1, kStep);

    // Up jumps too; a second key-down in the air changes nothing.
    TapKey(world, engine::Key::Up);
    world.Frames(10, kStep);
    ASSERT_TRUE(Control(world).isJumping);
    const float before = Body(world).velocity().y;
    TapKey(world, engine::Key::W);
    // The tap runs one step, so the speed must have lost just one step of gravity at scale 2; a
    // second jump would have set it back to the launch speed.
    EXPECT_NEAR(Body(world).velocity().y, before - kGravity * 2.0f * kStep, 1e-3f);
}

// The pad: the left stick runs and A jumps.
TEST(ArcherControl, ThePadsLeftStickRunsAndItsAJumps) {
    TestWorld world([](Scene& scene) {
        AddFloor(scene);
        AddArcher(scene, {0, 0.6f});
    });
    world.Start();
    world.Frames(30, kStep);
    engine::Input& input = world.engine->input();
    input.QueueStick(engine::Stick::Left, {-1, 0});
    world.Frames(2, kStep);
    EXPECT_NEAR(Body(world).velocity().x, -4.0f, 1e-3f);
    input.QueuePad(engine::PadButton::A, true);
    world.Frames(1, kStep);
    EXPECT_NEAR(Body(world).velocity().y, LaunchSpeed(1.0f, 2.0f), 1e-3f);
    input.QueuePad(engine::PadButton::A, false);
    input.QueueStick(engine::Stick::Left, {});
    // The archer is still in the air from the jump here, so centring the stick stops its run in
    // flight as well.
    world.Frames(2, kStep);
    EXPECT_NEAR(Body(world).velocity().x, 0.0f, 1e-3f);
}

TEST(ArcherControl, AJumpWhileRunningKeepsTheRunningSpeed) {
    TestWorld world([](Scene& scene) {
        AddFloor(scene);
        AddArcher(scene, {0, 0.6f});
    });
    world.Start();
    world.engine->input().QueueAxis("Horizontal", 1.0f);
    world.Frames(20, kStep);
    TapKey(world, engine::Key::W);
    EXPECT_NEAR(Body(world).velocity().x, 4.0f, 1e-4f);
    EXPECT_NEAR(Body(world).velocity().y, LaunchSpeed(1.0f, 2.0f), 1e-3f);
}

TEST(ArcherControl, AnyColliderCountsAsGroundEvenAWall) {
    TestWorld world([](Scene& scene) {
        AddArcher(scene, {0, 50.0f});
        GameObject& wall = scene.CreateObject("wall");
        wall.SetPosition({1.0f, 0, 0});
        // The wall reaches from -100 to 100 with its left face at x = 0.5, so the archer, pushed
        // right from a height of 50, has it at its side for the whole fall.
        wall.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 200.0f});
    });
    world.Start();
    world.engine->input().QueueAxis("Horizontal", 1.0f);
    world.Frames(10, kStep);
    ASSERT_LT(Body(world).velocity().y, 0.0f) << "falling along the wall";
    EXPECT_FALSE(Control(world).isJumping);
    EXPECT_TRUE(Find<engine::Animator>(world.scene(), "player")->GetBool("grounded"));
    // The launch speed replaces the falling speed rather than adding to it, so a jump out of a
    // fall starts as fast as one from the floor.
    TapKey(world, engine::Key::W);
    EXPECT_NEAR(Body(world).velocity().y, LaunchSpeed(1.0f, 2.0f), 1e-3f);
}

// Leaving one collider marks the archer airborne even while it still stands on another; the next
// report of the one it stands on puts it back on the ground.
TEST(ArcherControl, AContactThatGoesOnPutsTheArcherBackOnTheGround) {
    TestWorld world([](Scene& scene) {
        AddFloor(scene);
        AddArcher(scene, {0, 0.5f});
        GameObject& wall = scene.CreateObject("wall");
        wall.SetPosition({1.5f, 3.0f, 0});
        // The left face is at x = 1.5 - 0.5 = 1. Twenty steps at speed 4 would cover 1.6, enough
        // to run into it.
        wall.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 6.0f});
    });
    world.Start();
    world.engine->input().QueueAxis("Horizontal", 1.0f);
    world.Frames(20, kStep);
    world.engine->input().QueueAxis("Horizontal", -1.0f);
    // Collected over the steps, because the flag can be back to false one step after it was set,
    // and a single look at the end would miss it.
    bool airborneOnce = false;
    for (int i = 0; i < 10; ++i) {
        world.Frames(1, kStep);
        airborneOnce = airborneOnce || Control(world).isJumping;
    }
    world.engine->input().QueueAxis("Horizontal", 0.0f);
    world.Frames(2, kStep);
    EXPECT_TRUE(airborneOnce) << "leaving the wall ended a contact";
    EXPECT_FALSE(Control(world).isJumping) << "the floor's contact goes on";
    TapKey(world, engine::Key::W);
    EXPECT_NEAR(Body(world).velocity().y, LaunchSpeed(1.0f, 2.0f), 1e-3f);
}

// The extra pull while falling is the world's gravity times (fallMultiplier - 1), whatever the
// body's gravity scale; it starts with the first step that finds the archer falling.
TEST(ArcherControl, FallMultiplierAddsWorldGravityWhileFalling) {
    struct Case {
        float fallMultiplier;
        float gravityScale;
    };
    for (const Case& c : std::vector<Case>{{1.0f, 1.0f}, {2.0f, 1.0f}, {2.0f, 3.0f}}) {
        SCOPED_TRACE(testing::Message()
                     << "fallMultiplier " << c.fallMultiplier << ", scale " << c.gravityScale);
        TestWorld world([&](Scene& scene) {
            AddArcher(scene, {0, 100.0f}, {.fallMultiplier = c.fallMultiplier, .gravity = c.gravityScale});
        });
        world.Start();
        const int steps = 10;
        world.Frames(steps, kStep);
        // The body's own gravity acts in each of the 10 steps but the extra pull in 9, as the
        // archer is not falling yet when the first step begins. A multiplier of 2 at scale 3 gives
        // 10 * 3 + 9 * 1 = 39 times kGravity * kStep.
        const float expected = -steps * kGravity * c.gravityScale * kStep -
                               (steps - 1) * kGravity * (c.fallMultiplier - 1.0f) * kStep;
        EXPECT_NEAR(Body(world).velocity().y, expected, 1e-3f);
        EXPECT_NEAR(Body(world).velocity().x, 0.0f, 1e-6f);
    }
}

// A platform with its sensor on top, and a crate of the given tag dropped onto it.
void BuildLift(Scene& scene, const std::string& crateTag) {
    GameObject& lift = scene.CreateObject("platform");
    lift.AddComponent<archer::PlatformMovement>().speed = 2.0f;
    lift.AddComponent<engine::BoxCollider2D>().SetSize({4.0f, 0.5f});
    GameObject& sensor = scene.CreateObject("sensor", &lift);
    sensor.SetLocalPosition({0, 0.3f, 0});
    // The platform's top is at 0.25 and the sensor covers 0.25 to 0.35, so what lands on the
    // platform touches it. It is 0.1 narrower on either side, and as a child it rises along.
    sensor.AddComponent<engine::BoxCollider2D>().SetSize({3.8f, 0.1f});
    sensor.AddComponent<archer::PlatformCollCheck>();
    AddCrate(scene, "crate", crateTag, {0, 1.0f});
}

TEST(RisingPlatform, RisesWhileThePlayerStandsOnItsSensorAndStopsWhenItLeaves) {
    TestWorld world([](Scene& scene) { BuildLift(scene, "Player"); });
    world.Start();
    world.Frames(60, kStep);
    GameObject& lift = *world.scene().Find("platform");
    EXPECT_GT(lift.position().y, 1.0f);
    EXPECT_GT(world.scene().Find("crate")->position().y, lift.position().y) << "it carried the crate";

    world.scene().Find("crate")->SetPosition({20.0f, 0.0f, 0});
    // The end of the contact has to be noticed before the height is noted down, hence two steps
    // first.
    world.Frames(2, kStep);
    const float stoppedAt = lift.position().y;
    world.Frames(30, kStep);
    EXPECT_FLOAT_EQ(lift.position().y, stoppedAt) << "it stops where it is and never comes down";
    EXPECT_FALSE(lift.GetComponent<archer::PlatformMovement>()->move);
}

TEST(RisingPlatform, IgnoresAnythingNotTaggedPlayer) {
    TestWorld world([](Scene& scene) { BuildLift(scene, "enemyArrow"); });
    world.Start();
    world.Frames(60, kStep);
    EXPECT_FLOAT_EQ(world.scene().Find("platform")->position().y, 0.0f);
}

TEST(RisingPlatform, RisesAlongItsOwnUpAxis) {
    TestWorld world([](Scene& scene) {
        GameObject& lift = scene.CreateObject("platform");
        lift.SetEulerAngles({0, 0, 90.0f});
        auto& movement = lift.AddComponent<archer::PlatformMovement>();
        movement.speed = 2.0f;
        movement.move = true;
    });
    world.Start();
    world.Frames(10, kStep);
    const Vector3 at = world.scene().Find("platform")->position();
    // Turned by 90 degrees, the platform's up axis points along -x: 10 steps * 0.02 s * 2 = 0.4 to
    // the left. No sensor is involved, as move is set by hand.
    EXPECT_NEAR(at.x, -0.4f, 1e-4f);
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
}

// The archer is a bare object moved by the test; the ground's top is at height 1.
struct CameraWorld {
    TestWorld world;
    // At the default cameraSpeed of 50, a step of 0.02 s gives a factor of 1, so the camera lands
    // on its target in one step and heights can be compared directly.
    explicit CameraWorld(float cameraSpeed = 50.0f, float yoff = 1.0f)
        : world([cameraSpeed, yoff](Scene& scene) {
              scene.CreateObject("ground").SetPosition({0, 1.0f, 0});
              scene.CreateObject("player").SetPosition({0, 1.0f, 0});
              auto& follow = AddCamera(scene).gameObject().AddComponent<archer::CamFollow>();
              follow.player = scene.Find("player");
              follow.ground = scene.Find("ground");
              follow.xoff = 2.0f;
              follow.yoff = yoff;
              follow.yoffHigh = 3.0f;
              follow.cameraSpeed = cameraSpeed;
              follow.minDistanceFromGround = 2.0f;
              follow.maxDistanceFromGround = 5.0f;
          }) {}
    archer::CamFollow& follow() { return *Find<archer::CamFollow>(world.scene(), "Main Camera"); }
    Vector3 camera() { return world.scene().Find("Main Camera")->position(); }
    void PlaceArcher(float heightOverGround) {
        world.scene().Find("player")->SetPosition({0, 1.0f + heightOverGround, 0});
    }
};

TEST(CamFollow, SwitchesHeightOffsetOnlyWhenTheArcherLeavesTheBand) {
    CameraWorld cam;
    cam.world.Start();
    cam.world.Frames(1, kStep);
    ASSERT_NEAR(cam.follow().ypos, 0.0f, 1e-5f);
    struct Row {
        float height;
        float ypos;
    };
    // Above the band ypos is the archer's y less 3, below it the y less 1. Inside the band ypos
    // itself stands still, and not just the offset: at height 4 the archer's y is 5, yet ypos
    // stays 4 and does not become 5 - 3 = 2.
    const std::vector<Row> rows = {
        {6.0f, 7.0f - 3.0f},  // above the band: the high offset
        {4.0f, 4.0f},         // inside: the last choice holds
        {2.0f, 4.0f},         // the lower end belongs to the band
        {1.9f, 2.9f - 1.0f},  // below: the near-ground offset
        {5.0f, 1.9f},         // the upper end belongs to the band
        {5.1f, 6.1f - 3.0f}, {3.0f, 3.1f},
    };
    // The camera moves to the ypos it finds when the step begins, and ypos is then worked out
    // anew, so each row checks the camera against the value from the row before.
    float previous = cam.follow().ypos;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "height " << row.height);
        cam.PlaceArcher(row.height);
        cam.world.Frames(1, kStep);
        EXPECT_NEAR(cam.follow().ypos, row.ypos, 1e-5f);
        EXPECT_NEAR(cam.camera().y, previous, 1e-5f) << "the camera follows the height of the step before";
        previous = cam.follow().ypos;
    }
}

TEST(CamFollow, OnMobileTheFirstHeightUsesYoffBeforeItsExtraEight) {
    CameraWorld cam;
    cam.world.Start();
    cam.world.engine->input().SetMobilePlatform(true);
    cam.world.Frames(1, kStep);
    // The offset grows from 1 to 9 within the first frame, but the camera shows it one frame late:
    // it is first at 1 - 1 = 0, then at 1 - 9 = -8.
    EXPECT_NEAR(cam.camera().y, 1.0f - 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(cam.follow().yoff, 9.0f);
    cam.world.Frames(1, kStep);
    EXPECT_NEAR(cam.camera().y, 1.0f - 9.0f, 1e-5f);
}

TEST(CamFollow, EasesTowardsItsTargetAndSnapsWhenSpeedTimesStepReachesOne) {
    struct Case {
        float cameraSpeed;
        float fraction;
    };
    for (const Case& c : std::vector<Case>{{5.0f, 0.1f}, {50.0f, 1.0f}, {400.0f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "cameraSpeed " << c.cameraSpeed);
        CameraWorld cam(c.cameraSpeed, -2.0f);
        cam.world.Start();
        // From the origin, the position after one step is the target times the fraction: 5 * 0.02
        // = 0.1 gives (0.6, 0.3, -1). At 400 the product is 8, which counts as 1, so the camera
        // does not overshoot.
        cam.world.scene().Find("Main Camera")->SetPosition({0, 0, 0});
        // The archer stays at y = 1, because the camera would follow a new height only one step
        // later.
        cam.world.scene().Find("player")->SetPosition({4.0f, 1.0f, 0});
        cam.world.Frames(1, kStep);
        const Vector3 target{4.0f + 2.0f, 1.0f + 2.0f, -10.0f};
        const Vector3 at = cam.camera();
        EXPECT_NEAR(at.x, target.x * c.fraction, 1e-4f);
        EXPECT_NEAR(at.y, target.y * c.fraction, 1e-4f);
        EXPECT_NEAR(at.z, target.z * c.fraction, 1e-4f);
    }
}

TEST(LevelManager, OnlyThePlayerTouchingTheExitLoadsTheNextLevel) {
    struct Case {
        const char* tag;
        const char* sceneAfter;
    };
    for (const Case& c : std::vector<Case>{{"Player", "next"}, {"playerArrow", "main"}, {"enemy", "main"}}) {
        SCOPED_TRACE(c.tag);
        TestWorld world(
            [&](Scene& scene) {
                GameObject& exit = scene.CreateObject("levelExit");
                exit.AddComponent<engine::BoxCollider2D>().SetSize({4.0f, 1.0f});
                // Index 1 is "next", the second name in the list given to the world.
                exit.AddComponent<archer::LevelManager>().nextLevelIndex = 1;
                AddCrate(scene, "crate", c.tag, {0, 1.5f});
            },
            {"main", "next"});
        world.AddScene("next", [](Scene&) {});
        world.Start();
        world.Frames(60, kStep);
        EXPECT_EQ(world.scene().name(), c.sceneAfter);
    }
}

}  // namespace
}  // namespace archer_test
