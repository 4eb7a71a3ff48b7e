/*
 * Runs whole levels of the duel from text scripts and checks the outcome in the trace they leave.
 * The fixture registers the scenes, Play hands a script and its options to the runner, and small
 * helpers cut one object's record out of a dump and read its position. Waits are counted in
 * frames, 60 to the second, so expected positions follow from speeds and frame counts. Changing a
 * speed or a layout in the levels can therefore call for new counts or pixel positions in the
 * scripts.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/pack.h"
#include "archer/scenes.h"
#include "common/vector3.h"
#include "engine/core/scene_registry.h"
#include "tests/headless_run.h"

// The duel played through the headless runner on a 1280x720 screen, as a player would: presses,
// drags and releases at screen pixels, keys and the axis, read back from the trace.
namespace {

// Play fills this by position, so the members must keep the order status, lines, errors.
struct Trace {
    int status = 0;
    std::vector<std::string> lines;
    std::string errors;

    std::vector<std::string> Dumps() const { return headless_run::Matching(lines, R"("dump":)"); }
    // This is a plain text search within single lines, so the part has to match the trace's
    // spelling, key order and spacing exactly.
    bool Has(const std::string& part) const {
        for (const std::string& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
};

// An object's entry in a dump: {"path":"...",...}.
std::string Entry(const std::string& dump, const std::string& path) {
    return headless_run::ObjectRecord(dump, path);
}

common::Vector3 PositionOf(const std::string& entry) {
    common::Vector3 at;
    const std::size_t start = entry.find("\"position\":[");
    if (start != std::string::npos) {
        // The 12 skipped characters are the search text itself, quotes, colon and bracket
        // included, so reading starts at the first number. An entry without a position leaves the
        // vector as it was constructed.
        std::sscanf(entry.c_str() + start + 12, "%f,%f,%f", &at.x, &at.y, &at.z);
    }
    return at;
}

using headless_run::Contains;

class ArcherHeadless : public ::testing::Test {
protected:
    headless_run::TestDirectory dir{"archer_headless"};
    // GoogleTest makes a new fixture for each test, so SetUp always registers the scenes into a
    // fresh registry.
    engine::SceneRegistry registry;

    void SetUp() override {
        app::RegisterPack(registry);
        archer::Register(registry);
    }

    Trace Play(const std::string& scene, const std::string& script, bool mobile = false) {
        // The preferences go into the test's own directory, which keeps them apart from those a
        // player has saved.
        std::vector<std::string> options = {"--scene", scene, "--prefs", (dir / "prefs").string()};
        if (mobile) options.push_back("--mobile");
        headless_run::Trace run = headless_run::Run(registry, options, script, dir);
        return {run.status, std::move(run.lines), std::move(run.errors)};
    }
};

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// From the start the player is out of the tower enemy's range, and a drag of (-90, -75) pixels sends
// an arrow into its body; five body hits kill it.
TEST_F(ArcherHeadless, FiveArrowsFromTheStartKillTheEnemyOnItsTower) {
    // The arrow flies opposite to the drag, so to the right and up. The single frames let the bow
    // take in the press and then the aim before the release; one shot takes 30 frames in all.
    const std::string shot =
        "press 500 300\n"
        "wait 1\n"
        "move 410 225\n"
        "wait 1\n"
        "release 410 225\n"
        "wait 28\n";
    // The first dump follows one shot. Four more shots come after it, and the 150 frames leave the
    // last arrow time to land and the death time to show.
    const Trace trace = Play("archer", "wait 10\n" + shot + "dump\n" + Repeat(shot, 4) + "wait 150\ndump\n");
    ASSERT_EQ(trace.status, 0) << trace.errors;
    const std::vector<std::string> dumps = trace.Dumps();
    // An ASSERT ends the test here if dumps are absent, before they are indexed below.
    ASSERT_GE(dumps.size(), 2u);
    EXPECT_TRUE(Contains(Entry(dumps[0], "enemy"), R"("active":true)"));
    EXPECT_FALSE(Contains(Entry(dumps[0], "enemy"), R"("color":[1,0,0,1])")) << "alive after one arrow";
    // The archer starts with 15 arrows: one shot leaves 14, and the five shots of the whole script
    // leave 10.
    EXPECT_TRUE(Contains(Entry(dumps[0], "inGameCanvas_PC/displayNumArrows_PC"), R"("text":"Arrows: 14")"));

    const std::string& end = dumps.back();
    EXPECT_TRUE(Contains(Entry(end, "enemy"), R"("color":[1,0,0,1])")) << Entry(end, "enemy");
    EXPECT_TRUE(Contains(Entry(end, "enemy/bow"), R"("active":false)"));
    EXPECT_TRUE(Contains(Entry(end, "enemy/bowArm"), R"("active":false)"));
    EXPECT_TRUE(Contains(Entry(end, "enemy/ragdollArmFront"), R"("active":true)"));
    EXPECT_TRUE(Contains(Entry(end, "inGameCanvas_PC/displayNumArrows_PC"), R"("text":"Arrows: 10")"));
    EXPECT_TRUE(Contains(Entry(end, "player"), R"("active":true)"))
        << "the enemy never had the player in range";
    EXPECT_TRUE(Contains(Entry(end, "gameOverCanvas"), R"("active":false)"));
}

// Run right, jump onto the rising platform, ride it up to the plateau and walk into the exit.
TEST_F(ArcherHeadless, RidingThePlatformToTheExitLoadsTheSecondLevel) {
    // At 7 units a second, 428 frames of running cover about 50 units if nothing is in the way.
    // The jump has to meet a moving platform, so the counts hold only for the present run speed,
    // jump and platform path.
    const Trace trace = Play("archer",
                             "axis Horizontal 1\n"
                             "wait 428\n"
                             "key W down\n"
                             "wait 1\n"
                             "key W up\n"
                             "wait 30\n"
                             "axis Horizontal 0\n"
                             "wait 60\n"
                             "dump\n"
                             "wait 75\n"
                             "dump\n"
                             "axis Horizontal 1\n"
                             "wait 300\n");
    ASSERT_EQ(trace.status, 0) << trace.errors;
    const std::vector<std::string> dumps = trace.Dumps();
    ASSERT_GE(dumps.size(), 2u);
    const float platformEarly = PositionOf(Entry(dumps[0], "platform")).y;
    const float platformLate = PositionOf(Entry(dumps[1], "platform")).y;
    // The dumps are 75 frames apart, so the platform has to climb more than 2 units in 1.25 s.
    EXPECT_GT(platformLate, platformEarly + 2.0f) << "the platform rises under the player";
    EXPECT_GT(PositionOf(Entry(dumps[1], "player")).y, 6.0f) << "above the plateau's top";
    EXPECT_TRUE(trace.Has(R"("scene":"archer2","index":2})"));
}

// On a phone: the hold buttons run and jump, their presses shoot nothing, and every control's
// operation is registered for scripts.
TEST_F(ArcherHeadless, PhoneButtonsAndTheControlsOperations) {
    // The walk is worked out at 7 units a second: 60 frames to the right reach x 7, 30 to the left
    // come back to 3.5, and 30 to the right return to 7. A Down call keeps the archer running
    // until its Up call, so the two belong in pairs.
    const Trace trace = Play("archer",
                             "wait 10\n"
                             "press 287 113  # the right button\n"
                             "wait 60\n"
                             "release 287 113\n"
                             "wait 5\n"
                             "dump\n"
                             "press 1153 113  # the jump button\n"
                             "wait 15\n"
                             "dump\n"
                             "release 1153 113\n"
                             "wait 60\n"
                             "call ArcherControl.DownLeft\n"
                             "wait 30\n"
                             "call ArcherControl.UpLeft\n"
                             "wait 5\n"
                             "dump\n"
                             "call ArcherControl.DownRight\n"
                             "wait 30\n"
                             "call ArcherControl.UpRight\n"
                             "call ArcherControl.MobileJumpInput\n"
                             "wait 15\n"
                             "dump\n"
                             "call UIController.Restart\n"
                             "wait 2\n",
                             true);
    ASSERT_EQ(trace.status, 0) << trace.errors;
    const std::vector<std::string> dumps = trace.Dumps();
    // The script asks for four dumps; the fifth is taken at the end of the run and shows the level
    // after the restart.
    ASSERT_EQ(dumps.size(), 5u);
    const auto player = [&](int dump) { return PositionOf(Entry(dumps[dump], "player")); };
    EXPECT_NEAR(player(0).x, 7.0f, 0.2f) << "a second of the right button at 7 units per second";
    EXPECT_NEAR(player(0).y, 1.6f, 0.05f);
    // The archer stands at a height of 1.6, so more than 3 means that it is well off the ground 15
    // frames into the jump.
    EXPECT_GT(player(1).y, 3.0f) << "the jump button jumps";
    EXPECT_NEAR(player(2).x, 3.5f, 0.2f);
    EXPECT_NEAR(player(3).x, 7.0f, 0.2f);
    EXPECT_GT(player(3).y, 3.0f);
    EXPECT_TRUE(
        Contains(Entry(dumps[3], "inGameCanvas_Mobile/displayNumArrows_Mobile"), R"("text":"Arrows: 15")"))
        << "no press on a button loosed an arrow";
    EXPECT_TRUE(trace.Has(R"("level":"info","message":"Restarts")"));
    EXPECT_NEAR(player(4).x, 0.0f, 1e-4f) << "the restart put the player back at the start";
    EXPECT_FALSE(trace.Has(R"("level":"error")"));
}

}  // namespace
