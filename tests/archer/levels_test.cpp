/*
 * Plays the pack's two archer levels through the engine, with queued input and frames of 1/60 s. A
 * PackWorld registers the scenes, loads one of them and collects the engine's log; a test then
 * moves objects or queues keys, runs frames and reads the scene back. Queued input and requested
 * scene changes take effect in a later frame, so checks on them come after a call to Frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/pack.h"
#include "archer/level_manager.h"
#include "archer/scenes.h"
#include "archer_fixtures.h"
#include "engine/components/interface_events.h"
#include "engine/core/engine.h"

namespace archer_test {
namespace {

// The pack with the duel's two levels, as the launcher runs them.
struct PackWorld {
    engine::SceneRegistry registry;
    std::unique_ptr<engine::Engine> engine;
    engine::InterfaceEvents events;
    std::vector<std::string> log;

    explicit PackWorld(const std::string& scene, bool mobile = false) {
        app::RegisterPack(registry);
        archer::Register(registry);
        engine = std::make_unique<engine::Engine>(registry);
        // The sink and the platform are set before the scene loads, so that lines written during
        // loading are caught and start-up code sees the chosen platform. The sink keeps a pointer
        // to this object, which must therefore stay where it was built.
        engine->log().SetSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        engine->SetInterfaceHandler(&events);
        engine->input().SetMobilePlatform(mobile);
        engine->LoadSceneNow(scene);
    }
    Scene& scene() { return *engine->activeScene(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->RunFrame(1.0f / 60.0f);
    }
};

TEST(ArcherLevels, RestartReplaysTheSameLevel) {
    struct Case {
        const char* scene;
        int index;
    };
    for (const Case& c : std::vector<Case>{{"archer", 1}, {"archer2", 2}}) {
        SCOPED_TRACE(c.scene);
        PackWorld pack(c.scene);
        pack.engine->input().QueueAxis("Horizontal", 1.0f);
        // Half a second of running has to carry the player past x = 2, or finding it below 0.5
        // after the restart would prove nothing.
        pack.Frames(30);
        pack.engine->input().QueueAxis("Horizontal", 0.0f);
        ASSERT_GT(pack.scene().Find("player")->position().x, 2.0f);
        Find<archer::UIController>(pack.scene(), "uiController")->Restart();
        // Read before the next frame: Restart itself writes the line, while the fresh level is
        // looked at one frame later.
        EXPECT_EQ(pack.log, std::vector<std::string>{"Restarts"});
        pack.Frames(1);
        EXPECT_EQ(pack.scene().name(), c.scene);
        EXPECT_EQ(pack.scene().buildIndex(), c.index);
        EXPECT_LT(pack.scene().Find("player")->position().x, 0.5f) << "the level starts over";
    }
}

TEST(ArcherLevels, TheFirstLevelsExitLeadsToTheSecondAndTheSecondsToTheLauncher) {
    struct Case {
        const char* scene;
        const char* next;
    };
    for (const Case& c : std::vector<Case>{{"archer", "archer2"}, {"archer2", "launcher"}}) {
        SCOPED_TRACE(c.scene);
        PackWorld pack(c.scene);
        // The index comes from the level's own exit but is handed straight to the engine, so this
        // checks the wiring without walking there.
        pack.engine->LoadScene(pack.scene().FindObjectOfType<archer::LevelManager>()->nextLevelIndex);
        pack.Frames(1);
        EXPECT_EQ(pack.scene().name(), c.next);
    }
}

// Every reference of both levels is wired: they play on both platforms, the arrows show on the
// platform's canvas, and the enemy shoots.
TEST(ArcherLevels, BothLevelsPlayOnBothPlatforms) {
    for (const char* scene : {"archer", "archer2"}) {
        for (bool mobile : {false, true}) {
            SCOPED_TRACE(testing::Message() << scene << (mobile ? " on a phone" : " on a desktop"));
            PackWorld pack(scene, mobile);
            pack.Frames(2);
            const char* text = mobile ? "inGameCanvas_Mobile/displayNumArrows_Mobile"
                                      : "inGameCanvas_PC/displayNumArrows_PC";
            EXPECT_EQ(Find<engine::Text>(pack.scene(), text)->text, "Arrows: 15");
            EXPECT_FALSE(pack.scene().FindIncludingInactive("ragdoll")->ActiveSelf());
            auto& enemyBow = *Find<archer::EnemyBow>(pack.scene(), "enemy/bow");
            // The target is moved 12 to the left of the bow's origin and 3 below it, so the shot
            // does not depend on where the level places things; 150 frames then give the enemy 2.5
            // s to shoot.
            enemyBow.target->SetPosition(enemyBow.origin->position() + Vector3(-12, -3, 0));
            pack.Frames(150);
            EXPECT_GE(enemyBow.count, 1);
            // The message is evaluated on failure alone, so front() is not called on an empty log.
            EXPECT_TRUE(pack.log.empty()) << pack.log.front();
        }
    }
}

GameObject& Player(PackWorld& pack) { return *pack.scene().FindIncludingInactive("player"); }

// Takes two frames, one with the key down and one with it up, so that the next call is a fresh
// press.
void TapJump(PackWorld& pack) {
    pack.engine->input().QueueKey(engine::Key::W, true);
    pack.Frames(1);
    pack.engine->input().QueueKey(engine::Key::W, false);
    pack.Frames(1);
}

// Every contact counts as ground, so an archer pressing against a wall may jump again and again
// along it; the boundary walls reach the level's ceiling, so it never gets over them.
TEST(ArcherLevels, JumpingAgainstABoundaryWallNeverGetsOverIt) {
    struct Case {
        const char* scene;
        const char* wall;
        float direction;  // towards the wall
    };
    const std::vector<Case> cases = {{"archer", "leftWall", -1},
                                     {"archer", "rightWall", 1},
                                     {"archer2", "leftWall", -1},
                                     {"archer2", "rightWall", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << ", " << c.wall);
        PackWorld pack(c.scene);
        const float wallX = pack.scene().Find(c.wall)->position().x;
        // The inner face is taken to lie 1 from the wall's centre, towards the level: a right wall
        // at x = 20 would give 19, and the player would start at 17.5.
        const float innerFace = wallX - c.direction * 1.0f;
        Player(pack).SetPosition({innerFace - c.direction * 1.5f, 8.0f, 0});  // it lands on what is there
        pack.engine->input().QueueAxis("Horizontal", c.direction);
        float highest = 0.0f;
        for (int jump = 0; jump < 150; ++jump) {
            TapJump(pack);
            pack.Frames(8);
            highest = std::max(highest, Player(pack).position().y);
        }
        EXPECT_GT(highest, 14.0f) << "it does climb along the wall";
        // Multiplying by the direction lets one comparison serve both sides: 0.5 inside a left
        // wall gives 0.5 * -1 = -0.5, which is below zero.
        EXPECT_LT((Player(pack).position().x - innerFace) * c.direction, 0.0f) << "it stays inside the level";
        EXPECT_FALSE(Player(pack).GetComponent<archer::HealthSystem>()->died);
    }
}

// Whatever gets out of the level falls into a zone that ends it: the player dies and the
// game-over screen follows; an arrow or another body is destroyed.
TEST(ArcherLevels, AnythingThatFallsOutOfTheLevelIsKilled) {
    for (const char* scene : {"archer", "archer2"}) {
        SCOPED_TRACE(scene);
        PackWorld pack(scene);
        const float beyondTheGround = -45.0f;
        Player(pack).SetPosition({beyondTheGround, 3.0f, 0});
        GameObject& crate = pack.scene().CreateObject("crate");
        // Three units further out, so that the crate and the player do not fall onto each other.
        crate.SetPosition({beyondTheGround - 3.0f, 3.0f, 0});
        crate.AddComponent<engine::BoxCollider2D>();
        crate.AddComponent<engine::Rigidbody2D>();
        pack.Frames(60 * 4);
        EXPECT_TRUE(Player(pack).GetComponent<archer::HealthSystem>()->died)
            << "the fall is the player's death";
        EXPECT_TRUE(pack.scene().FindIncludingInactive("gameOverCanvas")->ActiveSelf());
        EXPECT_EQ(pack.scene().Find("crate"), nullptr) << "nothing falls for ever";
    }
}

}  // namespace
}  // namespace archer_test
