/*
 * Checks what follows when a ball enters the trigger of the bat, the pitch, the right boundary or
 * the wicket. The fixture builds the scene, throws a probe ball at a trigger and runs frames until
 * the contact's effect appears. From that frame the tests measure the text, the slowed time, the
 * ball's removal, the bat's push and the wicket's shake. Deadlines are counted on the scaled
 * clock, which moves slowly after a contact that slows time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cricket/batscript.h"
#include "cricket_world.h"
#include "engine/physics/colliders3d.h"
#include "engine/physics/rigidbody3d.h"
#include "platform/scale_shake.h"

namespace {

using engine::Vector3;

const std::vector<std::string> kEffects = {"batHitEffect", "pitchHitEffect", "boundaryHitEffect",
                                           "wicketHitEffect"};

// The cricket scene in its menu, where nothing is bowled, with one physics step per frame so that
// a contact and the push it gives show in consecutive frames.
class ContactTest : public ::testing::Test {
protected:
    void SetUp() override { NewWorld(); }

    // Replacing the world destroys the earlier one, so references and pointers into it must not be
    // used after this call.
    void NewWorld() {
        world_ = std::make_unique<CricketWorld>();
        world().time().fixedDeltaTime = CricketWorld::kFrame;
        world().Frames(1);
    }
    CricketWorld& world() { return *world_; }

    // The middle of the named object's trigger, in the world.
    Vector3 TriggerCentre(const std::string& name) {
        const engine::GameObject& object = world().Object(name);
        return object.TransformPoint(object.GetComponent<engine::BoxCollider3D>()->center());
    }

    // A ball of mass 1 with the tag, free of gravity, moving at `velocity` from `from`.
    engine::GameObject& Throw(const std::string& tag, Vector3 from, Vector3 velocity) {
        // The reference lasts only as long as the ball. A test that runs past the ball's possible
        // destruction holds an engine::Ref, which turns false once the ball is gone.
        engine::GameObject& probe = world().scene().CreateObject("probe");
        probe.SetTag(tag);
        probe.SetPosition(from);
        auto& body = probe.AddComponent<engine::Rigidbody3D>();
        body.SetUseGravity(false);
        probe.AddComponent<engine::SphereCollider3D>().SetRadius(0.11f);
        body.SetVelocity(velocity);
        return probe;
    }

    // Frames until the effect is cloned; the clone, or nullptr after a second.
    engine::GameObject* RunUntilEffect(const std::string& effect) {
        // Sixty frames are one second, in which a ball at kSpeed covers 3 units; the farthest
        // start in kTargets is 1.5 from the trigger's middle along its heading. Returning in the
        // frame the clone first shows lets callers take the current time as the time of contact.
        for (int frame = 0; frame < 60; ++frame) {
            world().Frames(1);
            if (auto clones = world().ObjectsNamed(effect); !clones.empty()) return clones.front();
        }
        return nullptr;
    }

    // Sums over all the names in kEffects, so a contact that also sets off another target's effect
    // gives more than 1.
    int EffectCount() {
        int count = 0;
        for (const std::string& effect : kEffects)
            count += static_cast<int>(world().ObjectsNamed(effect).size());
        return count;
    }

private:
    std::unique_ptr<CricketWorld> world_;
};

struct Target {
    const char* object;
    Vector3 approach;  // from the trigger's middle to where the ball starts
    // A unit direction, since ThrowAtTarget multiplies it by kSpeed: {0, -1, 0} becomes a velocity
    // of {0, -3, 0}.
    Vector3 heading;
    const char* effect;
    const char* text;  // "" for none
    bool slowsTime;
    // Checked 4 s after the contact; until then the ball has to live on in either case.
    bool destroysBall;
};

constexpr Vector3 kDown{0, -1, 0};
constexpr float kSpeed = 3.0f;

// Each ball starts a little outside the trigger and moves into it.
const std::vector<Target> kTargets = {
    {"bat", {0, 0.7f, 0}, kDown, "batHitEffect", "SMASH", false, true},
    {"Pitch", {0, 0.7f, 0}, kDown, "pitchHitEffect", "", false, false},
    {"boundaryRight", {-1.5f, -19.0f, 0}, {1, 0, 0}, "boundaryHitEffect", "4", true, true},
    {"Wicket", {0, 0.8f, 0}, kDown, "wicketHitEffect", "4", true, true},
};

class TargetContact : public ContactTest, public ::testing::WithParamInterface<Target> {
protected:
    engine::GameObject& ThrowAtTarget(const std::string& tag) {
        const Target& target = GetParam();
        return Throw(tag, TriggerCentre(target.object) + target.approach, target.heading * kSpeed);
    }
};

}  // namespace

TEST_P(TargetContact, OnlyABallTaggedBallIsNoticed) {
    // Tags must match exactly: a capital letter or a trailing space is enough for the ball to pass
    // unnoticed. A new world for each tag keeps one throw's ball out of the next check.
    for (const char* tag : {"Ball", "Untagged", "ball "}) {
        NewWorld();
        const engine::Ref<engine::GameObject> thrown(ThrowAtTarget(tag));
        world().RunUntilScaledTime(world().time().time + 1.0);
        EXPECT_EQ(EffectCount(), 0) << tag;
        EXPECT_TRUE(world().Texts().empty()) << tag;
        EXPECT_EQ(world().time().timeScale, 1.0f) << tag;
        // This brings the wait to 6 s after the throw, beyond the 4 s after contact at which a
        // noticed ball may be destroyed.
        world().RunUntilScaledTime(world().time().time + 5.0);
        EXPECT_TRUE(thrown) << tag << ": never destroyed";
    }
}

TEST_P(TargetContact, ShowsItsEffectAndTextAtTheBall) {
    const Target& target = GetParam();
    const engine::Ref<engine::GameObject> ball(ThrowAtTarget("ball"));
    engine::GameObject* effect = RunUntilEffect(target.effect);
    ASSERT_NE(effect, nullptr);
    const double contact = world().time().time;
    // Copied now, because the clone is gone 2 s later.
    const Vector3 at = effect->position();
    EXPECT_EQ(EffectCount(), 1) << "its own effect only";

    const auto texts = world().Texts();
    if (std::string(target.text).empty()) {
        EXPECT_TRUE(texts.empty());
    } else {
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, target.text);
        EXPECT_NEAR(texts[0].position.x, at.x, 1e-4f);
        EXPECT_NEAR(texts[0].position.z, at.z, 1e-4f);
        EXPECT_NEAR(texts[0].position.y, at.y, 0.05f) << "rising from the ball";
        const auto& display = *world().scene().FindObjectOfType<platform::FloatingTextDisplay>();
        EXPECT_EQ(texts[0].height, display.styles.front().size) << "in the first style";
    }
    if (target.slowsTime) {
        EXPECT_FLOAT_EQ(world().time().fixedDeltaTime, 0.001f);
        // Half a unit per second over one frame is 0.5 / 60, about 0.0083, so the scale should
        // read about 0.0583.
        EXPECT_NEAR(world().time().timeScale, 0.05f + 0.5f * CricketWorld::kFrame, 1e-4f)
            << "0.05, and this frame's recovery";
    } else {
        EXPECT_EQ(world().time().timeScale, 1.0f);
        EXPECT_FLOAT_EQ(world().time().fixedDeltaTime, CricketWorld::kFrame);
    }

    // The margin of 0.05 s is three frames at full speed, wider than the single frame by which
    // RunUntilScaledTime can overshoot. The deadlines have to rise from here on, as the clock only
    // runs forward.
    world().RunUntilScaledTime(contact + 2.0 - 0.05);
    EXPECT_FALSE(world().ObjectsNamed(target.effect).empty()) << "the effect lasts 2 s";
    world().RunUntilScaledTime(contact + 2.0 + 0.05);
    EXPECT_TRUE(world().ObjectsNamed(target.effect).empty());
    world().RunUntilScaledTime(contact + 4.0 - 0.05);
    EXPECT_TRUE(ball) << "the ball lives on for 4 s";
    world().RunUntilScaledTime(contact + 4.0 + 0.05);
    EXPECT_EQ(static_cast<bool>(ball), !target.destroysBall);
}

// The object's name becomes the test's suffix, so names in kTargets must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Targets, TargetContact, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) { return info.param.object; });

// The strike is not normalised: it grows with the distance from the bat's origin to the ball.
TEST_F(ContactTest, TheBatPushesAlongTheLineFromItsOriginThroughTheBallAndLifts) {
    const Vector3 start = TriggerCentre("bat") + Vector3{0, 0.7f, 0};
    engine::GameObject& ball = Throw("ball", start, {0, -3, 0});
    const Vector3 before = ball.GetComponent<engine::Rigidbody3D>()->velocity();
    const engine::GameObject* effect = RunUntilEffect("batHitEffect");
    ASSERT_NE(effect, nullptr);
    world().Frames(1);  // the push acts in the next step

    const auto& bat = *world().Object("bat").GetComponent<cricket::batscript>();
    // The effect marks where the ball was at the contact; the ball itself has moved on by now.
    const Vector3 away = effect->position() - world().Object("bat").position();
    // A ball 0.5 straight above the bat's origin, for instance, should end with an upward speed of
    // -3 + 0.5 * strikeForce + 2.
    const Vector3 expected = before + away * static_cast<float>(bat.strikeForce) + Vector3{0, 2, 0};
    const Vector3 after = ball.GetComponent<engine::Rigidbody3D>()->velocity();
    EXPECT_NEAR(after.x, expected.x, 1e-2f);
    EXPECT_NEAR(after.y, expected.y, 1e-2f);
    EXPECT_NEAR(after.z, expected.z, 1e-2f);
    // With the ball almost on the bat's origin the expected push would shrink to the lift alone,
    // and the checks above would say nothing about its direction.
    EXPECT_GT(away.Magnitude(), 0.3f) << "a push worth the name";
}

TEST_F(ContactTest, TheWicketShakesForAFifthOfASecondAndSettles) {
    engine::GameObject& wicket = world().Object("Wicket");
    const Vector3 rest = wicket.localScale();
    Throw("ball", TriggerCentre("Wicket") + Vector3{0, 0.8f, 0}, {0, -3, 0});
    ASSERT_NE(RunUntilEffect("wicketHitEffect"), nullptr);
    const double contact = world().time().time;
    const auto* shake = wicket.GetComponent<platform::ScaleShake>();
    ASSERT_NE(shake, nullptr);
    EXPECT_TRUE(shake->Shaking());
    float widest = 0.0f;
    // The wicket's contact slows time, so a frame moves the scaled clock by much less than 1/60 s
    // and the loop samples the shake more often than the dozen frames that 0.2 s takes at full
    // speed.
    while (world().time().time < contact + 0.2 - 0.01) {
        // The length of the whole offset vector is measured, so the limit of 0.5 holds for the
        // three axes together.
        widest = std::max(widest, (wicket.localScale() - rest).Magnitude());
        world().Frames(1);
    }
    EXPECT_GT(widest, 0.05f) << "it visibly shakes";
    EXPECT_LE(widest, 0.5f + 1e-4f) << "by the strength 0.5 at most";
    world().RunUntilScaledTime(contact + 0.2 + 0.01);
    EXPECT_FALSE(shake->Shaking());
    // Compared exactly: the scale must be put back to its old value, not merely come close to it.
    EXPECT_EQ(wicket.localScale(), rest);
}
