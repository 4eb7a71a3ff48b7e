/*
 * Steps the input and the random generator by hand, with no scene around them. Queued events take
 * effect at the next BeginFrame, which also clears the down and up marks of the frame before and
 * moves the smoothed axes by its time step. The random test draws from a fixed seed, so its result
 * repeats.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/input.h"
#include "engine/core/random.h"

// A tap shorter than a frame must not get lost: both marks are set though the pointer is no longer
// held, and the position is that of the later event.
TEST(Input, APressAndAReleaseQueuedForOneFrameBothShowInIt) {
    engine::Input input;
    input.QueuePointerDown({10, 20});
    input.QueuePointerUp({30, 40});
    input.BeginFrame(0.016f);
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), (engine::Vector2{30, 40}));
    input.BeginFrame(0.016f);
    EXPECT_FALSE(input.PointerWentDown());
    EXPECT_FALSE(input.PointerWentUp());
}

TEST(Input, KeysReportDownOnlyInTheFrameTheyGoDown) {
    engine::Input input;
    input.QueueKey(engine::Key::W, true);
    input.BeginFrame(0.016f);
    EXPECT_TRUE(input.KeyWentDown(engine::Key::W));
    EXPECT_TRUE(input.KeyHeld(engine::Key::W));
    input.BeginFrame(0.016f);
    EXPECT_FALSE(input.KeyWentDown(engine::Key::W));
    EXPECT_TRUE(input.KeyHeld(engine::Key::W));
    input.QueueKey(engine::Key::Space, true);
    input.BeginFrame(0.016f);
    EXPECT_TRUE(input.ButtonWentDown("Jump")) << "space is the jump button";
    EXPECT_FALSE(input.ButtonWentDown("Fire"));
}

TEST(Input, AxesAreRawFromKeysAndSmoothedTowardsThem) {
    engine::Input input;
    input.QueueKey(engine::Key::D, true);
    input.BeginFrame(0.1f);
    EXPECT_EQ(input.AxisRaw("Horizontal"), 1.0f);
    // The axis moves 3 per second, so 0.1 s gives 0.3. Five more frames would make 1.8, but it
    // stops at 1.
    EXPECT_NEAR(input.Axis("Horizontal"), 0.3f, 1e-6);
    for (int i = 0; i < 5; ++i) input.BeginFrame(0.1f);
    EXPECT_EQ(input.Axis("Horizontal"), 1.0f);
    input.QueueKey(engine::Key::D, false);
    input.QueueKey(engine::Key::Left, true);
    input.BeginFrame(0.1f);
    EXPECT_EQ(input.AxisRaw("Horizontal"), -1.0f);
    // Easing down from 1 would give 0.7; the axis drops to 0 first and then moves by 0.3.
    EXPECT_NEAR(input.Axis("Horizontal"), -0.3f, 1e-6) << "turning snaps to rest first";
    input.QueueAxis("Vertical", 0.5f);
    input.BeginFrame(0.1f);
    EXPECT_EQ(input.AxisRaw("Vertical"), 0.5f);
}

TEST(Random, RangesIncludeOrLeaveOutTheirBoundsAsDocumented) {
    engine::Random random(7);
    std::set<int> ints;
    std::set<int> reversed;
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        ints.insert(random.Range(0, 4));
        // The first bound is included and the second left out in either direction, so 4 can be
        // drawn here and -4 cannot.
        reversed.insert(random.Range(4, -4));
        const float f = random.Range(0.0f, 1.0f);
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(reversed, (std::set<int>{-3, -2, -1, 0, 1, 2, 3, 4}));
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_EQ(random.Range(5, 5), 5);
    engine::Random a(42);
    engine::Random b(42);
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000)) << "seeded generators repeat";
}
