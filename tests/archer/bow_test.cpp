/*
 * Checks how the player's bow turns a pointer drag, or a pull of the pad's right stick, into an
 * arrow: aim, launch speed, ammunition, arming and lifetime. Each test builds a small scene, calls
 * Start, queues input and runs frames, because the bow reacts to queued input when a frame runs.
 * Results are read straight from the bow component, its drag line and the newest arrow. The launch
 * velocity points from the drag's end back to its start, multiplied by maxForce and then cut down
 * until it fits under maxVelocity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "archer_fixtures.h"
#include "engine/components/ui_build.h"

namespace archer_test {
namespace {

// The player's side with the camera at the origin: world (0, 0) is the middle of the 1280x720 screen.
struct BowWorld {
    TestWorld world;
    // Both parameters are captured by value, so the scene builder does not depend on the
    // constructor's arguments staying alive.
    explicit BowWorld(int arrows = 3, bool withEventSystem = true)
        : world([arrows, withEventSystem](Scene& scene) { AddPlayerSide(scene, arrows, withEventSystem); }) {}

    archer::BowPlayer& bow() { return *Find<archer::BowPlayer>(world.scene(), "bow"); }
    engine::Input& input() { return world.engine->input(); }
    // The input queue takes screen pixels; the main camera converts, so the tests can be written
    // in world units.
    Vector2 Screen(Vector2 at) {
        return engine::Camera::Main(world.scene())->WorldToScreenPoint({at.x, at.y, 0}).XY();
    }
    void Press(Vector2 at) { input().QueuePointerDown(Screen(at)); }
    void Move(Vector2 at) { input().QueuePointerMove(Screen(at)); }
    void Release(Vector2 at) { input().QueuePointerUp(Screen(at)); }
    void Frame() { world.Frames(1, kStep); }
    // Press, drag and release over three frames.
    void Shoot(Vector2 from, Vector2 to) {
        Press(from);
        // Each step gets a frame of its own because the release launches along the direction the
        // previous frame computed. With the move and the release in one frame, the new aim would
        // be missed.
        Frame();
        Move(to);
        Frame();
        Release(to);
        Frame();
    }
    // Call this after a shot and while that arrow still exists, since the bow's reference to it is
    // dereferenced here.
    GameObject& NewestArrow() { return *bow().arrow; }
    Vector2 NewestArrowVelocity() { return NewestArrow().GetComponent<engine::Rigidbody2D>()->velocity(); }
    // Armed means that the arrow's box collider is enabled; with the collider off it flies through
    // everything.
    bool Armed(GameObject& arrow) { return arrow.GetComponent<engine::BoxCollider2D>()->enabled(); }
};

float ZAngle(const GameObject& object) { return object.localEulerAngles().z; }

TEST(BowPlayer, ADragAimsTheBowAndItsReleaseLoosesAnArrowOppositeToIt) {
    BowWorld w;
    w.world.Start();
    // Moving the archer off the origin shows that the bow and the launch point follow the player,
    // not the place on the screen where the drag is made.
    w.world.scene().Find("player")->SetPosition({0.5f, -1.0f, 0});
    w.Press({1, 1});
    w.Frame();
    w.Move({0, 0});
    w.Frame();
    GameObject& bowObject = *w.world.scene().Find("bow");
    const auto& line = *w.bow().line;
    EXPECT_TRUE(line.enabled());
    ASSERT_EQ(line.positionCount(), 2);
    EXPECT_NEAR(line.GetPosition(0).x, 1.0f, 1e-4f);
    EXPECT_NEAR(line.GetPosition(0).y, 1.0f, 1e-4f);
    EXPECT_NEAR(line.GetPosition(1).x, 0.0f, 1e-4f);
    EXPECT_NEAR(line.GetPosition(1).y, 0.0f, 1e-4f);
    // The drag runs from (1, 1) to (0, 0), so the launch direction is (1, 1), which lies at 45
    // degrees.
    EXPECT_NEAR(ZAngle(bowObject), 45.0f, 1e-3f) << "a drag down-left turns the bow up-right";
    EXPECT_NEAR(bowObject.position().x, 0.5f, 1e-6f);
    EXPECT_NEAR(bowObject.position().y, -1.0f, 1e-6f);

    w.Release({0, 0});
    w.Frame();
    EXPECT_FALSE(line.enabled());
    EXPECT_FALSE(w.bow().isTouching);
    EXPECT_EQ(w.bow().numberOfArrows, 2);
    EXPECT_EQ(w.bow().count, 1);
    ASSERT_EQ(w.bow().arrows.size(), 1u);
    GameObject& arrow = w.NewestArrow();
    EXPECT_EQ(arrow.tag(), "playerArrow");
    // The drag vector (1, 1) times a maxForce of 2 gives (2, 2), a speed of about 2.83. That is
    // under the cap of 10, so nothing is divided.
    EXPECT_NEAR(w.NewestArrowVelocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(w.NewestArrowVelocity().y, 2.0f, 1e-4f);
    // The tolerance is wider than for the speed because the arrow may already have flown for part
    // of a frame.
    EXPECT_NEAR(arrow.position().x, 0.5f, 0.05f) << "launched from the bow";
    // The -x axis starts at 180 degrees; turned by 225 it reaches 405, the same as 45, the
    // direction of flight.
    EXPECT_NEAR(ZAngle(arrow), 225.0f, 1e-3f) << "the arrow's -x axis points along its flight";
    EXPECT_FALSE(w.Armed(arrow));
}

// The release reads the drag as the previous frame left it: with the press in the same frame, that
// is the last launch vector, or zero before any aim.
TEST(BowPlayer, ReleaseUsesTheDirectionOfThePreviousFrame) {
    struct Case {
        const char* name;
        bool aimFirst;
        Vector2 velocity;
    };
    // In the second case the first shot leaves a launch vector of 8, which the release multiplies
    // by maxForce 2 again to get 16. Dividing by 1.2 gives 13.33, 11.11 and then 9.26, the first
    // value under 10.
    const std::vector<Case> cases = {
        {"press and release in one frame before any aim", false, {0, 0}},
        {"press and release in one frame after a shot of 8", true, {16.0f / 1.2f / 1.2f / 1.2f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BowWorld w;
        w.world.Start();
        if (c.aimFirst) {
            w.Shoot({2, 0}, {-2, 0});
            ASSERT_NEAR(w.NewestArrowVelocity().x, 8.0f, 1e-3f);
        }
        w.Press({3, 3});
        // No frame runs between the press and the release, so the bow has no chance to aim along
        // the new drag.
        w.Release({3, 3});
        w.Frame();
        EXPECT_NEAR(w.NewestArrowVelocity().x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(w.NewestArrowVelocity().y, c.velocity.y, 1e-3f);
        EXPECT_LE(w.NewestArrowVelocity().Magnitude(), w.bow().maxVelocity);
    }
}

TEST(BowPlayer, AZeroLengthDragLeavesTheBowAtMinus180AndLaunchesNothingFast) {
    BowWorld w;
    w.world.Start();
    w.Shoot({1, 1}, {1, 1});
    // localEulerAngles gives the turn of -180 degrees as 180, which is the same rotation.
    EXPECT_NEAR(ZAngle(*w.world.scene().Find("bow")), 180.0f, 1e-3f);
    EXPECT_NEAR(w.NewestArrowVelocity().Magnitude(), 0.0f, 1e-6f);
}

TEST(BowPlayer, LaunchSpeedIsDividedBy1Point2UntilUnderTheCap) {
    struct Case {
        float dragLength;
        float speed;
    };
    // maxForce 4, maxVelocity 10.
    const std::vector<Case> cases = {
        {1.25f, 5.0f},                                     // under the cap: as dragged
        {3.25f, 13.0f / 1.2f / 1.2f},                      // twice
        {6.0f, 24.0f / 1.2f / 1.2f / 1.2f / 1.2f / 1.2f},  // 2.4 times the cap: about 0.96 of it
    };
    // The drag length times 4 is the raw speed. 1.25 gives 5 and stays; 3.25 gives 13, then 10.83
    // and 9.03; 6 gives 24, then 20, 16.67, 13.89, 11.57 and 9.65.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.dragLength);
        BowWorld w;
        w.world.Start();
        w.bow().maxForce = 4.0f;
        w.Shoot({3, 0}, {3 - c.dragLength, 0});
        EXPECT_NEAR(w.NewestArrowVelocity().x, c.speed, 1e-3f);
        EXPECT_NEAR(w.NewestArrowVelocity().y, 0.0f, 1e-4f);
    }
}

TEST(BowPlayer, APressOverAnInterfaceControlStartsNoDrag) {
    struct Case {
        const char* name;
        bool mobile;
        bool touchOnButton;
        bool pointerOnButton;
        bool drags;
    };
    const std::vector<Case> cases = {
        {"mouse on the button", false, false, true, false},
        {"first finger on the button", true, true, false, false},
        {"mouse off the button", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The world is built by hand instead of through BowWorld because the canvas and its button
        // have to be part of the scene.
        TestWorld world([](Scene& scene) {
            AddPlayerSide(scene);
            engine::Canvas& canvas = engine::AddCanvas(scene, "controls");
            engine::AddButton(scene, canvas.gameObject(), "button", "Jump", {{0.5f, 0.5f}, {}, {300, 300}},
                              {});
        });
        world.Start();
        engine::Input& input = world.engine->input();
        input.SetMobilePlatform(c.mobile);
        // The first point is the middle of the 1280x720 screen, where the button sits; the second
        // is well clear of it.
        const Vector2 onButton{640, 360};
        const Vector2 offButton{100, 600};
        // On a phone the finger decides, not the pointer: the second case puts the touch on the
        // button and the pointer off it, and still no drag may start.
        if (c.mobile)
            input.QueueTouches({{0, c.touchOnButton ? onButton : offButton, engine::TouchPhase::Began}});
        input.QueuePointerDown(c.pointerOnButton ? onButton : offButton);
        world.Frames(1, kStep);
        auto& bow = *Find<archer::BowPlayer>(world.scene(), "bow");
        EXPECT_EQ(bow.isTouching, c.drags);
        // The release comes down away from the button in every case, so the outcome depends on
        // where the press was. A drag that did start uses one arrow and leaves 2 of 3.
        input.QueuePointerUp({200, 200});
        world.Frames(1, kStep);
        EXPECT_EQ(bow.numberOfArrows, c.drags ? 2 : 3);
        EXPECT_EQ(bow.arrows.size(), c.drags ? 1u : 0u);
    }
}

TEST(BowPlayer, OnlyTheNewestArrowArmsAndOnlyBeyondFiveUnitsFromTheArcher) {
    BowWorld w;
    w.world.Start();
    w.Shoot({2, 0}, {-2, 0});  // 8 units per second to the right, no gravity
    GameObject& first = w.NewestArrow();
    while (first.position().x < 2.0f) w.Frame();
    // Just past 2 units the arrow is short of the 5 it needs, so it is still unarmed when the next
    // shot replaces it as the newest.
    EXPECT_FALSE(w.Armed(first));

    w.Shoot({2, 0}, {-2, 0});
    GameObject& second = w.NewestArrow();
    ASSERT_NE(&first, &second);
    for (int frame = 0; frame < 60; ++frame) {
        w.Frame();
        SCOPED_TRACE(testing::Message() << "second arrow at " << second.position().x);
        // Comparing on every frame covers both sides of the limit: the collider is off up to 5
        // units and on beyond them.
        EXPECT_EQ(w.Armed(second), second.position().x > 5.0f);
    }
    // The older arrow must have passed 5 units as well, or finding it unarmed would prove nothing.
    EXPECT_GT(first.position().x, 5.0f);
    EXPECT_FALSE(w.Armed(first)) << "an older arrow keeps flying unarmed";
}

TEST(BowPlayer, ArrowsVanishFiveSecondsAfterTheLaunchAndStayListed) {
    BowWorld w;
    w.world.Start();
    w.Shoot({1, 0}, {0, 0});
    // A Ref tests false once its object is destroyed, whereas a plain reference would be left
    // dangling.
    const engine::Ref<GameObject> arrow = w.bow().arrow;
    // 98 steps of 0.05 s make 4.9 s and four more make 5.1 s, one on each side of the five-second
    // life.
    w.world.Frames(98, 0.05f);
    EXPECT_TRUE(arrow) << "4.9 s after the launch";
    w.world.Frames(4, 0.05f);
    EXPECT_FALSE(arrow) << "5.1 s after the launch";
    ASSERT_EQ(w.bow().arrows.size(), 1u);
    // The entry outlives its arrow, so code that walks this list has to test an entry before using
    // it.
    EXPECT_FALSE(w.bow().arrows[0]);
}

TEST(BowPlayer, WithNoArrowsLeftAPressStartsNoDrag) {
    BowWorld w(1);
    w.world.Start();
    w.Shoot({1, 0}, {0, 0});
    EXPECT_EQ(w.bow().numberOfArrows, 0);
    // The second gesture finds a count of 0 and must neither add an arrow nor take the count to
    // -1.
    w.Shoot({1, 0}, {0, 0});
    EXPECT_FALSE(w.bow().isTouching);
    EXPECT_EQ(w.bow().arrows.size(), 1u);
    EXPECT_EQ(w.bow().numberOfArrows, 0);
}

TEST(BowPlayer, ASceneWithoutAnEventSystemIsReportedAndTheBowStillWorks) {
    for (bool withEventSystem : {true, false}) {
        SCOPED_TRACE(withEventSystem ? "with an event system" : "without one");
        BowWorld w(3, withEventSystem);
        w.world.Start();
        w.Shoot({1, 0}, {0, 0});
        const std::vector<std::string> expected =
            withEventSystem ? std::vector<std::string>{}
                            : std::vector<std::string>{
                                  "error: You need include a EventSystem in the scene to this scripts works"};
        // The whole log is compared, so any additional line fails the test too.
        EXPECT_EQ(w.world.logLines, expected);
        EXPECT_EQ(w.bow().numberOfArrows, 2);
    }
}

// The pad's right stick pulls the bow from the archer; letting it spring back looses the arrow, at
// the speed and opposite to the direction of the deepest pull, a full pull giving the fastest.
TEST(BowPlayer, TheRightStickPullsTheBowAndLettingGoLoosesTheArrow) {
    struct Case {
        const char* name;
        std::vector<Vector2> stick;  // one position a frame, ending at rest
        Vector2 velocity;            // maxForce 2, maxVelocity 10
    };
    // The deepest pull sets the speed, so springing back through -0.6 still gives 10, while half a
    // pull gives 5. In the last case (0, -1) is as deep as the first pull and replaces it, so a
    // full pull can still be re-aimed.
    const std::vector<Case> cases = {
        {"a full pull back", {{-1, 0}, {-1, 0}, {0, 0}}, {10, 0}},
        {"a full pull through its spring back", {{-1, 0}, {-0.6f, 0}, {-0.2f, 0}}, {10, 0}},
        {"half a pull", {{-0.5f, 0}, {-0.5f, 0}, {-0.4f, 0}, {0, 0}}, {5, 0}},
        {"a pull turned downwards before the release", {{-1, 0}, {-0.7f, -0.7f}, {0, -1}, {0, 0}}, {0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BowWorld w;
        w.world.Start();
        w.world.scene().Find("player")->SetPosition({0.5f, -1.0f, 0});
        // The last position is left out because it is the release. A stick at 0.4 still counts as
        // held here and one at 0.2 as let go, so the threshold lies between them.
        for (std::size_t i = 0; i + 1 < c.stick.size(); ++i) {
            w.input().QueueStick(engine::Stick::Right, c.stick[i]);
            w.Frame();
            EXPECT_TRUE(w.bow().line->enabled()) << "the pull shows while held";
            EXPECT_EQ(w.bow().numberOfArrows, 3);
        }
        EXPECT_NEAR(w.bow().line->GetPosition(0).x, 0.5f, 1e-4f) << "pulled from the archer";
        EXPECT_NEAR(w.bow().line->GetPosition(0).y, -1.0f, 1e-4f);
        w.input().QueueStick(engine::Stick::Right, c.stick.back());
        w.Frame();
        EXPECT_FALSE(w.bow().line->enabled());
        ASSERT_EQ(w.bow().arrows.size(), 1u);
        EXPECT_EQ(w.bow().numberOfArrows, 2);
        EXPECT_NEAR(w.NewestArrowVelocity().x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(w.NewestArrowVelocity().y, c.velocity.y, 1e-3f);
    }
}

// The press in the middle of the screen that the pad's A (the jump) or right trigger gives in play
// is no drag: it looses no arrow.
TEST(BowPlayer, ThePressThePadGivesLoosesNoArrow) {
    for (engine::PadButton button : {engine::PadButton::A, engine::PadButton::RightTrigger}) {
        SCOPED_TRACE(engine::PadButtonName(button));
        BowWorld w;
        w.world.Start();
        // The pad button goes down a frame before the pointer press, so it is already held when
        // the press arrives.
        w.input().QueuePad(button, true);
        w.Frame();
        w.Press({0, 0});
        w.Frame();
        // Both releases fall into one frame: a press that was ignored has to stay ignored even
        // though the button is let go with it.
        w.input().QueuePad(button, false);
        w.Release({0, 0});
        w.Frame();
        EXPECT_TRUE(w.bow().arrows.empty());
        EXPECT_EQ(w.bow().numberOfArrows, 3);
    }
}

// A stick resting near its middle, or one pulled with no arrow left, looses nothing.
TEST(BowPlayer, AStickNearItsMiddleOrWithNoArrowsLeftPullsNothing) {
    for (int arrows : {3, 0}) {
        SCOPED_TRACE(arrows);
        BowWorld w(arrows);
        w.world.Start();
        // With arrows in hand the stick is only about 0.22 from its middle. With none it is pulled
        // fully, so that the missing arrows alone must stop the shot.
        const Vector2 pull = arrows > 0 ? Vector2{-0.2f, 0.1f} : Vector2{-1, 0};
        w.input().QueueStick(engine::Stick::Right, pull);
        w.Frame();
        EXPECT_FALSE(w.bow().line->enabled());
        w.input().QueueStick(engine::Stick::Right, {});
        w.Frame();
        EXPECT_TRUE(w.bow().arrows.empty());
        EXPECT_EQ(w.bow().numberOfArrows, arrows);
    }
}

// A drag by the pointer while the stick pulls is not loosed twice: the stick's pull holds the bow.
TEST(BowPlayer, APointerReleaseDuringAStickPullLoosesNothing) {
    BowWorld w;
    w.world.Start();
    w.input().QueueStick(engine::Stick::Right, {-1, 0});
    w.Frame();
    w.Press({1, 1});
    w.Frame();
    w.Release({0, 0});
    w.Frame();
    EXPECT_TRUE(w.bow().arrows.empty());
    w.input().QueueStick(engine::Stick::Right, {});
    w.Frame();
    ASSERT_EQ(w.bow().arrows.size(), 1u);
    // The pointer's drag would have given 2 along x; 10 shows that the arrow took the stick's full
    // pull.
    EXPECT_NEAR(w.NewestArrowVelocity().x, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace archer_test
