/*
 * Tests 2D physics through the public components: falling, pushes, triggers, collisions, mass,
 * resting height, layers, and objects that are moved, disabled or destroyed while the world runs.
 * A test builds a small scene in a SceneFixture, advances it by a number of steps and compares
 * positions, velocities or the log of a Listener2D with values worked out by hand. Unless a case
 * says otherwise a step lasts 0.02 s, so 50 steps are one second. Many tests share a ball of
 * radius 0.25 and a ground whose top is at 0, which puts a resting ball's centre near 0.25.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/colliders2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/physics/fixture.h"

namespace engine {
namespace {

using testing::Count;
using testing::HeardLog;
using testing::Listener2D;
using testing::SceneFixture;

// The strength of gravity that the expected falls are computed with; it has to agree with the
// default gravity of the scene.
constexpr float kGravity = 9.81f;

// Returns the object so that callers can chain further setup. The mass is left to follow from the
// collider's area and density.
GameObject& MakeBall(Scene& scene, const std::string& name, Vector3 position, float radius = 0.25f) {
    GameObject& ball = scene.CreateObject(name);
    ball.SetPosition(position);
    ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<CircleCollider2D>().SetRadius(radius);
    return ball;
}

// A box of height 1 centred at -0.5 has its top at y = 0, and it reaches from x = -20 to 20. It
// has no rigid body, so it stays where it is.
GameObject& MakeGround(Scene& scene, const std::string& name = "ground") {
    GameObject& ground = scene.CreateObject(name);
    ground.SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<BoxCollider2D>().SetSize({40.0f, 1.0f});
    return ground;
}

// The object must exist and carry the body itself: a body on a parent is not looked for, and a
// missing one is a null dereference.
Rigidbody2D& BodyOf(SceneFixture& fixture, const std::string& name) {
    return *fixture.Find(name).GetComponent<Rigidbody2D>();
}

struct FallCase {
    float period;
    float seconds;
    // Multiplies gravity; 0 makes the expected drop and speed zero.
    float gravityScale;
};

class FreeFall2D : public ::testing::TestWithParam<FallCase> {};

// Semi-implicit Euler falls g·dt·t/2 further than g·t²/2 after t seconds: the tolerance allows that.
TEST_P(FreeFall2D, DropMatchesHalfGTSquared) {
    const FallCase c = GetParam();
    SceneFixture fixture(
        [&](Scene& scene) {
            MakeBall(scene, "ball", {0, 0, 0}).GetComponent<Rigidbody2D>()->SetGravityScale(c.gravityScale);
        },
        c.period);
    // Rounded, not truncated: a float quotient such as 1 / 0.02 may come out just below 50 and
    // would lose a step.
    fixture.Steps(static_cast<int>(std::lround(c.seconds / c.period)));
    const float expected = 0.5f * kGravity * c.gravityScale * c.seconds * c.seconds;
    const float fallen = -fixture.Find("ball").position().y;
    // For one second at 0.02 the expected drop is 4.905 and the integrator's excess is 9.81 * 0.02
    // / 2 = 0.098, inside the allowed 3 % (0.147). The constant 1e-4 keeps a tolerance when
    // gravity scale 0 makes the expected drop zero.
    EXPECT_NEAR(fallen, expected, expected * (c.period / c.seconds + 0.01f) + 1e-4f);
    EXPECT_NEAR(-BodyOf(fixture, "ball").velocity().y, kGravity * c.gravityScale * c.seconds, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Periods, FreeFall2D,
                         ::testing::Values(FallCase{0.02f, 1.0f, 1.0f}, FallCase{0.001f, 0.5f, 1.0f},
                                           FallCase{0.02f, 1.0f, 2.5f}, FallCase{0.02f, 1.0f, 0.0f}));

struct PushCase {
    const char* name;
    // Chooses AddTorque and the angular velocity instead of AddForce and the velocity along x.
    bool angular;
    ForceMode2D mode;
    float amount;
    float expected;  // velocity change: units/s, or degrees/s when angular
};

class Push2D : public ::testing::TestWithParam<PushCase> {};

// A weightless disc of mass 2 and radius 0.5 (inertia 0.25) gets one push before three steps: a
// continuous force acts in the first step only, an impulse at once.
TEST_P(Push2D, ChangesVelocityByTheModesRule) {
    const PushCase c = GetParam();
    SceneFixture fixture([](Scene& scene) {
        GameObject& disc = MakeBall(scene, "disc", {0, 0, 0}, 0.5f);
        // Gravity and angular drag are switched off so that the push is the one cause of a
        // velocity change. The inertia of a disc is m * r * r / 2 = 2 * 0.25 / 2 = 0.25.
        disc.GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
        disc.GetComponent<Rigidbody2D>()->SetMass(2.0f);
        disc.GetComponent<Rigidbody2D>()->SetAngularDrag(0.0f);
    });
    Rigidbody2D& body = BodyOf(fixture, "disc");
    if (c.angular) {
        body.AddTorque(c.amount, c.mode);
    } else {
        body.AddForce({c.amount, 0.0f}, c.mode);
    }
    // Three steps tell a force used up in one step from a lasting one: 10 on mass 2 gives 5 * 0.02
    // = 0.1, while a force that stayed on would give 0.3.
    fixture.Steps(3);
    const float change = c.angular ? body.angularVelocity() : body.velocity().x;
    EXPECT_NEAR(change, c.expected, std::abs(c.expected) * 1e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Push2D,
    ::testing::Values(PushCase{"force", false, ForceMode2D::Force, 10.0f, 10.0f / 2.0f * 0.02f},
                      PushCase{"impulse", false, ForceMode2D::Impulse, 10.0f, 10.0f / 2.0f},
                      PushCase{"torque", true, ForceMode2D::Force, 1.0f, 1.0f * 0.02f / 0.25f * 57.29578f},
                      PushCase{"angular impulse", true, ForceMode2D::Impulse, 1.0f,
                               1.0f / 0.25f * 57.29578f}));

// Pushes once, from its first frame's work.
class FramePusher : public Component {
public:
    void OnFrame() override {
        // Without this guard the force would be renewed in later frames and the test could not
        // tell whether an old one had been dropped.
        if (pushed_) return;
        pushed_ = true;
        GetComponent<Rigidbody2D>()->AddForce({100.0f, 0.0f});
    }

private:
    bool pushed_ = false;
};

TEST(ContinuousForce2D, AddedInFrameWorkActsInTheNextStepOnly) {
    SceneFixture fixture([](Scene& scene) {
        GameObject& box = scene.CreateObject("box");
        box.AddComponent<Rigidbody2D>().SetGravityScale(0.0f);
        box.AddComponent<BoxCollider2D>();  // mass 1
        box.AddComponent<FramePusher>();
    });
    fixture.Steps(1);  // the push is added after this frame's step
    EXPECT_FLOAT_EQ(BodyOf(fixture, "box").velocity().x, 0.0f);
    // Both steps lie in one frame, so the force must be dropped after the first step and not at
    // the frame's end. One step of 100 on mass 1 gives 2 units/s; two would give 4.
    fixture.engine().RunFrame(2.0f * fixture.period());  // two steps
    fixture.Steps(2);
    EXPECT_NEAR(BodyOf(fixture, "box").velocity().x, 100.0f * fixture.period(), 1e-4f);
}

// The zone covers y from -0.5 to 0.5, so a ball of radius 0.25 overlaps it while its centre is
// between 0.75 and -0.75. Falling from 3 it passes through in under a second, well within the 150
// steps.
TEST(Triggers2D, EnterOnceStayEachStepExitOnce) {
    HeardLog log;
    SceneFixture fixture([&](Scene& scene) {
        MakeBall(scene, "ball", {0, 3, 0}).AddComponent<Listener2D>(log);
        GameObject& zone = scene.CreateObject("zone");
        BoxCollider2D& box = zone.AddComponent<BoxCollider2D>();
        box.SetSize({4.0f, 1.0f});
        box.SetTrigger(true);
        zone.AddComponent<Listener2D>(log);
    });
    fixture.Steps(150);
    // A trigger must not produce collision reports for either side.
    ASSERT_EQ(Count(log, "begin"), 0);
    for (const char* own : {"ball", "zone"}) {
        ASSERT_EQ(Count(log, "enter", own), 1) << own;
        ASSERT_EQ(Count(log, "exit", own), 1) << own;
        std::int64_t enter = 0, exit = 0;
        std::vector<std::int64_t> stays;
        for (const auto& heard : log) {
            if (heard.own != own) continue;
            if (heard.what == "enter") enter = heard.step;
            if (heard.what == "exit") exit = heard.step;
            if (heard.what == "stay-trigger") stays.push_back(heard.step);
        }
        // Requires at least one step between enter and exit; otherwise the checks on the stays
        // would pass without having tested one.
        ASSERT_GT(exit, enter + 1) << own;
        // Enter and exit take the place of a stay in their own steps. Enter at step 34 and exit at
        // step 44, for example, call for nine stays, numbered 35 to 43 without a gap.
        ASSERT_EQ(static_cast<std::int64_t>(stays.size()), exit - enter - 1) << own;
        for (std::size_t i = 0; i < stays.size(); ++i)
            EXPECT_EQ(stays[i], enter + 1 + static_cast<std::int64_t>(i));
    }
}

// A ball at rest falls asleep; a trigger that code moves onto it (with or without a kinematic body)
// still meets it there, and leaves it when moved away.
class MovedTrigger2D : public ::testing::TestWithParam<bool> {};

// The bat waits at (10, 5), far from the ball, and is then set down around it: a unit box centred
// at y = 0.25 covers -0.25 to 0.75. It overlaps the ground there too, which is why the reports are
// counted for the ball.
TEST_P(MovedTrigger2D, MeetsARestingBodyWhereCodePutsIt) {
    const bool kinematicBody = GetParam();
    HeardLog log;
    SceneFixture fixture([&](Scene& scene) {
        MakeGround(scene);
        MakeBall(scene, "ball", {0, 0.25f, 0}).AddComponent<Listener2D>(log);
        GameObject& bat = scene.CreateObject("bat");
        bat.SetPosition({10, 5, 0});
        // Kinematic, because a dynamic body would fall away from its waiting place. Without a body
        // the collider stays put by itself.
        if (kinematicBody) bat.AddComponent<Rigidbody2D>().SetBodyType(BodyType2D::Kinematic);
        bat.AddComponent<BoxCollider2D>().SetTrigger(true);
    });
    fixture.Steps(100);  // two seconds at rest
    ASSERT_EQ(Count(log, "enter"), 0);
    fixture.Find("bat").SetPosition({0, 0.25f, 0});
    fixture.Steps(2);
    // Exactly one enter over two steps also shows that the second step does not report it again.
    EXPECT_EQ(Count(log, "enter", "ball"), 1);
    fixture.Find("bat").SetPosition({10, 5, 0});
    fixture.Steps(2);
    EXPECT_EQ(Count(log, "exit", "ball"), 1);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutBody, MovedTrigger2D, ::testing::Bool());

// A static body must hold its height exactly. Once dynamic it drops about 0.8 in 20 steps (0.4 s),
// clearly below the limit of 4.5.
TEST(BodyType2D, StaticBodySwitchedToDynamicFalls) {
    SceneFixture fixture([](Scene& scene) {
        MakeBall(scene, "ball", {0, 5, 0}).GetComponent<Rigidbody2D>()->SetBodyType(BodyType2D::Static);
    });
    fixture.Steps(20);
    EXPECT_FLOAT_EQ(fixture.Find("ball").position().y, 5.0f);
    BodyOf(fixture, "ball").SetBodyType(BodyType2D::Dynamic);
    fixture.Steps(20);
    EXPECT_LT(fixture.Find("ball").position().y, 4.5f);
}

TEST(Mass2D, ABodyWhoseOnlyColliderIsDisabledStillFalls) {
    // An arrow leaves the bow with its collider off until it is clear of the archer.
    SceneFixture fixture([](Scene& scene) {
        MakeBall(scene, "arrow", {0, 5, 0}).GetComponent<CircleCollider2D>()->SetEnabled(false);
    });
    BodyOf(fixture, "arrow").SetVelocity({3, 0});
    fixture.Steps(25);  // half a second
    EXPECT_NEAR(fixture.Find("arrow").position().x, 1.5f, 0.05f);
    // Half a second of free fall is 0.5 * 9.81 * 0.25 = 1.23 units; the factor 0.9 accepts a tenth
    // less. The sideways speed of 3 gives 1.5 units in the same time.
    EXPECT_LT(fixture.Find("arrow").position().y, 5.0f - 0.5f * kGravity * 0.25f * 0.9f);
    // With its collider off the body has no area to take a mass from, yet the mass has to stay
    // positive for it to move and fall.
    EXPECT_GT(BodyOf(fixture, "arrow").mass(), 0.0f);
}

class FreezeRotation2D : public ::testing::TestWithParam<bool> {};

TEST_P(FreezeRotation2D, FrozenBodyDoesNotTurn) {
    const bool frozen = GetParam();
    SceneFixture fixture([&](Scene& scene) {
        GameObject& box = scene.CreateObject("box");
        // The freeze is set before a collider exists, so it also has to survive the mass update
        // that the new collider brings.
        box.AddComponent<Rigidbody2D>().SetFreezeRotation(frozen);
        box.GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
        box.AddComponent<BoxCollider2D>();
    });
    // A unit box of mass 1 has inertia 1/6, so this impulse gives 6 rad/s. In 10 steps that is
    // about 69 degrees before drag: far above the limit of 10 and too little to wrap past a full
    // turn.
    BodyOf(fixture, "box").AddTorque(1.0f, ForceMode2D::Impulse);
    fixture.Steps(10);
    const float turned = fixture.Find("box").eulerAngles().z;
    if (frozen) {
        EXPECT_FLOAT_EQ(turned, 0.0f);
        EXPECT_FLOAT_EQ(BodyOf(fixture, "box").angularVelocity(), 0.0f);
    } else {
        EXPECT_GT(turned, 10.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(FrozenOrFree, FreezeRotation2D, ::testing::Bool());

// On the first contact, destroys both objects and asks for the scene again.
class Wrecker2D : public Component {
public:
    // The counter lives outside the scene because the components are destroyed at each reload.
    explicit Wrecker2D(int& heard) : heard_(&heard) {}
    void OnCollisionBegin2D(const Collision2D& collision) override {
        ++*heard_;
        // Ball and ground both carry this handler, so each object is marked for destruction twice
        // and the scene requested twice for one contact. The name is the one under which
        // SceneFixture registers its builder.
        scene().Destroy(*collision.gameObject);
        scene().Destroy(gameObject());
        engine().LoadScene("fixture");
    }

private:
    int* heard_;
};

TEST(ContactHandlers2D, DestroyingBothObjectsAndReloadingIsSafe) {
    int heard = 0;
    int builds = 0;
    // The builder runs again at each reload, so what it captures by reference must outlive the
    // fixture, and builds counts the loads.
    SceneFixture fixture([&](Scene& scene) {
        ++builds;
        MakeGround(scene).AddComponent<Wrecker2D>(heard);
        GameObject& ball = MakeBall(scene, "ball", {0, 1, 0});
        ball.AddComponent<Wrecker2D>(heard);
        MakeBall(scene, "second ball", {1, 1, 0});  // meets the ground in the same step
    });
    fixture.Steps(60);
    EXPECT_GE(builds, 2);
    // Both sides heard each first contact, even though the first handler destroyed them.
    EXPECT_GE(heard, 2 * (builds - 1));
}

// One way of taking the ground out of the world: set is called with false to remove it and with
// true to bring it back.
struct LeaveCase {
    const char* name;
    std::function<void(GameObject& ground, bool inWorld)> set;
};

class GroundLeaves2D : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(GroundLeaves2D, ColliderOutOfTheWorldGetsNoContactsAndWorksOnceBack) {
    const LeaveCase c = GetParam();
    HeardLog log;
    SceneFixture fixture([&](Scene& scene) {
        GameObject& ground = MakeGround(scene);
        ground.AddComponent<Listener2D>(log);
        MakeBall(scene, "ball", {0, 1, 0}).AddComponent<Listener2D>(log);
    });
    // Removed before the first step, so no contact has begun and the log must stay empty. In 40
    // steps the ball falls more than 3 units and ends well below the ground.
    c.set(fixture.Find("ground"), false);
    fixture.Steps(40);
    EXPECT_LT(fixture.Find("ball").position().y, -1.0f) << c.name;
    EXPECT_TRUE(log.empty()) << c.name;

    c.set(fixture.Find("ground"), true);
    fixture.Find("ball").SetPosition({0, 1, 0});
    // Moving a body by its position keeps its velocity. Without this reset the ball would start
    // again at nearly 8 units/s downwards instead of from rest.
    BodyOf(fixture, "ball").SetVelocity({0, 0});
    fixture.Steps(60);
    EXPECT_NEAR(fixture.Find("ball").position().y, 0.25f, 0.02f) << c.name;
    EXPECT_EQ(Count(log, "begin", "ground"), 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Ways, GroundLeaves2D,
                         ::testing::Values(LeaveCase{"collider disabled",
                                                     [](GameObject& g, bool in) {
                                                         g.GetComponent<BoxCollider2D>()->SetEnabled(in);
                                                     }},
                                           LeaveCase{"object deactivated",
                                                     [](GameObject& g, bool in) { g.SetActive(in); }}),
                         [](const auto& info) {
                             // Test names may hold letters, digits and underscores but no spaces,
                             // so the case's own name cannot serve; the index must follow the
                             // order of the cases above.
                             return info.index == 0 ? std::string("ColliderDisabled")
                                                    : std::string("ObjectDeactivated");
                         });

TEST(EdgeCollider2D, PointsSetAtRunTimeStopAFallingBall) {
    HeardLog log;
    SceneFixture fixture([&](Scene& scene) {
        GameObject& line = scene.CreateObject("line");
        // The first line lies far to the side, so it is the points set later that stop the ball.
        line.AddComponent<EdgeCollider2D>().SetPoints({{100, 0}, {101, 0}});
        MakeBall(scene, "ball", {0, 2, 0}).AddComponent<Listener2D>(log);
    });
    fixture.Steps(5);
    // A drawn stroke: world points on an object at the origin, with repeats where the pointer rested.
    fixture.Find("line").GetComponent<EdgeCollider2D>()->SetPoints(
        {{-3, 0.5f}, {-1, 0}, {-1, 0}, {-0.999f, 0}, {1, 0}, {3, 0.5f}});
    fixture.Steps(120);
    // The stroke is flat at y = 0 between x = -1 and 1, so the ball at x = 0 rests one radius
    // above it.
    EXPECT_NEAR(fixture.Find("ball").position().y, 0.25f, 0.03f);
    // The stroke is made of several segments, but the ball must hear one contact with the
    // collider, not one per segment.
    EXPECT_EQ(Count(log, "begin", "ball"), 1);
}

TEST(Activation2D, BodyOnDeactivatedObjectStaysPutAndIsBackWhenReactivated) {
    SceneFixture fixture([](Scene& scene) { MakeBall(scene, "ball", {0, 0, 0}); });
    fixture.Steps(10);
    GameObject& ball = fixture.Find("ball");
    ball.SetActive(false);
    const Vector3 parked = ball.position();
    fixture.Steps(30);
    EXPECT_EQ(ball.position(), parked);
    ball.SetActive(true);
    fixture.Steps(5);
    // This also checks that the velocity is kept. A body starting again from rest would fall only
    // about 0.06 in five steps; with the 1.96 units/s gained before it was parked it falls about
    // 0.25.
    EXPECT_LT(ball.position().y, parked.y - 0.1f);
}

// The fighter's body has a "hand" collider on a child object, away from the body's origin; the
// body's object hears the contact, naming the hand as its own collider.
TEST(ChildColliders2D, ReportToTheBodyObjectWithTheOwnCollider) {
    HeardLog log;
    SceneFixture fixture([&](Scene& scene) {
        GameObject& fighter = scene.CreateObject("fighter");
        fighter.AddComponent<Rigidbody2D>().SetBodyType(BodyType2D::Kinematic);
        fighter.AddComponent<Listener2D>(log);
        GameObject& hand = scene.CreateObject("hand", &fighter);
        hand.SetTag("hand");
        hand.SetLocalPosition({2, 0, 0});
        hand.AddComponent<CircleCollider2D>().SetRadius(0.3f);
        GameObject& core = scene.CreateObject("core", &fighter);
        core.SetTag("Player");
        core.AddComponent<CircleCollider2D>().SetRadius(0.3f);
        GameObject& enemy = MakeBall(scene, "enemy", {0, 4, 0});
        enemy.SetTag("enemy");
    });
    // Turned by code a quarter turn: the hand is now straight above the core, under the enemy.
    fixture.Find("fighter").SetEulerAngles({0, 0, 90});
    fixture.Steps(60);
    // The enemy is stopped by the hand and does not reach the core below it, so one begin is
    // expected. Only the fighter listens, which makes the log's first entry that begin.
    ASSERT_EQ(Count(log, "begin", "fighter"), 1);
    EXPECT_EQ(log.front().ownCollider, "hand");
    EXPECT_EQ(log.front().other, "enemy");
    // The local offset (2, 0) turned by 90 degrees is (0, 2); the two radii 0.3 and 0.25 add up to
    // a resting height of 2.55.
    EXPECT_NEAR(fixture.Find("enemy").position().y, 2.0f + 0.3f + 0.25f, 0.03f);
}

// A collider that leaves the world ends its contacts; its body's object hears that too.
TEST(Collisions2D, DisabledChildColliderEndsItsContactForTheBody) {
    HeardLog log;
    SceneFixture fixture([&](Scene& scene) {
        GameObject& holder = scene.CreateObject("holder");
        holder.AddComponent<Rigidbody2D>().SetBodyType(BodyType2D::Kinematic);
        holder.AddComponent<Listener2D>(log);
        GameObject& paddle = scene.CreateObject("paddle", &holder);
        // The paddle's top is at y = 0 and the ball's lowest point starts at 0.05, so they meet
        // within the first few steps.
        paddle.SetLocalPosition({0, -0.5f, 0});
        paddle.AddComponent<BoxCollider2D>().SetSize({4, 1});
        MakeBall(scene, "ball", {0, 0.3f, 0});
    });
    fixture.Steps(20);
    ASSERT_EQ(Count(log, "begin", "holder"), 1);
    fixture.Find("paddle").GetComponent<BoxCollider2D>()->SetEnabled(false);
    fixture.Steps(2);
    EXPECT_EQ(Count(log, "end", "holder"), 1);
    fixture.Steps(10);
    EXPECT_LT(fixture.Find("ball").position().y, 0.1f);  // nothing holds it any more
}

TEST(Collisions2D, BeginOnceStayEachStepEndWhenParted) {
    HeardLog log;
    SceneFixture fixture([&](Scene& scene) {
        MakeGround(scene).AddComponent<Listener2D>(log);
        // Starts 0.01 above the ground, so that the contact begins almost at once and without a
        // bounce.
        MakeBall(scene, "ball", {0, 0.26f, 0});
    });
    fixture.Steps(30);
    ASSERT_EQ(Count(log, "begin", "ground"), 1);
    const std::int64_t began = log.front().step;
    // The step of the begin has no stay and each later step has one: a begin at step 2 and a last
    // step of 30 make 28 stays.
    EXPECT_EQ(Count(log, "stay", "ground"), static_cast<int>(fixture.engine().time().stepCount - began));
    EXPECT_GT(log.front().points, 0);
    fixture.Find("ball").SetPosition({0, 5, 0});
    fixture.Steps(2);
    EXPECT_EQ(Count(log, "end", "ground"), 1);
}

TEST(Collisions2D, NoReportAboutADestroyedObject) {
    HeardLog log;
    SceneFixture fixture([&](Scene& scene) {
        MakeGround(scene).AddComponent<Listener2D>(log);
        MakeBall(scene, "ball", {0, 0.26f, 0});
    });
    fixture.Steps(5);
    ASSERT_EQ(Count(log, "begin"), 1);
    const int stays = Count(log, "stay");
    fixture.scene().Destroy(fixture.Find("ball"));  // at the end of the next step
    fixture.Steps(5);
    // The object is gone when its contact ends, so a report would have to name something that no
    // longer exists; none may come.
    EXPECT_EQ(Count(log, "end"), 0);
    // The destruction waits for the end of the next step, so that step may still deliver one stay.
    EXPECT_LE(Count(log, "stay"), stays + 1);
}

TEST(Transforms2D, CodeMovingABodyTeleportsIt) {
    SceneFixture fixture([](Scene& scene) { MakeBall(scene, "ball", {0, 0, 0}); });
    fixture.Steps(10);
    const float speed = BodyOf(fixture, "ball").velocity().y;
    fixture.Find("ball").SetPosition({7, 3, 0});
    fixture.Steps(1);
    EXPECT_NEAR(fixture.Find("ball").position().x, 7.0f, 1e-5f);
    // The teleport keeps the velocity, and the step adds gravity before it moves the body. After
    // ten steps the speed is about -1.96, so the next step uses -2.16 and ends near 3 - 0.043 =
    // 2.957.
    EXPECT_NEAR(fixture.Find("ball").position().y, 3.0f + (speed - kGravity * 0.02f) * 0.02f, 1e-4f);
}

// Box2D keeps a skin of 0.01 around polygons, less its tolerance of 0.005 where two shapes touch.
constexpr float kSkinOnPolygon = 0.005f;
// Two polygons bring a skin each: 0.01 + 0.01 - 0.005 = 0.015. A circle has none of its own, which
// leaves 0.01 - 0.005 for the constant above.
constexpr float kPolygonOnPolygon = 0.015f;

struct ShapeCase {
    const char* name;
    std::function<void(GameObject&)> add;
    Vector3 scale;
    float restingY;  // of the object, on ground whose top is at 0
};

class RestingShape2D : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(RestingShape2D, RestsOnItsLowestPoint) {
    const ShapeCase c = GetParam();
    SceneFixture fixture([&](Scene& scene) {
        MakeGround(scene);
        GameObject& body = scene.CreateObject("body");
        body.SetPosition({0, 3, 0});
        body.SetLocalScale(c.scale);
        // Rotation is frozen because shapes that stand on a corner would otherwise tip over and
        // rest at another height.
        body.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
        c.add(body);
    });
    fixture.Steps(150);
    EXPECT_NEAR(fixture.Find("body").position().y, c.restingY, 0.005f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RestingShape2D,
    ::testing::Values(
        ShapeCase{"circle",
                  [](GameObject& o) { o.AddComponent<CircleCollider2D>(); },
                  {1, 1, 1},
                  0.5f + kSkinOnPolygon},
        ShapeCase{"tall box",
                  [](GameObject& o) {
                      o.AddComponent<BoxCollider2D>().SetSize({1, 2});
                  },
                  {1, 1, 1},
                  1.0f + kPolygonOnPolygon},
        ShapeCase{"scaled box",
                  [](GameObject& o) { o.AddComponent<BoxCollider2D>(); },
                  {2, 3, 1},
                  1.5f + kPolygonOnPolygon},
        ShapeCase{"offset circle",
                  [](GameObject& o) {
                      auto& circle = o.AddComponent<CircleCollider2D>();
                      // The circle of radius 0.5 is centred one unit below the object, so the
                      // object rests at 1 + 0.5 above the ground.
                      circle.SetOffset({0, -1});
                  },
                  {1, 1, 1},
                  1.5f + kSkinOnPolygon},
        ShapeCase{"triangle",
                  [](GameObject& o) {
                      o.AddComponent<PolygonCollider2D>().SetPoints({{-1, -0.5f}, {1, -0.5f}, {0, 1}});
                  },
                  {1, 1, 1},
                  0.5f + kPolygonOnPolygon},
        ShapeCase{"many-sided hull",
                  [](GameObject& o) {
                      std::vector<Vector2> points;
                      // Twelve corners on a unit circle, 30 degrees apart. The one for i = 9 is at
                      // (0, -1), so the hull stands on a corner exactly 1 below the object.
                      for (int i = 0; i < 12; ++i) {
                          const float a = 6.2831853f * static_cast<float>(i) / 12.0f;
                          points.push_back({std::cos(a), std::sin(a)});
                      }
                      points.push_back({0.1f, 0.1f});  // inside: dropped from the hull
                      o.AddComponent<PolygonCollider2D>().SetPoints(points);
                  },
                  {1, 1, 1},
                  1.0f + kPolygonOnPolygon}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Test names allow neither spaces nor hyphens: "many-sided hull" becomes "manysidedhull".
        std::erase_if(name, [](char ch) { return ch == ' ' || ch == '-'; });
        return name;
    });

struct MassCase {
    const char* name;
    float density;
    float setMass;  // 0: not set
    float expected;
};

class Mass2D : public ::testing::TestWithParam<MassCase> {};

TEST_P(Mass2D, FromDensityUnlessSet) {
    const MassCase c = GetParam();
    SceneFixture fixture([&](Scene& scene) {
        GameObject& box = scene.CreateObject("box");
        Rigidbody2D& body = box.AddComponent<Rigidbody2D>();
        // Set before the colliders are added, so the test also shows that later colliders do not
        // overwrite a mass that was set.
        if (c.setMass > 0) body.SetMass(c.setMass);
        box.AddComponent<BoxCollider2D>().SetDensity(c.density);
        box.AddComponent<CircleCollider2D>().SetOffset({3, 0});  // more area keeps a set mass
    });
    // Mass is area times density, summed over the colliders. The circle adds 3.14159 * 0.25 =
    // 0.785 at density 1, and a density of 3 applies to the unit box alone. No step has run, so
    // the mass must be current right after the setup.
    EXPECT_NEAR(BodyOf(fixture, "box").mass(), c.expected, 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Ways, Mass2D,
                         ::testing::Values(MassCase{"density 1", 1.0f, 0.0f, 1.0f + 0.785398f},
                                           MassCase{"density 3", 3.0f, 0.0f, 3.0f + 0.785398f},
                                           MassCase{"set", 1.0f, 5.0f, 5.0f}));

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The ghost is on layer 1, and the ground and the solid ball are on layer 0. Ignoring the pair 0
// and 1 lets the ghost through, while the solid ball, which stays within layer 0, still lands.
TEST(Layers2D, AnIgnoredPairNeverTouchesAndALayerChangeTakesEffectAtOnce) {
    HeardLog log;
    SceneFixture fixture([&](Scene& scene) {
        scene.System<Physics2D>().IgnoreLayerCollision(0, 1);
        MakeGround(scene).AddComponent<Listener2D>(log);
        MakeBall(scene, "ghost", {0, 1, 0}).SetLayer(1);
        MakeBall(scene, "solid", {3, 1, 0});
    });
    fixture.Steps(40);
    EXPECT_LT(fixture.Find("ghost").position().y, -1.0f) << "fell through the ground";
    EXPECT_NEAR(fixture.Find("solid").position().y, 0.25f, 0.05f);
    EXPECT_EQ(Count(log, "begin", "ground"), 1);

    GameObject& ghost = fixture.Find("ghost");
    ghost.SetPosition({0, 1, 0});
    // Zeroed because the ghost still has the speed of its first fall, which a change of position
    // does not clear.
    ghost.GetComponent<Rigidbody2D>()->SetVelocity({});
    ghost.SetLayer(0);
    fixture.Steps(40);
    EXPECT_NEAR(ghost.position().y, 0.25f, 0.05f) << "lands once on a layer that meets the ground";
    // The log covers the whole test: one begin from the solid ball and one from the ghost's
    // landing.
    EXPECT_EQ(Count(log, "begin", "ground"), 2);
}

TEST(Layers2D, TriggersKeepToTheLayersAndMeetAgainWhenThePairIsRestored) {
    HeardLog log;
    SceneFixture fixture([&](Scene& scene) {
        scene.System<Physics2D>().IgnoreLayerCollision(1, 2);
        GameObject& ball = MakeBall(scene, "ball", {0, 0, 0});
        ball.SetLayer(1);
        // Without gravity the ball stays in the middle of the zone, so the layer settings alone
        // decide whether the two meet.
        ball.GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
        GameObject& zone = scene.CreateObject("zone");
        zone.SetLayer(2);
        BoxCollider2D& box = zone.AddComponent<BoxCollider2D>();
        box.SetSize({2, 2});
        box.SetTrigger(true);
        zone.AddComponent<Listener2D>(log);
    });
    fixture.Steps(5);
    EXPECT_EQ(Count(log, "enter", "zone"), 0);
    // Nothing moves here: lifting the rule must by itself find the overlap that already exists.
    fixture.scene().System<Physics2D>().IgnoreLayerCollision(1, 2, false);
    fixture.Steps(2);
    EXPECT_EQ(Count(log, "enter", "zone"), 1) << "the ball sits in the zone";
    // Given in the opposite order to the earlier calls, since the pair has no direction. Ignoring
    // a pair that overlaps must also end it with an exit.
    fixture.scene().System<Physics2D>().IgnoreLayerCollision(2, 1);
    fixture.Steps(2);
    EXPECT_EQ(Count(log, "exit", "zone"), 1);
}

}  // namespace
}  // namespace engine
