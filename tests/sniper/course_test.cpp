/*
 * Checks four course parts in small scenes built in code: the pooling of obstacles, the scrolling
 * layers, the spots that build their patterns on demand, and the follow camera. A test sets the
 * scene up, lets it start, moves the player or presses by hand, and advances a chosen number of
 * frames before it compares positions. Because pooling and scrolling depend on physics steps and
 * on frame order, the exact number of frames run is part of the expected values. The pattern
 * builders count their calls in a shared array, which the spot test clears before it uses it.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/components/renderers.h"
#include "sniper/cam.h"
#include "sniper/course.h"
#include "sniper/pooling.h"
#include "sniper/scrolling_offset.h"
#include "sniper_fixtures.h"

namespace sniper_test {
namespace {

// Four obstacles 10 apart, driven by a "player" that the test moves by hand.
struct CourseWorld {
    explicit CourseWorld(bool parallaxing = false)
        : world([parallaxing](Scene& scene) {
              GameObject& player = scene.CreateObject("player");
              auto& pooling = scene.CreateObject("course").AddComponent<sniper::Pooling>();
              pooling.player = player;
              pooling.obsjectSize = 10.0f;
              pooling.yPos = -2.0f;
              pooling.isParallaxing = parallaxing;
              for (int i = 0; i < 4; ++i) {
                  GameObject& obstacle = scene.CreateObject("obstacle" + std::to_string(i));
                  obstacle.SetPosition({-100.0f, 50.0f, 3.0f});  // wherever the editor left it
                  pooling.obstacles.push_back(obstacle);
              }
          }) {}

    // Runs one frame after the load, so the first expectations already include one physics step; a
    // parallaxing course has drifted by 0.1 when this returns.
    void Start() {
        world.Start();
        world.Frames(1, kStep);
    }
    // Moves the player and then runs a single frame, so the pool gets one chance to react. A long
    // jump therefore needs more frames before the course has caught up.
    void MovePlayerTo(float x) {
        world.scene().Find("player")->SetPosition({x, 0, 0});
        world.Frames(1, kStep);
    }
    // Lists the positions by obstacle number, not from left to right. A recycled obstacle keeps
    // its index, so {40, 10, 20, 30} says that obstacle 0 has gone from the rear to the front.
    std::vector<float> Xs() {
        std::vector<float> xs;
        for (int i = 0; i < 4; ++i)
            xs.push_back(world.scene().Find("obstacle" + std::to_string(i))->position().x);
        return xs;
    }
    sniper::Pooling& pooling() { return *world.scene().FindObjectOfType<sniper::Pooling>(); }

    TestWorld world;
};

TEST(Pooling, LaysTheObstaclesOutInSlotsAtTheCoursesHeight) {
    CourseWorld course;
    course.Start();
    EXPECT_EQ(course.Xs(), (std::vector<float>{0, 10, 20, 30}));
    for (int i = 0; i < 4; ++i) {
        const Vector3 at = course.world.scene().Find("obstacle" + std::to_string(i))->position();
        EXPECT_EQ(at.y, -2.0f);
        EXPECT_EQ(at.z, 0.0f);
    }
    // With slots at 0, 10, 20 and 30, the limit is the last slot but one, LastPos the rearmost and
    // FirstPos the frontmost. The tests below rely on the same spacing: the front is limit + 10
    // and the rear is limit - 20.
    EXPECT_EQ(course.pooling().LimitPos(), (Vector2{20, -2}));
    EXPECT_EQ(course.pooling().LastPos(), (Vector2{0, -2}));
    EXPECT_EQ(course.pooling().FirstPos(), (Vector2{30, -2}));
}

TEST(Pooling, MovesTheRearmostObstacleToANewFrontSlotEachTimeTheBulletPassesTheLimit) {
    struct Move {
        float playerX;
        std::vector<float> xs;
        int count;
        float limit;
    };
    // The player must be strictly beyond the limit. At 20.5 the limit 20 is passed: obstacle 0
    // goes from 0 to 30 + 10 = 40 and the limit becomes 30. At 50.5 obstacle 3 goes to 70, and the
    // count returns to 0, so at 60.5 obstacle 0 is next again and lands at 80.
    const std::vector<Move> moves = {
        {15.0f, {0, 10, 20, 30}, 0, 20},  {20.0f, {0, 10, 20, 30}, 0, 20},  // not beyond it yet
        {20.5f, {40, 10, 20, 30}, 1, 30}, {29.0f, {40, 10, 20, 30}, 1, 30}, {30.5f, {40, 50, 20, 30}, 2, 40},
        {40.5f, {40, 50, 60, 30}, 3, 50}, {50.5f, {40, 50, 60, 70}, 0, 60},  // the count wraps
        {60.5f, {80, 50, 60, 70}, 1, 70},
    };
    CourseWorld course;
    course.Start();
    for (const Move& move : moves) {
        SCOPED_TRACE(move.playerX);
        course.MovePlayerTo(move.playerX);
        EXPECT_EQ(course.Xs(), move.xs);
        EXPECT_EQ(course.pooling().Count(), move.count);
        EXPECT_EQ(course.pooling().LimitPos().x, move.limit);
        EXPECT_EQ(course.pooling().FirstPos().x, move.limit + 10);
        EXPECT_EQ(course.pooling().LastPos().x, move.limit - 20);
    }
}

TEST(Pooling, MovesAtMostOneObstacleAFrame) {
    CourseWorld course;
    course.Start();
    // The jump to 100 passes many slots at once, but a frame advances the limit by one slot of 10.
    course.MovePlayerTo(100.0f);
    EXPECT_EQ(course.Xs(), (std::vector<float>{40, 10, 20, 30}));
    course.world.Frames(1, kStep);
    EXPECT_EQ(course.Xs(), (std::vector<float>{40, 50, 20, 30}));
    // One frame in MovePlayerTo, one more and these six make eight moves: the limit goes from 20
    // to 20 + 8 * 10 = 100, and each of the four obstacles has moved twice. The player at 100 is
    // then not beyond the limit, so the next frame changes nothing.
    course.world.Frames(6, kStep);
    EXPECT_EQ(course.pooling().LimitPos().x, 100.0f) << "caught up after eight frames";
    EXPECT_EQ(course.Xs(), (std::vector<float>{80, 90, 100, 110}));
    course.world.Frames(1, kStep);
    EXPECT_EQ(course.Xs(), (std::vector<float>{80, 90, 100, 110}));
}

TEST(Pooling, ParallaxingSlotsDriftATenthEveryPhysicsStep) {
    CourseWorld course(true);
    course.Start();  // one step so far
    EXPECT_NEAR(course.pooling().LimitPos().x, 20.1f, 1e-4f);
    // Start ran one step and these are nine more, so each slot position has drifted by 10 * 0.1 =
    // 1.
    course.world.Frames(9, kStep);
    EXPECT_NEAR(course.pooling().LimitPos().x, 21.0f, 1e-4f);
    EXPECT_NEAR(course.pooling().FirstPos().x, 31.0f, 1e-4f);
    EXPECT_NEAR(course.pooling().LastPos().x, 1.0f, 1e-4f);
    EXPECT_EQ(course.pooling().LimitPos().y, -2.0f);
    // Each frame's step drifts the limit before the frame compares the player's x with it.
    course.MovePlayerTo(20.95f);
    // The obstacle is still at exactly 0 after eleven steps: the drift moves the slot positions,
    // not the obstacles already laid.
    EXPECT_EQ(course.Xs()[0], 0.0f) << "the limit, 21.1 by now, moved on";
    course.MovePlayerTo(21.25f);
    // This frame's step takes the limit to 21.2, which 21.25 passes. The front slot has drifted to
    // 31.2, so the obstacle lands one spacing further, at 41.2.
    EXPECT_NEAR(course.Xs()[0], 41.2f, 1e-4f);
}

// A layer turned by 90 degrees scrolls along its own x, which points up.
TEST(ScrollingOffset, WaitsForTheShotThenMovesItsVelocityEveryStepAlongItsOwnXUntilTheAttemptEnds) {
    RigWorld rig({}, [](Scene& scene) {
        GameObject& flat = scene.CreateObject("flat");
        flat.AddComponent<sniper::scrollingOffset>().velocity = 0.25f;
        GameObject& turned = scene.CreateObject("turned");
        turned.SetEulerAngles({0, 0, 90});
        turned.AddComponent<sniper::scrollingOffset>().velocity = 0.5f;
    });
    rig.Start();
    rig.Frames(10);
    EXPECT_EQ(rig.scene().Find("flat")->position(), Vector3()) << "still before the shot";
    rig.Press();
    rig.Frames(1);
    EXPECT_NEAR(rig.scene().Find("flat")->position().x, 0.25f, 1e-5f) << "the press's own step";
    rig.Release();
    rig.Frames(3);
    // The press's step and three more make four: 4 * 0.25 = 1 for the flat layer, and 4 * 0.5 = 2
    // for the turned one, along world y.
    EXPECT_NEAR(rig.scene().Find("flat")->position().x, 1.0f, 1e-5f);
    const Vector3 turned = rig.scene().Find("turned")->position();
    EXPECT_NEAR(turned.x, 0.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 2.0f, 1e-5f);

    rig.control().GameOver();
    rig.Frames(5);
    EXPECT_NEAR(rig.scene().Find("flat")->position().x, 1.0f, 1e-5f) << "stopped with the attempt";
}

// At 100 frames a second every other frame has no physics step; the shot may fall on either.
TEST(ScrollingOffset, StartsWithTheShotWhetherOrNotItsFrameHasAPhysicsStep) {
    constexpr float kHalfStep = kStep / 2.0f;
    for (const bool pressOnAStep : {true, false}) {
        SCOPED_TRACE(pressOnAStep ? "press on a frame with a step" : "press on a frame without one");
        RigWorld rig({}, [](Scene& scene) {
            scene.CreateObject("layer").AddComponent<sniper::scrollingOffset>().velocity = 0.25f;
        });
        rig.Start();
        rig.world.Frames(3, kHalfStep);
        const auto steps = [&rig] { return rig.world.time().stepCount; };
        const auto stepsBefore = steps();
        rig.world.Frames(1, kHalfStep);
        // Steps fall on alternate frames, so the frame just run tells what the next one will be.
        // If it matched the wanted kind, the next would be the opposite, and one more frame is run
        // to put the press on the right kind. The ASSERT_EQ below confirms it.
        if ((steps() > stepsBefore) == pressOnAStep) rig.world.Frames(1, kHalfStep);

        // Counted before the press, so that a step in the shot's own frame is part of the expected
        // distance.
        const auto beforeShot = steps();
        rig.Press();
        rig.world.Frames(1, kHalfStep);
        ASSERT_EQ(steps() > beforeShot, pressOnAStep);
        EXPECT_EQ(rig.body().bodyType(), engine::BodyType2D::Dynamic) << "fired";
        rig.Release();
        rig.world.Frames(20, kHalfStep);
        const auto stepsSinceShot = static_cast<float>(steps() - beforeShot);
        ASSERT_GE(stepsSinceShot, 10.0f);
        EXPECT_NEAR(rig.scene().Find("layer")->position().x, 0.25f * stepsSinceShot, 1e-4f);
    }
}

// Two patterns that count their builds: a figure whose one sprite greys when it is knocked, and a
// crate.
std::array<int, 2> builds{};

sniper::CourseSpot::Pattern BuildFigure(Scene& scene, GameObject& spot) {
    ++builds[0];
    GameObject& root = scene.CreateObject("figurePattern", &spot);
    // Switched off before TargetFigure is added, so the figure wakes when the pattern is shown, by
    // which time the torso and the points text exist. Waking earlier, it would find no parts to
    // grey when knocked.
    root.SetActive(false);
    auto& figure = root.AddComponent<sniper::TargetFigure>();
    auto& sprite = scene.CreateObject("torso", &root).AddComponent<engine::SpriteRenderer>();
    sprite.color = engine::Color{0.2f, 0.6f, 0.2f};
    figure.points = scene.CreateObject("points", &root).AddComponent<engine::WorldText>();
    return {root, {}, {figure}};
}

sniper::CourseSpot::Pattern BuildCrate(Scene& scene, GameObject& spot) {
    ++builds[1];
    GameObject& root = scene.CreateObject("cratePattern", &spot);
    root.SetActive(false);
    return {root, {}, {}};
}

constexpr std::array<sniper::CourseSpot::Kind, 2> kTwoKinds = {
    {{BuildFigure, 1.0f, 1.0f}, {BuildCrate, 1.0f, 1.0f}}};

// The scene loads with no pattern built; a spot builds each the first time it shows it, whole, and
// shows it again from then on without building it anew.
TEST(CourseSpot, BuildsEachPatternTheFirstTimeItShowsItAndOnlyThen) {
    // The counters are global and would carry over if the test ran again in the same process.
    builds = {};
    TestWorld world([](Scene& scene) {
        auto& spot = scene.CreateObject("spot").AddComponent<sniper::CourseSpot>();
        spot.kinds = kTwoKinds;
        // With no weight on the empty place, Lay has to choose a pattern. The loop checks that the
        // kind is not negative before using it as an index.
        spot.emptyEasyWeight = 0.0f;
    });
    world.Start();
    world.Frames(1);
    sniper::CourseSpot& spot = *world.scene().FindObjectOfType<sniper::CourseSpot>();
    EXPECT_EQ(spot.Built(), 0) << "nothing built at the load";
    std::array<int, 2> shown{};
    for (int lay = 0; lay < 40; ++lay) {
        const int kind = spot.Lay(world.engine->random(), 0.0f, 5.0f, 0);
        ASSERT_GE(kind, 0);
        ++shown[static_cast<std::size_t>(kind)];
        // Find passes over inactive objects, so the pattern not on show gives null both before it
        // is built and after it has been switched off.
        EXPECT_NE(world.scene().Find(kind == 0 ? "figurePattern" : "cratePattern"), nullptr) << lay;
        EXPECT_EQ(world.scene().Find(kind == 0 ? "cratePattern" : "figurePattern"), nullptr) << lay;
    }
    // Both patterns must have come up at least twice; otherwise a single build of each would not
    // show that they are reused.
    ASSERT_GT(shown[0], 1);
    ASSERT_GT(shown[1], 1);
    EXPECT_EQ(builds, (std::array<int, 2>{1, 1}));
    EXPECT_EQ(spot.Built(), 2);

    // Lays until the figure is the one on show, since Find below would not return it while it is
    // inactive.
    while (spot.Lay(world.engine->random(), 0.0f, 5.0f, 0) != 0) {
    }
    auto* figure = world.scene().Find("figurePattern")->GetComponent<sniper::TargetFigure>();
    figure->Knock(100);
    const engine::Color knocked =
        figure->gameObject().FindChild("torso")->GetComponent<engine::SpriteRenderer>()->color;
    EXPECT_NE(knocked.g, 0.6f) << "the figure woke after its parts were built and knew them";
}

TEST(Cam, FollowsTheBulletAlongXAtAFixedHeightOrAlongYAtXZero) {
    struct Case {
        bool yConstant;
        Vector3 expected;  // the player at (7, 3), xoff 4, yoff 2
    };
    // With yConstant, x is 7 + 4 = 11 and y is yoff itself, 2. Without it, x stays 0 and y is 3 -
    // 2 = 1, so yoff is subtracted there. In both cases z is -10.
    for (const Case& c : std::vector<Case>{{true, {11, 2, -10}}, {false, {0, 1, -10}}}) {
        SCOPED_TRACE(c.yConstant);
        TestWorld world([&c](Scene& scene) {
            GameObject& player = scene.CreateObject("player");
            player.SetPosition({7, 3, 0});
            auto& follow = scene.CreateObject("camera").AddComponent<sniper::cam>();
            follow.player = player;
            follow.yConstant = c.yConstant;
            follow.xoff = 4.0f;
            follow.yoff = 2.0f;
        });
        world.Start();
        world.Frames(1, kStep);
        EXPECT_EQ(world.scene().Find("camera")->position(), c.expected);
        // The player moves by 2 on both axes, but the camera may follow on one of them alone.
        world.scene().Find("player")->SetPosition({9, 5, 0});
        world.Frames(1, kStep);
        EXPECT_EQ(world.scene().Find("camera")->position(),
                  c.expected + (c.yConstant ? Vector3{2, 0, 0} : Vector3{0, 2, 0}));
    }
}

}  // namespace
}  // namespace sniper_test
