/*
 * Plays the line-defence scene with queued stick, trigger and pointer input, and checks where the
 * cursor goes and which points a line receives. PadWorld gets past the start screen first; its
 * helpers then queue input and run frames, so that it has taken effect before a check reads the
 * scene. Every test builds its own world, so no cursor position or line carries over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "linedefence/maker.h"
#include "linedefence/pad_cursor.h"
#include "scene_world.h"

namespace {

using engine::Vector2;

// The scene played with a pad: the right stick moves the drawing cursor, the right trigger draws.
struct PadWorld : SceneWorld {
    PadWorld() {
        // Uses up the tap that leaves the start screen, which draws no line, so Lines() is empty
        // when a test begins.
        Start();
        Frames(2);
    }
    linedefence::PadCursor& cursor() { return *scene().FindObjectOfType<linedefence::PadCursor>(); }
    // Lets the stick go and runs one more frame, so the cursor is at rest when a test reads it.
    void Stick(Vector2 push, int frames) {
        engine().input().QueueStick(engine::Stick::Right, push);
        Frames(frames);
        engine().input().QueueStick(engine::Stick::Right, {});
        Frames(1);
    }
    void Trigger(bool down) {
        engine().input().QueuePad(engine::PadButton::RightTrigger, down);
        Frames(2);
    }
    std::vector<linedefence::Maker*> Lines() { return scene().FindObjectsOfType<linedefence::Maker>(); }
    static std::vector<Vector2> Points(const linedefence::Maker& line) {
        std::vector<Vector2> points;
        for (const engine::Vector3& p : line.lineRenderer->positions) points.push_back({p.x, p.y});
        return points;
    }
    Vector2 CursorWorld() { return cursor().gameObject().position().XY(); }
};

}  // namespace

TEST(PadDrawing, TheRightStickMovesTheCursorFromTheMiddleWithinTheScreen) {
    PadWorld world;
    EXPECT_EQ(world.cursor().ScreenPosition(), (Vector2{640, 360}));
    EXPECT_FALSE(world.cursor().mark->enabled()) << "hidden until the stick moves it";
    world.Stick({0.1f, 0.2f}, 30);
    EXPECT_EQ(world.cursor().ScreenPosition(), (Vector2{640, 360})) << "a stick at rest does not drift it";
    // 30 frames at 1/60 s make half a second: 0.8 * 720 * 0.5 = 288 pixels, so x ends near 928.
    // The speed goes by the screen's height, not its width.
    world.Stick({1, 0}, 30);
    EXPECT_NEAR(world.cursor().ScreenPosition().x, 640 + 0.8f * 720 * 0.5f, 1.0f)
        << "0.8 screen heights a second";
    EXPECT_NEAR(world.cursor().ScreenPosition().y, 360, 1e-3f);
    EXPECT_TRUE(world.cursor().mark->enabled());
    const Vector2 markAt = world.ScreenPoint(world.CursorWorld());
    EXPECT_NEAR(markAt.x, world.cursor().ScreenPosition().x, 0.5f) << "the mark sits at the cursor";
    // Five seconds of full push would carry the cursor far past both edges, so ending at exactly
    // 0, 0 takes a clamp.
    world.Stick({-1, -1}, 300);
    EXPECT_EQ(world.cursor().ScreenPosition(), (Vector2{0, 0})) << "held at the screen's corner";
    EXPECT_TRUE(world.Lines().empty()) << "moving draws nothing";
}

// Holding the trigger draws from the cursor, as far as the stick takes it; letting go ends the line.
TEST(PadDrawing, TheRightTriggerDrawsWhereTheCursorGoes) {
    PadWorld world;
    world.Stick({1, 0}, 20);
    const Vector2 from = world.CursorWorld();
    world.Trigger(true);
    std::vector<linedefence::Maker*> lines = world.Lines();
    ASSERT_EQ(lines.size(), 1u);
    linedefence::Maker& line = *lines.front();
    // Two frames with the cursor at rest leave a single point, so standing still adds no
    // duplicates.
    ASSERT_EQ(PadWorld::Points(line).size(), 1u);
    EXPECT_NEAR(Vector2::Distance(PadWorld::Points(line).front(), from), 0.0f, 1e-3f)
        << "begun at the cursor, not at the middle where the trigger's press lands";
    world.Stick({0, 1}, 20);
    const Vector2 to = world.CursorWorld();
    EXPECT_GT(to.y, from.y + 1.0f);
    EXPECT_GT(PadWorld::Points(line).size(), 5u);
    EXPECT_NEAR(Vector2::Distance(PadWorld::Points(line).back(), to), 0.0f, 0.11f) << "it follows the cursor";
    for (const Vector2& point : PadWorld::Points(line)) EXPECT_NEAR(point.x, from.x, 1e-3f);

    world.Trigger(false);
    const std::size_t drawn = PadWorld::Points(line).size();
    world.Stick({0, -1}, 20);
    EXPECT_EQ(PadWorld::Points(line).size(), drawn) << "the line ended with the trigger";
    EXPECT_EQ(world.Lines().size(), 1u);
}

// A press by the pointer still draws at the pointer, whatever the cursor does.
TEST(PadDrawing, APointerLineIgnoresTheCursor) {
    PadWorld world;
    world.Stick({1, 0}, 20);
    const Vector2 at = world.ScreenPoint({-1.0f, -1.0f});
    world.engine().input().QueuePointerDown(at);
    world.Frames(1);
    // The stick stays pushed while the pointer is held still, so a line that followed the cursor
    // would gain points away from -1, -1.
    world.engine().input().QueueStick(engine::Stick::Right, {0, 1});
    world.Frames(10);
    ASSERT_EQ(world.Lines().size(), 1u);
    for (const Vector2& point : PadWorld::Points(*world.Lines().front())) {
        EXPECT_NEAR(point.x, -1.0f, 1e-3f);
        EXPECT_NEAR(point.y, -1.0f, 1e-3f);
    }
}
