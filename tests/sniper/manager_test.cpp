/*
 * Checks what the manager shows at the start of play, how the game over screen unfolds frame by
 * frame, and how a result is weighed against the stored best. The first two go through a rig whose
 * bullet control starts the game over; the last calls Best directly with chosen values. The bests
 * live in the engine's prefs store, so the tests fill it before the results are shown and read it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/prefs.h"
#include "sniper_fixtures.h"

namespace sniper_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct ManagerWorld {
    RigWorld rig;
    void Start() {
        rig.Start();
        rig.world.Frames(1, kFrame);
    }
    void Frames(int count) { rig.world.Frames(count, kFrame); }
    std::string Text(const char* name) { return TextOf(rig.scene(), name).text; }
};

TEST(BManager, OpensOnTheInPlayInterfaceAlone) {
    ManagerWorld world;
    world.Start();
    EXPECT_TRUE(Shown(world.rig.scene(), "inGameCanvas"));
    EXPECT_FALSE(Shown(world.rig.scene(), "gameOverCanvas"));
    // Asks for the object's own switch: info sits under gameOverCanvas, which is off, so Shown
    // would be false even if info itself had been left on.
    EXPECT_FALSE(world.rig.scene().FindIncludingInactive("info")->ActiveSelf());
}

// At 60 frames a second each 0.01 s wait ends in the next frame: one step of darkening a frame.
TEST(BManager, TheGameOverScreenDarkensThenShowsTheResultsBesideTheBestsThenTheRestart) {
    ManagerWorld world;
    world.Start();
    engine::Prefs& prefs = world.rig.world.engine->prefs();
    // The three results cover the three cases: the score beats a stored 300, the headshots fall
    // short of a stored 5, and the kills have no stored best.
    prefs.SetInt("score", 300);
    prefs.SetInt("headshoot", 5);
    sniper::BulletControl& bullet = world.rig.control();
    bullet.score = 450;
    bullet.kills = 6;
    bullet.headshots = 2;
    bullet.GameOver();
    EXPECT_FALSE(Shown(world.rig.scene(), "inGameCanvas"));
    EXPECT_TRUE(Shown(world.rig.scene(), "gameOverCanvas"));
    // No frame has run since GameOver, so the first step of darkening has to happen within that
    // call.
    EXPECT_FLOAT_EQ(world.rig.overlayAlpha(), 0.01f) << "from transparent, one step at once";

    // Each frame darkens by 0.01 until the overlay is at least 0.85; the frame after that shows the results.
    int frames = 0;
    float alpha = world.rig.overlayAlpha();
    // The cap of 120 frames ends the loop if the results never appear; the bounds on frames below
    // then fail.
    while (world.Text("score").empty() && frames < 120) {
        EXPECT_FALSE(Shown(world.rig.scene(), "info"));
        EXPECT_EQ(prefs.GetInt("score"), 300) << "the bests wait for the results";
        world.Frames(1);
        ++frames;
        const float now = world.rig.overlayAlpha();
        // Judged by the overlay before the frame: from below 0.85 it gains one more step, and from
        // there on it stays as it is while the results come up.
        if (alpha < 0.85f) {
            EXPECT_NEAR(now, alpha + 0.01f, 1e-4f) << "frame " << frames;
        } else {
            EXPECT_EQ(now, alpha) << "frame " << frames;
        }
        alpha = now;
    }
    // From 0.01, 84 frames reach 0.85 and one more shows the results, 85 in all. Adding 0.01 over
    // and over rounds, so the sum may fall just short of 0.85 and need another step, which is also
    // why the overlay may end near 0.86.
    EXPECT_GE(frames, 85);
    EXPECT_LE(frames, 87);
    EXPECT_GE(alpha, 0.85f);
    EXPECT_LT(alpha, 0.86f + 1e-4f);
    const engine::Color overlay =
        world.rig.scene().FindIncludingInactive("image")->GetComponent<engine::Image>()->color;
    EXPECT_EQ(overlay.r + overlay.g + overlay.b, 0.0f) << "black";

    EXPECT_EQ(world.Text("score"), "Score: 450");
    EXPECT_EQ(world.Text("scoreBest"), "Best: 450");
    EXPECT_EQ(world.Text("kills"), "Kills: 6");
    EXPECT_EQ(world.Text("killsBest"), "Best: 6");
    EXPECT_EQ(world.Text("headshoots"), "Headshoot: 2");
    EXPECT_EQ(world.Text("headshootBest"), "Best: 5");
    EXPECT_EQ(prefs.GetInt("score"), 450);
    EXPECT_EQ(prefs.GetInt("kills"), 6);
    EXPECT_EQ(prefs.GetInt("headshoot"), 5);
    EXPECT_TRUE(Shown(world.rig.scene(), "info"));
    world.Frames(30);
    EXPECT_EQ(world.Text("score"), "Score: 450") << "the results are shown once";
}

// The store saves every change to its file at once, so a file that stays away after the store's
// file was removed shows that nothing was written.
class BestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name and the process id keep test processes running side by side off each
        // other's file.
        file =
            std::filesystem::temp_directory_path() /
            ("sniper_best_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()));
        std::filesystem::remove(file);
    }
    void TearDown() override { std::filesystem::remove(file); }
    std::filesystem::path file;
};

TEST_F(BestTest, KeepsTheHigherOfTheStoredBestAndTheResultAndWritesOnlyANewBest) {
    struct Case {
        std::optional<int> stored;
        int result;
        const char* bestText;
        std::optional<int> storedAfter;
        // Separate from storedAfter, because a best can be present without having been written:
        // 300 against 300 keeps its key but must not touch the file.
        bool written;
    };
    // A missing best counts as 0, so a first result of 0 is no new best and leaves no key behind,
    // while a first result of 3 is stored. An equal result is not written again.
    const std::vector<Case> cases = {
        {std::nullopt, 0, "Best: 0", std::nullopt, false},
        {std::nullopt, 3, "Best: 3", 3, true},
        {300, 300, "Best: 300", 300, false},
        {300, 500, "Best: 500", 500, true},
        {500, 300, "Best: 500", 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored.value_or(-1)) + " vs " + std::to_string(c.result));
        ManagerWorld world;
        world.Start();
        engine::Prefs& prefs = world.rig.world.engine->prefs();
        prefs.Open(file);
        // The cases share one file, and an earlier case may have left its best there.
        prefs.DeleteAll();
        if (c.stored) prefs.SetInt("kills", *c.stored);
        prefs.Save();
        // Removed after the setup has been saved, so that if the file exists later, Best caused
        // the write.
        std::filesystem::remove(file);

        world.rig.manager().Best("kills", "Kills", c.result, TextOf(world.rig.scene(), "kills"),
                                 TextOf(world.rig.scene(), "killsBest"));
        EXPECT_EQ(world.Text("kills"), "Kills: " + std::to_string(c.result));
        EXPECT_EQ(world.Text("killsBest"), c.bestText);
        EXPECT_EQ(prefs.HasKey("kills"), c.storedAfter.has_value());
        if (c.storedAfter) {
            EXPECT_EQ(prefs.GetInt("kills"), *c.storedAfter);
        }
        // Saving must not bring the file back when nothing has changed, so this call leaves the
        // check below valid for the cases without a new best.
        prefs.Save();
        EXPECT_EQ(std::filesystem::exists(file), c.written);
    }
}

}  // namespace
}  // namespace sniper_test
