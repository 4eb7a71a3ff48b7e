/*
 * Shakes the scale of objects in a small world and checks that they come back to exactly the scale
 * they had before. Tween::ShakeScale() starts a shake and returns the component that runs it, and
 * ShakeOut() steps frames until that component reports its end. Other tests interrupt a shake by a
 * second shake, by deactivation or by destruction, or slow it down with the time scale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "platform/tween.h"
#include "tests/engine_fixture.h"

namespace {

using engine::Vector3;

// Three unequal components, so that swapped axes or a reset to unit scale show up in the
// comparisons.
const Vector3 kRest{0.3f, 1.7f, 2.9f};

struct ShakeCase {
    const char* name;
    float duration;
    float strength;
    int vibrato;
    float randomness;
    bool fadeOut;
};

void PrintTo(const ShakeCase& c, std::ostream* out) { *out << c.name; }

class ScaleShakes : public ::testing::TestWithParam<ShakeCase> {
protected:
    TestWorld world{[](engine::Scene& scene) {
        scene.CreateObject("a").SetLocalScale(kRest);
        scene.CreateObject("b").SetLocalScale(kRest);
    }};
    void SetUp() override { world.Start(); }
    engine::GameObject& Object(const char* name) { return *world.scene().Find(name); }
};

// Runs frames of 1/60 s until the shake is over; the largest distance from the rest seen meanwhile.
float ShakeOut(TestWorld& world, const platform::ScaleShake& shake) {
    float largest = 0.0f;
    // The bound of 1000 frames, about 16.7 s, ends the loop for a shake that never stops; the
    // longest case here lasts 1 s.
    for (int frame = 0; frame < 1000 && shake.Shaking(); ++frame) {
        world.Frames(1);
        largest = std::max(largest, (shake.gameObject().localScale() - shake.restScale()).Magnitude());
    }
    return largest;
}

}  // namespace

TEST_P(ScaleShakes, StayWithinTheirStrengthAndEndExactlyAtTheStartingScale) {
    const ShakeCase& c = GetParam();
    engine::GameObject& wicket = Object("a");
    const platform::ScaleShake& shake =
        platform::Tween::ShakeScale(wicket, c.duration, c.strength, c.vibrato, c.randomness, c.fadeOut);
    const float largest = ShakeOut(world, shake);
    EXPECT_FALSE(shake.Shaking());
    EXPECT_GT(largest, 0.25f * c.strength) << "it shook";
    EXPECT_LE(largest, c.strength + 1e-5f);
    EXPECT_EQ(wicket.localScale(), kRest);
    world.Frames(5);
    EXPECT_EQ(wicket.localScale(), kRest);
}

INSTANTIATE_TEST_SUITE_P(Tween, ScaleShakes,
                         ::testing::Values(ShakeCase{"Wicket", 0.2f, 0.5f, 5, 45.0f, true},
                                           ShakeCase{"LongWithoutFade", 0.7f, 0.3f, 10, 90.0f, false},
                                           ShakeCase{"OneShake", 0.3f, 1.0f, 1, 0.0f, true},
                                           ShakeCase{"NoRandomness", 1.0f, 0.2f, 8, 0.0f, false}),
                         [](const ::testing::TestParamInfo<ShakeCase>& info) { return info.param.name; });

// TEST_F runs this once without a parameter, so GetParam() must not be called here.
TEST_F(ScaleShakes, AShakeDuringAShakeReturnsToTheFirstStartingScale) {
    engine::GameObject& wicket = Object("a");
    platform::Tween::ShakeScale(wicket, 0.2f, 0.5f, 5, 45.0f, true);
    world.Frames(4);
    ASSERT_NE(wicket.localScale(), kRest);
    // The object is displaced at this moment. Taking its current scale as the rest would leave it
    // off kRest for good.
    const platform::ScaleShake& shake = platform::Tween::ShakeScale(wicket, 0.2f, 0.5f, 5, 45.0f, true);
    EXPECT_EQ(shake.restScale(), kRest);
    ShakeOut(world, shake);
    EXPECT_EQ(wicket.localScale(), kRest);
}

TEST_F(ScaleShakes, ADeactivatedObjectRestsAtOnceAndADestroyedOneTakesItsShakeAlong) {
    engine::GameObject& resting = Object("a");
    // A Ref turns false when its object is destroyed, so it can still be asked after Destroy(),
    // where a plain reference would dangle.
    const engine::Ref<engine::GameObject> destroyed(Object("b"));
    platform::Tween::ShakeScale(resting, 0.5f, 0.5f, 5, 45.0f, false);
    platform::Tween::ShakeScale(*destroyed, 0.5f, 0.5f, 5, 45.0f, false);
    world.Frames(4);
    ASSERT_NE(resting.localScale(), kRest);
    resting.SetActive(false);
    EXPECT_EQ(resting.localScale(), kRest);
    world.scene().Destroy(*destroyed);
    // 40 frames are 0.67 s, longer than the 0.5 s that both shakes were given.
    world.Frames(40);
    EXPECT_FALSE(destroyed);
    resting.SetActive(true);
    world.Frames(5);
    EXPECT_EQ(resting.localScale(), kRest) << "a stopped shake does not come back";
}

TEST_F(ScaleShakes, RunInScaledTime) {
    world.time().timeScale = 0.5f;
    const platform::ScaleShake& shake = platform::Tween::ShakeScale(Object("a"), 0.2f, 0.5f, 5, 45.0f, true);
    world.Frames(18);  // 0.3 s of real time, 0.15 s of the shake
    EXPECT_TRUE(shake.Shaking());
    // 25 frames in all are 0.417 s of real time and 0.208 s of the shake, just past its 0.2 s.
    world.Frames(7);
    EXPECT_FALSE(shake.Shaking());
}
