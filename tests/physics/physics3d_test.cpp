/*
 * Steps whole scenes through the engine and compares bodies and contact reports with values worked
 * out by hand. A test builds its scene in a lambda, mostly with MakeBall and MakeGround, lets
 * SceneFixture run a number of steps, and then looks objects up by name to read position, velocity
 * or the listeners' log. Builders run while the scene loads, so what a test sets there holds from
 * the first step; what it does afterwards falls between steps. With the fixture's default period
 * of 0.02, fifty steps are one second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/colliders3d.h"
#include "engine/physics/physics3d.h"
#include "engine/physics/rigidbody3d.h"
#include "tests/physics/fixture.h"

namespace engine {
namespace {

using testing::Count;
using testing::HeardLog;
using testing::Listener3D;
using testing::SceneFixture;

// Gravity's magnitude; it acts along -y, which is why the tests negate heights and speeds.
constexpr float kGravity = 9.81f;

// Returns the object so that a caller can go on adding components or set its layer. On a ground
// with its top at 0, a ball of the default radius rests with its centre at 0.25.
GameObject& MakeBall(Scene& scene, const std::string& name, Vector3 position, float radius = 0.25f) {
    GameObject& ball = scene.CreateObject(name);
    ball.SetPosition(position);
    ball.AddComponent<Rigidbody3D>();
    ball.AddComponent<SphereCollider3D>().SetRadius(radius);
    return ball;
}

GameObject& MakeGround(Scene& scene, const std::string& name = "ground") {
    GameObject& ground = scene.CreateObject(name);
    // Half the thickness below zero, so that the top face lies at y = 0. Without a rigid body the
    // ground stays where it is put.
    ground.SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider3D>().SetSize({40, 1, 40});
    return ground;
}

Rigidbody3D& BodyOf(SceneFixture& fixture, const std::string& name) {
    return *fixture.Find(name).GetComponent<Rigidbody3D>();
}

struct FallCase {
    float period;
    float seconds;
};

class FreeFall3D : public ::testing::TestWithParam<FallCase> {};

TEST_P(FreeFall3D, DropMatchesHalfGTSquared) {
    const FallCase c = GetParam();
    SceneFixture fixture([](Scene& scene) { MakeBall(scene, "ball", {0, 0, 0}); }, c.period);
    fixture.Steps(static_cast<int>(std::lround(c.seconds / c.period)));
    const float expected = 0.5f * kGravity * c.seconds * c.seconds;
    // Each step updates the velocity before the position, so n steps fall by g·dt²·n(n+1)/2, which
    // is 1/n more than the formula. For 50 steps that is 5.003 against 4.905, or 2%, and the
    // tolerance is that share plus 1%.
    EXPECT_NEAR(-fixture.Find("ball").position().y, expected, expected * (c.period / c.seconds + 0.01f));
    EXPECT_NEAR(-BodyOf(fixture, "ball").velocity().y, kGravity * c.seconds, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Periods, FreeFall3D,
                         ::testing::Values(FallCase{0.02f, 1.0f}, FallCase{0.001f, 0.5f}));

TEST(Gravity3D, BodyWithoutGravityFloats) {
    SceneFixture fixture([](Scene& scene) {
        MakeBall(scene, "ball", {0, 2, 0}).GetComponent<Rigidbody3D>()->SetUseGravity(false);
    });
    // With gravity the ball would be about 5 units lower after this second.
    fixture.Steps(50);
    EXPECT_FLOAT_EQ(fixture.Find("ball").position().y, 2.0f);
}

struct PushCase {
    const char* name;
    bool angular;
    ForceMode mode;
    float amount;
    float expected;  // change of velocity (units/s) or angular velocity (rad/s) along x
};

class Push3D : public ::testing::TestWithParam<PushCase> {};

// A weightless ball of mass 2 and radius 0.5 (inertia 0.2) gets one push before three steps: a
// continuous force or torque acts in the first step only, the others at once.
TEST_P(Push3D, ChangesVelocityByTheModesRule) {
    const PushCase c = GetParam();
    SceneFixture fixture([](Scene& scene) {
        Rigidbody3D& body = *MakeBall(scene, "ball", {0, 0, 0}, 0.5f).GetComponent<Rigidbody3D>();
        body.SetUseGravity(false);
        body.SetMass(2.0f);
        // Drag would take some of the spin in each of the three steps, and the tolerance is a
        // thousandth.
        body.SetAngularDrag(0.0f);
    });
    Rigidbody3D& body = BodyOf(fixture, "ball");
    if (c.angular) {
        body.AddTorque({c.amount, 0, 0}, c.mode);
    } else {
        body.AddForce({c.amount, 0, 0}, c.mode);
    }
    // Three steps show that a continuous push ends: a force of 10 that acted in all of them would
    // give 0.3 and not 0.1.
    fixture.Steps(3);
    const float change = c.angular ? body.angularVelocity().x : body.velocity().x;
    EXPECT_NEAR(change, c.expected, std::abs(c.expected) * 1e-3f) << c.name;
}

// Force 10 on mass 2 for one step of 0.02 gives 0.1, while an acceleration of 10 ignores the mass
// and gives 0.2. Torque 1 on inertia 0.4 · 2 · 0.5² = 0.2 gives 0.1 in one step and 5 as an
// impulse.
INSTANTIATE_TEST_SUITE_P(
    Modes, Push3D,
    ::testing::Values(PushCase{"force", false, ForceMode::Force, 10.0f, 10.0f / 2.0f * 0.02f},
                      PushCase{"acceleration", false, ForceMode::Acceleration, 10.0f, 10.0f * 0.02f},
                      PushCase{"impulse", false, ForceMode::Impulse, 10.0f, 5.0f},
                      PushCase{"velocity change", false, ForceMode::VelocityChange, 10.0f, 10.0f},
                      PushCase{"torque", true, ForceMode::Force, 1.0f, 1.0f * 0.02f / 0.2f},
                      PushCase{"torque impulse", true, ForceMode::Impulse, 1.0f, 1.0f / 0.2f},
                      PushCase{"spin change", true, ForceMode::VelocityChange, 3.0f, 3.0f}));

// Pushes once, from its first frame's work.
class FramePusher : public Component {
public:
    void OnFrame() override {
        // OnFrame runs again in later frames, and without this guard each of them would push once
        // more.
        if (pushed_) return;
        pushed_ = true;
        GetComponent<Rigidbody3D>()->AddForce({100, 0, 0});
        GetComponent<Rigidbody3D>()->AddTorque({0, 0, 1});
    }

private:
    bool pushed_ = false;
};

TEST(ContinuousForce3D, AddedInFrameWorkActsInTheNextStepOnly) {
    SceneFixture fixture([](Scene& scene) {
        GameObject& ball = MakeBall(scene, "ball", {0, 0, 0}, 0.5f);
        ball.GetComponent<Rigidbody3D>()->SetUseGravity(false);
        ball.GetComponent<Rigidbody3D>()->SetAngularDrag(0.0f);
        ball.AddComponent<FramePusher>();
    });
    fixture.Steps(1);
    // A push still pending here may act in just one of the two steps. The speed must then be 100 ·
    // 0.02 = 2 for a mass of 1; 4 would mean that it acted in both. The spin is 0.02 / 0.1 = 0.2,
    // with 0.4 · 0.5² = 0.1 as the inertia.
    fixture.engine().RunFrame(2.0f * fixture.period());  // two steps
    fixture.Steps(2);
    EXPECT_NEAR(BodyOf(fixture, "ball").velocity().x, 100.0f * fixture.period(), 1e-4f);
    EXPECT_NEAR(BodyOf(fixture, "ball").angularVelocity().z, 1.0f * fixture.period() / 0.1f, 1e-4f);
}

TEST(Triggers3D, EnterOnceStayEachStepExitOnce) {
    HeardLog log;
    SceneFixture fixture([&](Scene& scene) {
        MakeBall(scene, "ball", {0, 3, 0}).AddComponent<Listener3D>(log);
        GameObject& zone = scene.CreateObject("zone");
        BoxCollider3D& box = zone.AddComponent<BoxCollider3D>();
        box.SetSize({4, 1, 4});
        box.SetTrigger(true);
        zone.AddComponent<Listener3D>(log);
    });
    // The ball touches the zone's top with its centre at y = 0.75 after about 0.68 s and is clear
    // of the bottom at -0.75 after about 0.87 s, so three seconds cover the whole passage.
    fixture.Steps(150);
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
        ASSERT_GT(exit, enter + 1) << own;
        // The enter and exit steps get no stay of their own: entering at step 10 and leaving at 15
        // gives four stays, 11 to 14.
        ASSERT_EQ(static_cast<std::int64_t>(stays.size()), exit - enter - 1) << own;
        for (std::size_t i = 0; i < stays.size(); ++i)
            EXPECT_EQ(stays[i], enter + 1 + static_cast<std::int64_t>(i));
    }
}

// The cricket bat: a trigger that an animation (code) swings through a ball at rest, which the
// physics has put to sleep. With or without a kinematic body, it meets the ball where it is put.
class SwungTrigger3D : public ::testing::TestWithParam<bool> {};

TEST_P(SwungTrigger3D, MeetsARestingBodyWhereCodePutsIt) {
    const bool kinematicBody = GetParam();
    HeardLog log;
    SceneFixture fixture([&](Scene& scene) {
        MakeGround(scene);
        MakeBall(scene, "ball", {0, 0.25f, 0}).AddComponent<Listener3D>(log);
        GameObject& bat = scene.CreateObject("bat");
        bat.SetPosition({10, 5, 0});
        // Without a body the bat is a lone collider that code moves, so the engine has to notice
        // the new place from the object's position.
        if (kinematicBody) bat.AddComponent<Rigidbody3D>().SetKinematic(true);
        bat.AddComponent<BoxCollider3D>().SetTrigger(true);
        bat.AddComponent<Listener3D>(log);
    });
    fixture.Steps(200);  // four seconds at rest: the ball sleeps
    ASSERT_EQ(Count(log, "enter"), 0);
    fixture.Find("bat").SetPosition({0, 0.6f, 0});  // over the ball's top, clear of the ground
    fixture.Steps(2);
    EXPECT_EQ(Count(log, "enter", "ball"), 1);
    EXPECT_EQ(Count(log, "enter", "bat"), 1);
    fixture.Find("bat").SetPosition({10, 5, 0});
    fixture.Steps(2);
    EXPECT_EQ(Count(log, "exit", "ball"), 1);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutBody, SwungTrigger3D, ::testing::Bool());

// The sword: a trigger on a child of the player's body. The enemy it meets is heard by the sword's
// object and by the player's, and the sword does not push it.
TEST(Triggers3D, TriggerOnAChildOfABodyRidesAlong) {
    HeardLog log;
    SceneFixture fixture([&](Scene& scene) {
        GameObject& player = scene.CreateObject("player");
        player.AddComponent<Rigidbody3D>().SetUseGravity(false);
        player.AddComponent<SphereCollider3D>();
        player.AddComponent<Listener3D>(log);
        GameObject& sword = scene.CreateObject("sword", &player);
        // Two units aside in z, which keeps the player's own sphere clear of the enemy: it ends at
        // z = 0.5 and the enemy starts at 1.75.
        sword.SetLocalPosition({0, 0, 2});
        sword.AddComponent<BoxCollider3D>().SetTrigger(true);
        sword.AddComponent<Listener3D>(log);
        GameObject& enemy = MakeBall(scene, "enemy", {6, 0, 2});
        enemy.GetComponent<Rigidbody3D>()->SetUseGravity(false);
    });
    BodyOf(fixture, "player").SetVelocity({5, 0, 0});
    // At 5 units/s the 60 steps carry the sword to x = 6, right onto the enemy. It first meets it
    // near x = 5.25 and is still inside at the end.
    fixture.Steps(60);
    EXPECT_EQ(Count(log, "enter", "sword"), 1);
    EXPECT_EQ(Count(log, "enter", "player"), 1);
    EXPECT_EQ(Count(log, "begin"), 0);
    EXPECT_FLOAT_EQ(BodyOf(fixture, "enemy").velocity().x, 0.0f);
}

struct FreezeCase {
    const char* name;
    std::uint32_t constraints;
    Vector3 moves;  // 1 where the position may change
    bool turns;
};

class Constraints3D : public ::testing::TestWithParam<FreezeCase> {};

TEST_P(Constraints3D, FrozenAxesStayAndClearingFreesThem) {
    const FreezeCase c = GetParam();
    SceneFixture fixture([&](Scene& scene) {
        Rigidbody3D& body = *MakeBall(scene, "ball", {0, 0, 0}).GetComponent<Rigidbody3D>();
        body.SetUseGravity(false);
        body.SetConstraints(c.constraints);
    });
    Rigidbody3D& body = BodyOf(fixture, "ball");
    // Each push adds 1 to every velocity component that is free, so ten steps move a free axis by
    // about 0.2 and turn a free body by about 20 degrees, well over the limit of 1 below.
    auto push = [&] {
        body.AddForce({1, 1, 1}, ForceMode::VelocityChange);
        body.AddTorque({1, 1, 1}, ForceMode::VelocityChange);
        fixture.Steps(10);
    };
    push();
    const Vector3 p = fixture.Find("ball").position();
    EXPECT_EQ(p.x != 0.0f, c.moves.x != 0.0f) << c.name;
    EXPECT_EQ(p.y != 0.0f, c.moves.y != 0.0f) << c.name;
    EXPECT_EQ(p.z != 0.0f, c.moves.z != 0.0f) << c.name;
    EXPECT_EQ(Quaternion::Angle(fixture.Find("ball").rotation(), Quaternion::Identity()) > 1.0f, c.turns)
        << c.name;

    body.SetConstraints(kConstraintsNone);
    // Axes that were free are still moving from the first push, so the second comparison starts
    // from here and not from the origin.
    const Vector3 before = fixture.Find("ball").position();
    push();
    const Vector3 after = fixture.Find("ball").position();
    EXPECT_TRUE(after.x != before.x && after.y != before.y && after.z != before.z) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Axes, Constraints3D,
    ::testing::Values(FreezeCase{"x", kFreezePositionX, {0, 1, 1}, true},
                      FreezeCase{"y and z", kFreezePositionY | kFreezePositionZ, {1, 0, 0}, true},
                      FreezeCase{"rotation", kFreezeRotation, {1, 1, 1}, false},
                      FreezeCase{"all", kFreezeAll, {0, 0, 0}, false}));

struct HitCase {
    float mass;
    float speed;
    bool box;  // a box meets the wall flat, at four points
};

// Notes the impulse of its body's first collision and the velocity change it came with.
class HitMeter : public Component {
public:
    // The velocity is read before the step is solved and the begin report comes after it, so their
    // difference is what the contact did; gravity is off in the test that uses this.
    void OnStep() override { before_ = GetComponent<Rigidbody3D>()->velocity(); }
    void OnCollisionBegin3D(const Collision3D& collision) override {
        // Later hits are counted but not measured, which lets the test insist on a single one.
        if (hits++ > 0) return;
        impulse = collision.impulse;
        velocityChange = GetComponent<Rigidbody3D>()->velocity() - before_;
    }
    int hits = 0;
    Vector3 impulse;
    Vector3 velocityChange;

private:
    Vector3 before_;
};

class ContactImpulse3D : public ::testing::TestWithParam<HitCase> {};

// The impulse that a begin report gives is what the contact did to the body: m·Δv.
TEST_P(ContactImpulse3D, BeginReportsMassTimesVelocityChange) {
    const HitCase c = GetParam();
    SceneFixture fixture([&](Scene& scene) {
        GameObject& wall = scene.CreateObject("wall");
        // The wall's near face is at z = 2.5, so ball and box alike touch it with their centre at
        // 2.25. The slowest, at 2 units/s, gets there in 1.125 s, inside the 2.4 s that are run.
        wall.SetPosition({0, 0, 3});
        wall.AddComponent<BoxCollider3D>().SetSize({4, 4, 1});
        GameObject& ball = scene.CreateObject("ball");
        Rigidbody3D& body = ball.AddComponent<Rigidbody3D>();
        if (c.box) {
            ball.AddComponent<BoxCollider3D>().SetSize({0.5f, 0.5f, 0.5f});
        } else {
            ball.AddComponent<SphereCollider3D>().SetRadius(0.25f);
        }
        body.SetUseGravity(false);
        body.SetMass(c.mass);
        body.SetVelocity({0, 0, c.speed});
        ball.AddComponent<HitMeter>();
    });
    fixture.Steps(120);
    const HitMeter& meter = *fixture.Find("ball").GetComponent<HitMeter>();
    ASSERT_EQ(meter.hits, 1);
    EXPECT_LT(meter.impulse.z, 0.0f);                    // it pushed the ball back
    EXPECT_LT(meter.velocityChange.z, -0.9f * c.speed);  // the ball stopped in that step
    const Vector3 expected = meter.velocityChange * c.mass;
    // A mass of 3 stopped from speed 2 needs about 6. The report must add up all contact points:
    // for the box, mass 2 at speed 4 makes about 8, and one of four points alone would fall far
    // short.
    EXPECT_NEAR(meter.impulse.Magnitude(), expected.Magnitude(), 0.05f * expected.Magnitude());
}

INSTANTIATE_TEST_SUITE_P(Hits, ContactImpulse3D,
                         ::testing::Values(HitCase{1, 5, false}, HitCase{3, 2, false},
                                           HitCase{0.5f, 12, false}, HitCase{2, 4, true}));

TEST(AngularVelocity3D, HeldToTheMaximum) {
    SceneFixture fixture([](Scene& scene) {
        MakeBall(scene, "ball", {0, 0, 0}).GetComponent<Rigidbody3D>()->SetUseGravity(false);
    });
    Rigidbody3D& body = BodyOf(fixture, "ball");
    body.SetAngularVelocity({20, 0, 0});
    // Read before any step, so the setter itself must apply the limit.
    EXPECT_NEAR(body.angularVelocity().Magnitude(), Rigidbody3D::kDefaultMaxAngularVelocity, 1e-4f);
    body.SetMaxAngularVelocity(25.0f);
    // The length is 43.3, so the whole vector has to be scaled down; limiting each component to 25
    // would leave it too long.
    body.SetAngularVelocity({25, 25, 25});
    fixture.Steps(3);
    EXPECT_NEAR(body.angularVelocity().Magnitude(), 25.0f, 0.1f);
    // On an inertia of 0.4 · 0.25² = 0.025 this torque would add 800 rad/s in one step, so the
    // limit must hold for speed gained in a step as well.
    body.AddTorque({0, 0, 1000}, ForceMode::Force);
    fixture.Steps(1);
    EXPECT_LE(body.angularVelocity().Magnitude(), 25.0f + 1e-3f);
}

// The runner's death spin gives each axis the maximum with that axis' sign: a zero axis gives 0 / 0.
TEST(AngularVelocity3D, NotANumberCountsAsZero) {
    SceneFixture fixture([](Scene& scene) {
        MakeBall(scene, "ball", {0, 0, 0}).GetComponent<Rigidbody3D>()->SetUseGravity(false);
    });
    Rigidbody3D& body = BodyOf(fixture, "ball");
    body.SetMaxAngularVelocity(25.0f);
    const Vector3 away{1, 0, -1};
    // Gives 1, NaN and -1 for away. With the NaN taken as zero, the vector is (25, 0, -25), of
    // length 35.4, which the limit shortens to about 17.7 on x and z.
    auto sign = [](float x) { return x / std::abs(x); };
    body.SetAngularVelocity(Vector3(sign(away.x), sign(away.y), sign(away.z)) * 25.0f);
    body.AddForce({std::nanf(""), 1, 0}, ForceMode::VelocityChange);
    fixture.Steps(5);
    const Vector3 spin = body.angularVelocity();
    EXPECT_NEAR(spin.Magnitude(), 25.0f, 0.5f);
    EXPECT_FLOAT_EQ(spin.y, 0.0f);
    EXPECT_GT(spin.x, 0.0f);
    EXPECT_LT(spin.z, 0.0f);
    EXPECT_NEAR(body.velocity().y, 1.0f, 1e-5f);
    EXPECT_TRUE(std::isfinite(fixture.Find("ball").position().x));
}

class MovePosition3D : public ::testing::TestWithParam<bool> {};

TEST_P(MovePosition3D, ReachesThePositionDuringTheNextStep) {
    const bool kinematic = GetParam();
    SceneFixture fixture([&](Scene& scene) {
        Rigidbody3D& body = *MakeBall(scene, "ball", {0, 0, 0}).GetComponent<Rigidbody3D>();
        // One step of gravity would lower the dynamic ball by 0.004, more than the tolerance of
        // 1e-4.
        body.SetUseGravity(false);
        body.SetKinematic(kinematic);
    });
    fixture.Steps(1);
    BodyOf(fixture, "ball").MovePosition({3, 4, 5});
    EXPECT_EQ(fixture.Find("ball").position(), Vector3(0, 0, 0));  // not before the step
    fixture.Steps(1);
    const Vector3 p = fixture.Find("ball").position();
    EXPECT_NEAR(p.x, 3.0f, 1e-4f);
    EXPECT_NEAR(p.y, 4.0f, 1e-4f);
    EXPECT_NEAR(p.z, 5.0f, 1e-4f);
    EXPECT_EQ(BodyOf(fixture, "ball").position(), p);
}

INSTANTIATE_TEST_SUITE_P(KinematicOrDynamic, MovePosition3D, ::testing::Bool());

TEST(CenterOfMass3D, ResetGivesTheCollidersCentreAndTheObjectStaysPut) {
    SceneFixture fixture([](Scene& scene) {
        GameObject& body = scene.CreateObject("body");
        body.SetPosition({1, 2, 3});
        body.SetEulerAngles({0, 90, 0});
        body.AddComponent<Rigidbody3D>().SetUseGravity(false);
        body.AddComponent<BoxCollider3D>();
        GameObject& arm = scene.CreateObject("arm", &body);
        arm.SetLocalPosition({3, 0, 0});
        arm.AddComponent<BoxCollider3D>().SetSize({1, 1, 2});  // twice the volume
        // A centre set by hand must survive the first step and not be worked out from the
        // colliders until the reset.
        body.GetComponent<Rigidbody3D>()->SetCenterOfMass({-4, 0, 0});
    });
    Rigidbody3D& body = BodyOf(fixture, "body");
    fixture.Steps(1);
    EXPECT_EQ(body.centerOfMass(), Vector3(-4, 0, 0));
    body.ResetCenterOfMass();
    // Volume 1 at x = 0 and volume 2 at x = 3 balance at (1 · 0 + 2 · 3) / 3 = 2. The value is in
    // the body's own frame, so its turn of 90 degrees does not show in it.
    EXPECT_NEAR(body.centerOfMass().x, 2.0f, 1e-4f);
    EXPECT_NEAR(body.centerOfMass().y, 0.0f, 1e-4f);
    // Moving the centre of mass must not shift the object itself, in the reset or in the steps
    // after it.
    fixture.Steps(20);
    const Vector3 p = fixture.Find("body").position();
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
    EXPECT_NEAR(p.z, 3.0f, 1e-4f);
    // A spin about the centre of mass carries the object's origin around it.
    body.SetAngularVelocity({0, 3.14159265f, 0});
    // Half a turn in one second about a point 2 units away carries the origin about 4 units; the
    // bound of 3 leaves room for drag.
    fixture.Steps(50);
    EXPECT_GT(Vector3::Distance(fixture.Find("body").position(), p), 3.0f);
}

struct ShapeCase {
    const char* name;
    std::function<void(GameObject&)> add;
    Vector3 scale;
    float restingY;  // of the object, on ground whose top is at 0
};

class RestingShape3D : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(RestingShape3D, RestsOnItsLowestPoint) {
    const ShapeCase c = GetParam();
    SceneFixture fixture([&](Scene& scene) {
        MakeGround(scene);
        GameObject& body = scene.CreateObject("body");
        body.SetPosition({0, 3, 0});
        body.SetLocalScale(c.scale);
        // With rotation frozen a tall or lopsided shape cannot topple, so its resting height
        // follows from the shape alone.
        body.AddComponent<Rigidbody3D>().SetConstraints(kFreezeRotation);
        c.add(body);
    });
    fixture.Steps(150);
    EXPECT_NEAR(fixture.Find("body").position().y, c.restingY, 0.02f) << c.name;
}

// The expected height is the distance from the object's origin down to its lowest point. The
// scaled sphere takes the largest scale, 0.5 · 2 = 1, though y is not scaled; the two boxes reach
// down to -2 - 0.5 = -2.5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RestingShape3D,
    ::testing::Values(
        ShapeCase{"sphere", [](GameObject& o) { o.AddComponent<SphereCollider3D>(); }, {1, 1, 1}, 0.5f},
        ShapeCase{
            "scaled sphere", [](GameObject& o) { o.AddComponent<SphereCollider3D>(); }, {2, 1, 1}, 1.0f},
        ShapeCase{"tall box",
                  [](GameObject& o) {
                      o.AddComponent<BoxCollider3D>().SetSize({1, 2, 1});
                  },
                  {1, 1, 1},
                  1.0f},
        ShapeCase{"scaled box", [](GameObject& o) { o.AddComponent<BoxCollider3D>(); }, {1, 3, 1}, 1.5f},
        ShapeCase{
            "upright capsule", [](GameObject& o) { o.AddComponent<CapsuleCollider3D>(); }, {1, 1, 1}, 1.0f},
        ShapeCase{"lying capsule",
                  [](GameObject& o) { o.AddComponent<CapsuleCollider3D>().SetDirection(Axis::X); },
                  {1, 1, 1},
                  0.5f},
        ShapeCase{"box below its centre",
                  [](GameObject& o) {
                      o.AddComponent<BoxCollider3D>().SetCenter({0, -1, 0});
                  },
                  {1, 1, 1},
                  1.5f},
        ShapeCase{"two boxes",
                  [](GameObject& o) {
                      o.AddComponent<BoxCollider3D>();
                      o.AddComponent<BoxCollider3D>().SetCenter({0, -2, 0});
                  },
                  {1, 1, 1},
                  2.5f}),
    [](const auto& info) {
        // GoogleTest takes letters, digits and underscores in these names, so "tall box" becomes
        // "tallbox".
        std::string name = info.param.name;
        std::erase_if(name, [](char ch) { return ch == ' '; });
        return name;
    });

// On the first contact, destroys both objects and asks for the scene again.
class Wrecker3D : public Component {
public:
    // The counter lives in the test, so it goes on counting across scenes that are loaded anew.
    explicit Wrecker3D(int& heard) : heard_(&heard) {}
    void OnCollisionBegin3D(const Collision3D& collision) override {
        ++*heard_;
        scene().Destroy(*collision.gameObject);
        // Destroy is called on the component's own object in the middle of its method, and
        // engine() is still used after it. This depends on the object living on until the method
        // returns.
        scene().Destroy(gameObject());
        engine().LoadScene("fixture");
    }
    void OnTriggerEnter3D(const Collider3D& other) override {
        ++*heard_;
        scene().Destroy(other.gameObject());
    }

private:
    int* heard_;
};

TEST(ContactHandlers3D, DestroyingBothObjectsAndReloadingIsSafe) {
    // Both counters are declared before the fixture, since every load of the scene runs the
    // builder with references to them.
    int heard = 0;
    int builds = 0;
    SceneFixture fixture([&](Scene& scene) {
        ++builds;
        MakeGround(scene).AddComponent<Wrecker3D>(heard);
        MakeBall(scene, "ball", {0, 1, 0}).AddComponent<Wrecker3D>(heard);
        MakeBall(scene, "second ball", {2, 1, 0});
        GameObject& zone = scene.CreateObject("zone");
        zone.SetPosition({-2, 0.5f, 0});
        zone.AddComponent<SphereCollider3D>().SetTrigger(true);
        zone.AddComponent<Wrecker3D>(heard);
        MakeBall(scene, "third ball", {-2, 1, 0});
    });
    fixture.Steps(90);
    EXPECT_GE(builds, 2);
    // The first build needs no contact. Each later one is expected to follow a landing that both
    // the ground and the ball hear, so three builds ask for at least four reports.
    EXPECT_GE(heard, 2 * (builds - 1));
}

struct LeaveCase {
    const char* name;
    // Takes the ground out of the world when inWorld is false and puts it back when it is true.
    std::function<void(GameObject& ground, bool inWorld)> set;
};

class GroundLeaves3D : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(GroundLeaves3D, ColliderOutOfTheWorldGetsNoContactsAndWorksOnceBack) {
    const LeaveCase c = GetParam();
    HeardLog log;
    SceneFixture fixture([&](Scene& scene) {
        MakeGround(scene).AddComponent<Listener3D>(log);
        MakeBall(scene, "ball", {0, 1, 0}).AddComponent<Listener3D>(log);
    });
    c.set(fixture.Find("ground"), false);
    fixture.Steps(40);
    // In 0.8 s the ball falls about 3.1 units from y = 1, straight through the place where the
    // ground is.
    EXPECT_LT(fixture.Find("ball").position().y, -1.0f) << c.name;
    EXPECT_TRUE(log.empty()) << c.name;

    c.set(fixture.Find("ground"), true);
    fixture.Find("ball").SetPosition({0, 1, 0});
    // Moving the ball keeps its speed, about 7.8 units/s by now, so it is stopped before the
    // second fall.
    BodyOf(fixture, "ball").SetVelocity({0, 0, 0});
    fixture.Steps(60);
    EXPECT_NEAR(fixture.Find("ball").position().y, 0.25f, 0.02f) << c.name;
    EXPECT_EQ(Count(log, "begin", "ground"), 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Ways, GroundLeaves3D,
                         ::testing::Values(LeaveCase{"collider disabled",
                                                     [](GameObject& g, bool in) {
                                                         g.GetComponent<BoxCollider3D>()->SetEnabled(in);
                                                     }},
                                           LeaveCase{"object deactivated",
                                                     [](GameObject& g, bool in) { g.SetActive(in); }}),
                         [](const auto& info) {
                             return info.index == 0 ? std::string("ColliderDisabled")
                                                    : std::string("ObjectDeactivated");
                         });

TEST(Activation3D, BodyOnDeactivatedObjectStaysPutAndIsBackWhenReactivated) {
    SceneFixture fixture([](Scene& scene) { MakeBall(scene, "ball", {0, 0, 0}); });
    fixture.Steps(10);
    GameObject& ball = fixture.Find("ball");
    ball.SetActive(false);
    const Vector3 parked = ball.position();
    fixture.Steps(30);
    EXPECT_EQ(ball.position(), parked);
    ball.SetActive(true);
    fixture.Steps(5);
    // From rest, five steps would give a drop of 0.06. The bound of 0.1 therefore asks that the
    // ball keeps the speed of about 2 it had when it was switched off.
    EXPECT_LT(ball.position().y, parked.y - 0.1f);
}

// A collider that leaves the world ends its contacts; its body's object hears that too.
TEST(Collisions3D, DisabledChildColliderEndsItsContactForTheBody) {
    HeardLog log;
    SceneFixture fixture([&](Scene& scene) {
        GameObject& holder = scene.CreateObject("holder");
        holder.AddComponent<Rigidbody3D>().SetKinematic(true);
        holder.AddComponent<Listener3D>(log);
        GameObject& paddle = scene.CreateObject("paddle", &holder);
        // The paddle's top is then at y = 0, so the ball, starting at 0.3, falls 0.05 and rests on
        // it. The contact is on the child's collider, but the listener is on the body's object.
        paddle.SetLocalPosition({0, -0.5f, 0});
        paddle.AddComponent<BoxCollider3D>().SetSize({4, 1, 4});
        MakeBall(scene, "ball", {0, 0.3f, 0});
    });
    fixture.Steps(20);
    ASSERT_EQ(Count(log, "begin", "holder"), 1);
    fixture.Find("paddle").GetComponent<BoxCollider3D>()->SetEnabled(false);
    fixture.Steps(2);
    EXPECT_EQ(Count(log, "end", "holder"), 1);
    fixture.Steps(10);
    EXPECT_LT(fixture.Find("ball").position().y, 0.1f);  // nothing holds it any more
}

TEST(Collisions3D, BeginOnceStayEachStepEndWhenParted) {
    HeardLog log;
    SceneFixture fixture([&](Scene& scene) {
        MakeGround(scene).AddComponent<Listener3D>(log);
        // Starts 0.01 above its resting height, so that the contact truly begins during the run.
        MakeBall(scene, "ball", {0, 0.26f, 0});
    });
    fixture.Steps(30);
    ASSERT_EQ(Count(log, "begin", "ground"), 1);
    const std::int64_t began = log.front().step;
    // One stay for each step after the begin: begun at step 2 and now at 30, that makes 28.
    EXPECT_EQ(Count(log, "stay", "ground"), static_cast<int>(fixture.engine().time().stepCount - began));
    EXPECT_GT(log.front().points, 0);
    fixture.Find("ball").SetPosition({0, 5, 0});
    fixture.Steps(2);
    EXPECT_EQ(Count(log, "end", "ground"), 1);
}

TEST(Collisions3D, ShapeChangeKeepsTheContactGoing) {
    HeardLog log;
    SceneFixture fixture([&](Scene& scene) {
        MakeGround(scene).AddComponent<Listener3D>(log);
        MakeBall(scene, "ball", {0, 0.25f, 0});
    });
    fixture.Steps(10);
    // The ball is then 0.05 deep in the ground and has to be pushed up to 0.3, without the change
    // of shape breaking the contact into an end and a new begin.
    fixture.Find("ball").GetComponent<SphereCollider3D>()->SetRadius(0.3f);
    fixture.Steps(10);
    EXPECT_EQ(Count(log, "begin"), 1);
    EXPECT_EQ(Count(log, "end"), 0);
    EXPECT_NEAR(fixture.Find("ball").position().y, 0.3f, 0.02f);
}

// A scene where nobody listened to contacts tracks none; the first listener hears the contact that
// was already there, as beginning, and then stays and its end.
TEST(Collisions3D, AListenerAddedDuringAContactHearsItBeginStayAndEnd) {
    HeardLog log;
    SceneFixture fixture([&](Scene& scene) {
        MakeGround(scene);
        MakeBall(scene, "ball", {0, 0.26f, 0});
    });
    fixture.Steps(20);
    fixture.Find("ground").AddComponent<Listener3D>(log);
    fixture.Steps(5);
    ASSERT_EQ(Count(log, "begin", "ground"), 1);
    // Of the five steps one brings the begin, which leaves four; asking for three lets the begin
    // come a step late.
    EXPECT_GE(Count(log, "stay", "ground"), 3);
    fixture.Find("ball").SetPosition({0, 5, 0});
    fixture.Steps(2);
    EXPECT_EQ(Count(log, "end", "ground"), 1);
}

struct TurnCase {
    const char* name;
    std::uint32_t constraints;
    Vector3 angularVelocity;
    bool turns;
};

class Turning3D : public ::testing::TestWithParam<TurnCase> {};

// A body set at an angle keeps exactly that rotation while it does not turn, falls as any other, and
// shows its turn on its object once it turns.
TEST_P(Turning3D, TheObjectsRotationFollowsTheBodyOnlyWhenItTurns) {
    const TurnCase c = GetParam();
    const Quaternion tilted = Quaternion::Euler(20, 35, 10);
    SceneFixture fixture([&](Scene& scene) {
        GameObject& box = scene.CreateObject("box");
        box.SetRotation(tilted);
        auto& body = box.AddComponent<Rigidbody3D>();
        body.SetConstraints(c.constraints);
        body.SetAngularVelocity(c.angularVelocity);
        box.AddComponent<BoxCollider3D>();
    });
    const Quaternion start = fixture.Find("box").rotation();
    fixture.Steps(50);
    const GameObject& box = fixture.Find("box");
    EXPECT_NEAR(-box.position().y, 0.5f * kGravity, 0.5f * kGravity * 0.03f);
    if (c.turns) {
        // q and -q are the same rotation, so the sign of the dot product is dropped. A spin of √5
        // rad/s for one second turns by about 2.24 rad, whose half has a cosine of about 0.44, far
        // below 0.99.
        EXPECT_LT(std::abs(Quaternion::Dot(box.rotation(), start)), 0.99f);
        EXPECT_GT(std::abs(Quaternion::Dot(box.rotation(), BodyOf(fixture, "box").rotation())), 0.99999f);
    } else {
        EXPECT_EQ(box.rotation(), start);
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, Turning3D,
                         ::testing::Values(TurnCase{"Frozen", kFreezeRotation, {}, false},
                                           TurnCase{"FreeAtRest", kConstraintsNone, {}, false},
                                           TurnCase{"Spinning", kConstraintsNone, {0, 2, 1}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The new parent was moved once less than the old one: the body still goes where its new parent
// puts it, at once.
TEST(Transforms3D, ABodyGivenAnotherParentGoesWhereThatParentPutsIt) {
    SceneFixture fixture([](Scene& scene) {
        GameObject& oldParent = scene.CreateObject("old parent");
        oldParent.SetPosition({0, 0, 0});
        // The second call changes no value but makes the old parent moved twice and the new one
        // once, so comparing counts of moves with "greater than" would miss the change of parent.
        oldParent.SetPosition({0, 0, 0});
        GameObject& newParent = scene.CreateObject("new parent");
        newParent.SetPosition({5, 0, 0});
        GameObject& ball = MakeBall(scene, "ball", {0, 0, 0});
        ball.SetParent(&oldParent, false);
        ball.GetComponent<Rigidbody3D>()->SetUseGravity(false);
    });
    fixture.Steps(3);
    GameObject& ball = fixture.Find("ball");
    // With false the ball keeps its local position of zero, so it has to land on the new parent at
    // x = 5.
    ball.SetParent(&fixture.Find("new parent"), false);
    fixture.Steps(1);
    EXPECT_NEAR(ball.position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(BodyOf(fixture, "ball").position().x, 5.0f, 1e-5f);
}

TEST(Transforms3D, CodeMovingABodyTeleportsIt) {
    SceneFixture fixture([](Scene& scene) { MakeBall(scene, "ball", {0, 0, 0}); });
    fixture.Steps(10);
    const float speed = BodyOf(fixture, "ball").velocity().y;
    fixture.Find("ball").SetPosition({7, 3, 0});
    fixture.Steps(1);
    EXPECT_NEAR(fixture.Find("ball").position().x, 7.0f, 1e-5f);
    // A teleport leaves the velocity alone: after ten steps it is about -1.96, one more step makes
    // it -2.16, and the ball falls 0.043 from its new place.
    EXPECT_NEAR(fixture.Find("ball").position().y, 3.0f + (speed - kGravity * 0.02f) * 0.02f, 1e-4f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A crowd that meets the ground and the sword but not itself: which layers meet is the scene's.
TEST(Layers3D, AnIgnoredPairNeverTouchesAndALayerChangeTakesEffectAtOnce) {
    HeardLog log;
    SceneFixture fixture([&](Scene& scene) {
        // Set before the objects are made, so the ghost on layer 1 passes the ground on layer 0
        // from the first step.
        scene.System<Physics3D>().IgnoreLayerCollision(0, 1);
        MakeGround(scene).AddComponent<Listener3D>(log);
        MakeBall(scene, "ghost", {0, 1, 0}).SetLayer(1);
        MakeBall(scene, "solid", {3, 1, 0});
    });
    fixture.Steps(40);
    EXPECT_LT(fixture.Find("ghost").position().y, -1.0f) << "fell through the ground";
    EXPECT_NEAR(fixture.Find("solid").position().y, 0.25f, 0.05f);
    EXPECT_EQ(Count(log, "begin", "ground"), 1);

    GameObject& ghost = fixture.Find("ghost");
    ghost.SetPosition({0, 1, 0});
    ghost.GetComponent<Rigidbody3D>()->SetVelocity({});
    ghost.SetLayer(0);
    fixture.Steps(40);
    EXPECT_NEAR(ghost.position().y, 0.25f, 0.05f) << "lands once on a layer that meets the ground";
    EXPECT_EQ(Count(log, "begin", "ground"), 2);
}

TEST(Layers3D, TriggersKeepToTheLayersAndMeetAgainWhenThePairIsRestored) {
    HeardLog log;
    SceneFixture fixture([&](Scene& scene) {
        scene.System<Physics3D>().IgnoreLayerCollision(1, 2);
        GameObject& ball = MakeBall(scene, "ball", {0, 0, 0});
        ball.SetLayer(1);
        // Without gravity the ball stays at the zone's centre, so each report below comes from a
        // change of the layers and not from a move.
        ball.GetComponent<Rigidbody3D>()->SetUseGravity(false);
        GameObject& zone = scene.CreateObject("zone");
        zone.SetLayer(2);
        BoxCollider3D& box = zone.AddComponent<BoxCollider3D>();
        box.SetSize({2, 2, 2});
        box.SetTrigger(true);
        zone.AddComponent<Listener3D>(log);
    });
    fixture.Steps(5);
    EXPECT_EQ(Count(log, "enter", "zone"), 0);
    fixture.scene().System<Physics3D>().IgnoreLayerCollision(1, 2, false);
    fixture.Steps(2);
    EXPECT_EQ(Count(log, "enter", "zone"), 1) << "the ball sits in the zone";
    // The layers are named the other way round here: a pair has no order.
    fixture.scene().System<Physics3D>().IgnoreLayerCollision(2, 1);
    fixture.Steps(2);
    EXPECT_EQ(Count(log, "exit", "zone"), 1);
}

// Two balls of a crowd in one another on a ground, inside a blade's trigger; the scene says which of
// the three the crowd meets, before the objects are made, or once they stand apart (and are then put
// in one another).
struct CrowdCase {
    const char* name;
    bool meetsItself;
    bool meetsGround;
    bool meetsBlade;
    bool setWhileStanding;
};

class CrowdLayers3D : public ::testing::TestWithParam<CrowdCase> {};

constexpr int kCrowdLayer = 8;
constexpr int kBladeLayer = 9;

void ApplyCrowdCase(Physics3D& physics, const CrowdCase& c) {
    // The third argument says whether to ignore, hence the negations: meetsItself false makes the
    // crowd ignore itself.
    physics.IgnoreLayerCollision(kCrowdLayer, kCrowdLayer, !c.meetsItself);
    physics.IgnoreLayerCollision(kCrowdLayer, 0, !c.meetsGround);
    physics.IgnoreLayerCollision(kCrowdLayer, kBladeLayer, !c.meetsBlade);
}

TEST_P(CrowdLayers3D, TheCrowdMeetsExactlyTheLayersTheSceneSays) {
    const CrowdCase& c = GetParam();
    HeardLog log;
    // At 0.05 the centres are 0.1 apart, so two balls of radius 0.25 start deep in one another. At
    // 1.5 they stand 3 apart until the test puts them together.
    const float apart = c.setWhileStanding ? 1.5f : 0.05f;
    SceneFixture fixture([&](Scene& scene) {
        if (!c.setWhileStanding) ApplyCrowdCase(scene.System<Physics3D>(), c);
        MakeGround(scene);
        MakeBall(scene, "left", {-apart, 0.25f, 0}).SetLayer(kCrowdLayer);
        MakeBall(scene, "right", {apart, 0.25f, 0}).SetLayer(kCrowdLayer);
        GameObject& blade = scene.CreateObject("blade");
        blade.SetLayer(kBladeLayer);
        blade.SetPosition({0, 1, 0});
        BoxCollider3D& box = blade.AddComponent<BoxCollider3D>();
        box.SetSize({4, 3, 4});
        box.SetTrigger(true);
        blade.AddComponent<Listener3D>(log);
    });
    if (c.setWhileStanding) {
        fixture.Steps(2);
        ApplyCrowdCase(fixture.scene().System<Physics3D>(), c);
        // Drops what the blade heard under the old rules, so the count below speaks for the new
        // ones.
        log.clear();
        fixture.Find("left").SetPosition({-0.05f, 0.25f, 0});
        fixture.Find("right").SetPosition({0.05f, 0.25f, 0});
    }
    fixture.Steps(30);
    const Vector3 left = fixture.Find("left").position();
    const Vector3 right = fixture.Find("right").position();
    if (c.meetsGround) {
        EXPECT_NEAR(left.y, 0.25f, 0.05f) << "stands on the ground";
    } else {
        EXPECT_LT(left.y, -0.5f) << "falls through the ground";
    }
    if (c.meetsItself) {
        // Touching balls have their centres 0.5 apart; 0.45 allows for a little overlap.
        EXPECT_GT(Vector3::Distance(left, right), 0.45f) << "the two pushed each other apart";
    } else {
        EXPECT_NEAR(right.x - left.x, 0.1f, 0.01f) << "the two stand in one another";
    }
    // Stays count too: when the rules change while the balls are inside the blade, the enter may
    // have been dropped with the old log.
    const int heard = Count(log, "enter", "blade") + Count(log, "stay-trigger", "blade");
    if (c.meetsBlade) {
        EXPECT_GT(heard, 0) << "the blade hears the crowd";
    } else {
        EXPECT_EQ(heard, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Matrix, CrowdLayers3D,
                         ::testing::Values(CrowdCase{"MeetsAll", true, true, true, false},
                                           CrowdCase{"NotItself", false, true, true, false},
                                           CrowdCase{"NotItselfNorBlade", false, true, false, false},
                                           CrowdCase{"OnlyTheBlade", false, false, true, false},
                                           CrowdCase{"NotItselfOnceStanding", false, true, true, true},
                                           CrowdCase{"NotTheBladeOnceStanding", true, true, false, true}),
                         [](const ::testing::TestParamInfo<CrowdCase>& info) {
                             return std::string(info.param.name);
                         });

// A ball of a crowd that meets nothing of its own moves to a layer that meets itself and back.
TEST(Layers3D, ABallLeavingTheCrowdLayerMeetsItsFormerNeighbours) {
    SceneFixture fixture([](Scene& scene) {
        scene.System<Physics3D>().IgnoreLayerCollision(kCrowdLayer, kCrowdLayer);
        MakeGround(scene);
        MakeBall(scene, "left", {-0.05f, 1, 0}).SetLayer(kCrowdLayer);
        MakeBall(scene, "right", {0.05f, 1, 0}).SetLayer(kCrowdLayer);
    });
    fixture.Steps(30);
    GameObject& left = fixture.Find("left");
    GameObject& right = fixture.Find("right");
    ASSERT_NEAR(right.position().x - left.position().x, 0.1f, 0.01f);
    left.SetLayer(0);
    right.SetLayer(0);
    fixture.Steps(30);
    EXPECT_GT(Vector3::Distance(left.position(), right.position()), 0.45f);
    // Back in the crowd, they may stand in one another again: a ball put into the other stays there.
    left.SetLayer(kCrowdLayer);
    right.SetLayer(kCrowdLayer);
    fixture.Steps(30);
    // Stops what drift the push left, so that the distance after the move depends on the layers
    // alone.
    for (GameObject* ball : {&left, &right}) ball->GetComponent<Rigidbody3D>()->SetVelocity({});
    left.SetPosition(right.position() + Vector3{0.1f, 0, 0});
    fixture.Steps(30);
    // Balls that repel would end up near 0.5; the limit of 0.3 leaves room for some drift from the
    // 0.1 they were given.
    EXPECT_LT(Vector3::Distance(left.position(), right.position()), 0.3f) << "still in one another";
}

}  // namespace
}  // namespace engine
