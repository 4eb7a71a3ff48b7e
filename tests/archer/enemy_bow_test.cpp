/*
 * Checks how the enemy's bow aims, when it shoots and what becomes of its arrows, in a world that
 * holds just the enemy's side and a target. Each test builds an EnemyWorld, starts it, then sets
 * the bow's public fields and steps frames by hand. The fields are set after Start and take effect
 * in the frames that follow. FireOnce isolates a single arrow, while the range and timer tests let
 * the bow's own clock decide. Frames of kStep last 0.02 s, which the frame counts rely on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "archer_fixtures.h"

namespace archer_test {
namespace {

// The enemy's bow, arm and origin at the world's origin; the target is a bare object.
struct EnemyWorld {
    TestWorld world;
    // The gravity scale is set on the arrow prefab while the scene is being built, so the arrows
    // made from it later fall at that rate.
    explicit EnemyWorld(Vector2 target, float arrowGravityScale = 1.0f)
        : world([target, arrowGravityScale](Scene& scene) {
              GameObject& player = scene.CreateObject("player");
              player.SetTag("Player");
              player.SetPosition({target.x, target.y, 0});
              EnemySide side = AddEnemySide(scene, player);
              side.bow->arrowPrefab->GetComponent<engine::Rigidbody2D>()->SetGravityScale(arrowGravityScale);
          }) {}

    archer::EnemyBow& bow() { return *Find<archer::EnemyBow>(world.scene(), "enemy/bow"); }
    void Frame(float dt = kStep) { world.Frames(1, dt); }
    // One shot in the next frame, then none.
    void FireOnce() {
        // A wait of 0 makes the shot due in the next frame. The 1000 seconds set afterwards keep
        // the bow quiet, so its arrow field goes on naming the arrow under test.
        bow().time2Anothershoot = 0.0f;
        Frame();
        bow().time2Anothershoot = 1000.0f;
    }
    GameObject& Arrow() { return *bow().arrow; }
    Vector2 ArrowVelocity() { return Arrow().GetComponent<engine::Rigidbody2D>()->velocity(); }
};

// The expected speeds follow the projectile formula v^2 = g*x^2 / (2*cos(a)^2 * (x*tan(a) - y)).
// For the target (10, -5) at 45 degrees this gives 100g / 15. For (10, 11) the bracket is -1 and
// the root is not a number, and a flat bow with a level target divides by zero.
TEST(EnemyBow, LaunchVelocityPassesThroughTheTargetOrIsWithheld) {
    struct Case {
        const char* name;
        Vector2 target;
        float angle;
        float gravityScale;
        std::optional<Vector2> velocity;  // none: no finite speed, the arrow gets no velocity
        // A target to the right gives 180 plus the angle, and any other gives 90 plus the angle:
        // 45 degrees becomes 225 or 135. A target straight above, at x 0, counts as left.
        float tilt;                       // the bow's z angle, in [0, 360)
    };
    // The first value is one component of the velocity, already multiplied by the cosine of 45
    // degrees. The second is the whole speed, so its case still multiplies by the cosine and sine
    // of 30. Its divisor is the sine of twice the angle, 60 degrees.
    const float level = std::sqrt(10.0f * kGravity) * std::cos(0.7853982f);  // about 7.00
    const float at30 = std::sqrt(10.0f * kGravity / std::sin(1.0471976f));   // level, 30 degrees
    const std::vector<Case> cases = {
        {"level, 10 to the right", {10, 0}, 45, 1, Vector2{level, level}, 225},
        {"level, the arrow falling twice as fast",
         {10, 0},
         45,
         2,
         Vector2{level, level} * std::sqrt(2.0f),
         225},
        {"level, 10 to the left", {-10, 0}, 45, 1, Vector2{-level, level}, 135},
        {"level, 10 to the left, 30 degrees", {-10, 0}, 30, 1, Vector2{-at30 * 0.8660254f, at30 * 0.5f}, 120},
        {"5 below, 10 to the right",
         {10, -5},
         45,
         1,
         Vector2{1, 1} * (std::sqrt(100 * kGravity / 15) * 0.7071068f),
         225},
        {"above the launch line", {10, 11}, 45, 1, std::nullopt, 225},
        {"straight above: speed 0", {0, 5}, 45, 1, Vector2{0, 0}, 135},
        {"on the origin: not a number", {0, 0}, 45, 1, std::nullopt, 135},
        {"flat bow, level target: infinite speed", {10, 0}, 0, 1, std::nullopt, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyWorld w(c.target, c.gravityScale);
        w.world.Start();
        w.bow().angle = c.angle;
        w.FireOnce();
        ASSERT_TRUE(w.bow().arrow);
        EXPECT_NEAR(w.world.scene().Find("enemy/bow")->localEulerAngles().z, c.tilt, 1e-3f);
        const Vector2 launched = w.ArrowVelocity();
        if (c.velocity) {
            // The tolerance has no room for even one step of gravity, which would change y by
            // about 0.2 in a frame.
            EXPECT_NEAR(launched.x, c.velocity->x, 2e-3f);
            EXPECT_NEAR(launched.y, c.velocity->y, 2e-3f);
            continue;
        }
        EXPECT_FALSE(std::isfinite(w.bow().velocity));
        EXPECT_EQ(launched, Vector2(0, 0));
        // In 0.4 s a body at rest falls about 0.78 units, so the limit of -0.5 shows that gravity
        // still acts on an arrow launched without velocity.
        w.world.Frames(20, kStep);
        const Vector3 at = w.Arrow().position();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
        EXPECT_NEAR(at.x, 0.0f, 1e-4f) << "it drops from the bow";
        EXPECT_LT(at.y, -0.5f);
    }
}

TEST(EnemyBow, TheArrowsFlightReachesTheTarget) {
    for (Vector2 target : {Vector2{-8, -3}, Vector2{12, 4}}) {
        SCOPED_TRACE(testing::Message() << "target " << target.x << ", " << target.y);
        EnemyWorld w(target);
        w.world.Start();
        w.FireOnce();
        GameObject& arrow = w.Arrow();
        Vector3 last = arrow.position();
        // The arrow must cover the target's distance within its two seconds of life, since the
        // loop reads it after each frame.
        while (std::abs(arrow.position().x) < std::abs(target.x)) {
            last = arrow.position();
            w.Frame();
        }
        const Vector3 now = arrow.position();
        // The arrow crosses the target's x between two frames, so its height there is
        // interpolated. With x going from 11.9 to 12.1 and a target at 12, t is 0.5.
        const float t = (target.x - last.x) / (now.x - last.x);
        EXPECT_NEAR(last.y + (now.y - last.y) * t, target.y, 0.2f);
    }
}

TEST(EnemyBow, ShootsOnlyWhileTheTargetIsCloserThanTheRangeAndAtMostOncePerFrame) {
    struct Case {
        Vector2 target;
        int shots;
    };
    // Range 10; no wait between shots; frames of 0.1 s.
    for (const Case& c : std::vector<Case>{{{6, 8}, 0}, {{6, 7.99f}, 5}}) {
        SCOPED_TRACE(testing::Message() << "distance " << c.target.Magnitude());
        EnemyWorld w(c.target);
        w.world.Start();
        w.bow().maxDistance2Shoot = 10.0f;
        w.bow().time2Anothershoot = 0.0f;
        w.world.Frames(5, 0.1f);
        EXPECT_EQ(w.bow().count, c.shots);
        EXPECT_EQ(w.bow().arrows.size(), static_cast<std::size_t>(c.shots));
    }
}

TEST(EnemyBow, OutOfRangeTheTimerKeepsItsValue) {
    EnemyWorld w({5, 0});
    w.world.Start();
    archer::EnemyBow& bow = w.bow();
    bow.maxDistance2Shoot = 10.0f;
    bow.time2Anothershoot = 0.5f;
    GameObject& target = *w.world.scene().Find("player");
    w.world.Frames(15, kStep);  // 0.3 s in range
    target.SetPosition({50, 0, 0});
    // Two seconds pass here, four times the wait. Had the timer run on, the bow would shoot as
    // soon as the target came back.
    w.world.Frames(100, kStep);
    EXPECT_EQ(bow.count, 0);
    EXPECT_NEAR(bow.time, 0.3f, 1e-4f);
    target.SetPosition({5, 0, 0});
    w.world.Frames(8, kStep);  // 0.46 s in range in all
    EXPECT_EQ(bow.count, 0);
    w.world.Frames(5, kStep);  // 0.56 s
    EXPECT_EQ(bow.count, 1);
    EXPECT_LT(bow.time, 0.1f) << "each shot starts the timer over";
}

TEST(EnemyBow, ShootsFromTheArmArmsBeyondFiveUnitsFromTheOriginAndLastsTwoSeconds) {
    EnemyWorld w({20, 0});
    w.world.Start();
    GameObject& arm = *w.world.scene().Find("enemy/bowArm/arm");
    arm.SetPosition({0, 1.0f, 0});
    w.FireOnce();
    EXPECT_NEAR(w.world.scene().Find("enemy/bow")->position().y, 1.0f, 1e-6f) << "the bow is held at the arm";
    // The reference tests false once the arrow is destroyed, which the last check relies on.
    const engine::Ref<GameObject> arrow = w.bow().arrow;
    const Vector3 origin = w.world.scene().Find("enemy/origin")->position();
    bool armed = false;
    for (int frame = 1; frame < 95; ++frame) {  // 1.9 s
        // Once set, the flag stays set: an arrow that has been beyond 5 units keeps its collider
        // on even if it comes nearer again. The distance is measured from the enemy's origin, not
        // from the raised bow.
        armed = armed || Vector2::Distance(arrow->position().XY(), origin.XY()) > 5.0f;
        ASSERT_EQ(arrow->GetComponent<engine::BoxCollider2D>()->enabled(), armed) << "frame " << frame;
        w.Frame();
    }
    EXPECT_TRUE(armed);
    EXPECT_TRUE(arrow);
    w.world.Frames(10, kStep);
    EXPECT_FALSE(arrow) << "2.1 s after the launch";
}

}  // namespace
}  // namespace archer_test
