#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/components/camera.h"
#include "fighter/color_manager.h"
#include "tests/engine_fixture.h"

namespace {

using engine::Color;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
const Color kBlue{0.1f, 0.2f, 0.6f, 1.0f};
const Color kRed{0.7f, 0.1f, 0.2f, 1.0f};

// A camera and the colour cycle alone, at 60 frames per second and the default 0.02 s step.
class ColorCycleTest : public ::testing::Test {
protected:
    void Open(std::vector<Color> palette, Color background, float secondsPerChange) {
        world = std::make_unique<TestWorld>([=](engine::Scene& scene) {
            auto& camera = scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
            camera.backgroundColor = background;
            auto& cycle = scene.CreateObject("colorManager").AddComponent<fighter::ColorManager>();
            cycle.colors = palette;
            cycle.timeToChangeColor = secondsPerChange;
            cycle.cam = camera;
        });
        world->Start();
    }
    Color& Background() { return engine::Camera::Main(world->scene())->backgroundColor; }
    bool Is(Color colour) { return Background() == colour; }
    // Frames until the background leaves `from`: the physics time then, or -1 after 20 s.
    double UntilItLeaves(Color from) {
        for (int frame = 0; frame < 1200; ++frame) {
            world->Frames(1);
            if (!Is(from)) return world->time().fixedTime;
        }
        return -1.0;
    }
    void UntilItIs(Color colour) {
        for (int frame = 0; frame < 1200 && !Is(colour); ++frame) world->Frames(1);
    }

    std::unique_ptr<TestWorld> world;
};

void ExpectColour(Color actual, Color expected, const char* when) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << when;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << when;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << when;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << when;
}

}  // namespace

TEST_F(ColorCycleTest, WaitsTwoSecondsOfPhysicsThenBlendsAGrowingPartOfTheWayAndSnaps) {
    Open({kRed}, kBlue, 1.0f);
    const double began = UntilItLeaves(kBlue);
    EXPECT_GE(began, 2.0 - 1e-6);
    EXPECT_LE(began, 2.0 + kStep + 1e-6) << "the first step past 2 s";
    // It began in a step, where the frame time reads the step period.
    const Color afterFirst = kBlue + (kRed - kBlue) * (kStep / 20.0f);
    ExpectColour(Background(), afterFirst, "after the first part");
    world->Frames(1);
    const float t = kStep + kFrame;
    ExpectColour(Background(), afterFirst + (kRed - afterFirst) * (t / 20.0f), "after the second");

    world->Frames(58);
    EXPECT_FALSE(Is(kRed)) << "still on the way";
    world->Frames(2);
    EXPECT_TRUE(Is(kRed)) << "snapped once the second is over";
}

TEST_F(ColorCycleTest, TheNextChangeBeginsTwoSecondsAfterTheLastEnded) {
    Open({kRed}, kBlue, 0.5f);
    UntilItIs(kRed);
    const double ended = world->time().fixedTime;
    Background() = kBlue;  // so that the next change shows
    const double next = UntilItLeaves(kBlue);
    EXPECT_GE(next, ended + 2.0 - kStep);
    EXPECT_LE(next, ended + 2.0 + 2 * kStep);
}

TEST_F(ColorCycleTest, WithOneColourEveryChangeBlendsToIt) {
    Open({kRed}, kBlue, 0.3f);
    for (int change = 0; change < 4; ++change) {
        UntilItIs(kRed);
        EXPECT_TRUE(Is(kRed)) << "change " << change;
        Background() = kBlue;
    }
}

// From blue, a draw of blue is drawn again and the second draw is taken as it comes: with the two
// colours blue and red, a change from blue goes to red three times in four, and to blue itself
// (a change that shows nothing) once in four. Changes come at a fixed period, so the ones that show
// nothing are counted from the gaps between the ones that show.
TEST_F(ColorCycleTest, ADrawOfTheShownColourIsDrawnOnceMoreAndTheSecondDrawIsKept) {
    Open({kBlue, kRed}, kBlue, 0.05f);
    std::vector<double> starts;
    std::vector<bool> fromBlue;
    Color settled = kBlue;
    bool changing = false;
    for (int frame = 0; frame < 60 * 60 * 40 && starts.size() < 700; ++frame) {
        world->Frames(1);
        if (!changing && !Is(settled)) {
            changing = true;
            starts.push_back(world->time().fixedTime);
            fromBlue.push_back(settled == kBlue);
        } else if (changing && (Is(kBlue) || Is(kRed))) {
            changing = false;
            settled = Background();
        }
    }
    ASSERT_GE(starts.size(), 100u);
    double period = 1e9;
    for (std::size_t i = 1; i < starts.size(); ++i) period = std::min(period, starts[i] - starts[i - 1]);
    EXPECT_GT(period, 2.0) << "two seconds of waiting and the change itself";

    int changesFromBlue = 0;
    int toRed = 0;
    for (std::size_t i = 1; i < starts.size(); ++i) {
        if (!fromBlue[i]) continue;
        toRed += 1;
        changesFromBlue += static_cast<int>(std::lround((starts[i] - starts[i - 1]) / period));
    }
    ASSERT_GT(changesFromBlue, 300);
    const double share = static_cast<double>(toRed) / changesFromBlue;
    EXPECT_NEAR(share, 0.75, 0.07) << toRed << " of " << changesFromBlue;
}

TEST_F(ColorCycleTest, AtTimeScaleZeroNoChangeBeginsAndOneUnderWayNeverEnds) {
    Open({kRed}, kBlue, 1.0f);
    world->time().timeScale = 0.0f;
    world->Frames(600);
    EXPECT_TRUE(Is(kBlue)) << "no physics time, no change";

    world->time().timeScale = 1.0f;
    ASSERT_GT(UntilItLeaves(kBlue), 0.0);
    world->time().timeScale = 0.0f;
    auto distance = [&] {
        const Color d = Background() - kRed;
        return d.r * d.r + d.g * d.g + d.b * d.b;
    };
    float before = distance();
    for (int frame = 0; frame < 600; ++frame) {
        world->Frames(1);
        ASSERT_LT(distance(), before) << "the blend goes on every frame, frame " << frame;
        before = distance();
    }
    EXPECT_FALSE(Is(kRed)) << "but never snaps";
}
