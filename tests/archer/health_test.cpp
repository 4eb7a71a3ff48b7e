#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archer/hit_zones.h"
#include "archer_fixtures.h"
#include "engine/renderers.h"

namespace archer_test {
namespace {

struct EnemyDuel {
    TestWorld world{[](Scene& scene) {
        GameObject& player = scene.CreateObject("player");
        player.SetPosition({-10, 0, 0});
        AddEnemySide(scene, player);
    }};
    archer::HealthSystem& health() { return *Find<archer::HealthSystem>(world.scene(), "enemy"); }
    engine::SpriteRenderer& sprite(const std::string& path) {
        return *Find<engine::SpriteRenderer>(world.scene(), "enemy/" + path);
    }
    GameObject& object(const std::string& path) {
        return *world.scene().FindIncludingInactive("enemy/" + path);
    }
};

void Hit(archer::HealthSystem& health, const std::string& hits) {
    for (char hit : hits) {
        if (hit == 'H') health.OnHeadDamage();
        if (hit == 'B') health.OnBodyDamage();
    }
}

TEST(HealthSystem, HeadAndBodyHitsCostTheirDamageAndZeroIsDeath) {
    struct Case {
        const char* hits;  // H: head, B: body; health 100, head 50, body 20
        float health;
        bool died;
    };
    const std::vector<Case> cases = {
        {"HH", 0, true}, {"HBBB", -10, true}, {"BBBBB", 0, true}, {"BBBB", 20, false}, {"HBB", 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hits);
        EnemyDuel duel;
        duel.world.Start();
        Hit(duel.health(), c.hits);
        EXPECT_FLOAT_EQ(duel.health().health, c.health);
        EXPECT_EQ(duel.health().died, c.died);
    }
}

TEST(HealthSystem, ADeadEnemyLosesItsBowAndArmTurnsRedAndShowsItsLooseArms) {
    EnemyDuel duel;
    duel.world.Start();
    archer::EnemyBow& bow = *Find<archer::EnemyBow>(duel.world.scene(), "enemy/bow");
    bow.time2Anothershoot = 0.0f;
    duel.world.Frames(2, kStep);
    EXPECT_FALSE(duel.sprite("ragdollArm").enabled()) << "hidden while alive";
    ASSERT_EQ(bow.count, 2) << "it shoots while alive";

    Hit(duel.health(), "HH");
    EXPECT_FALSE(duel.object("bow").ActiveSelf());
    EXPECT_EQ(duel.sprite("tunic").color, engine::Color(1, 0, 0, 1)) << "the first active sprite turns red";
    EXPECT_EQ(duel.sprite("bow").color, engine::Color::White()) << "the deactivated bow's sprite is skipped";
    EXPECT_TRUE(duel.object("bowArm").ActiveSelf()) << "the bow arm goes in the next frame";

    duel.world.Frames(3, kStep);
    EXPECT_FALSE(duel.object("bowArm").ActiveSelf());
    EXPECT_TRUE(duel.sprite("ragdollArm").enabled());
    EXPECT_EQ(bow.count, 2) << "a dead enemy shoots no more";

    Hit(duel.health(), "H");
    EXPECT_FLOAT_EQ(duel.health().health, -50.0f);
    EXPECT_EQ(duel.sprite("bow").color, engine::Color::White());
}

// An archer whose head and body zones lie apart, and a crate dropped onto one of them.
void BuildZones(Scene& scene, const std::string& zone, const std::string& crateTag) {
    GameObject& archer = scene.CreateObject("enemy");
    archer.SetTag("enemy");
    auto& health = archer.AddComponent<archer::HealthSystem>();
    health.startHealth = 100;
    health.headDamage = 50;
    health.bodyDamage = 20;
    GameObject& neck = scene.CreateObject("neck", &archer);
    GameObject& head = scene.CreateObject("head", &neck);
    head.SetPosition({-3, 0, 0});
    head.AddComponent<engine::CircleCollider2D>();
    head.AddComponent<archer::HeadColl>();
    GameObject& body = scene.CreateObject("body", &archer);
    body.SetPosition({3, 0, 0});
    body.AddComponent<engine::BoxCollider2D>();
    body.AddComponent<archer::BodyColl>();
    AddCrate(scene, "crate", crateTag, {zone == "head" ? -3.0f : 3.0f, 1.5f});
}

TEST(HitZones, AnArrowOfEitherSideCostsItsZonesDamageOncePerContact) {
    struct Case {
        const char* zone;
        const char* tag;
        float health;
    };
    const std::vector<Case> cases = {
        {"head", "playerArrow", 50}, {"head", "enemyArrow", 50}, {"body", "playerArrow", 80},
        {"body", "enemyArrow", 80},  {"body", "Untagged", 100},  {"head", "Player", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " on the " << c.zone);
        TestWorld world([&](Scene& scene) { BuildZones(scene, c.zone, c.tag); });
        world.Start();
        world.Frames(120, kStep);  // it lands and rests on the zone
        EXPECT_FLOAT_EQ(Find<archer::HealthSystem>(world.scene(), "enemy")->health, c.health);
    }
}

struct PlayerDuel {
    TestWorld world{[](Scene& scene) { AddPlayerSide(scene); }};
    GameObject& player() { return *world.scene().FindIncludingInactive("player"); }
    GameObject& ragdoll() { return *world.scene().FindIncludingInactive("ragdoll"); }
    archer::HealthSystem& health() { return *player().GetComponent<archer::HealthSystem>(); }
    archer::UIController& ui() { return *Find<archer::UIController>(world.scene(), "uiController"); }
    bool Shown(const char* canvas) { return world.scene().FindIncludingInactive(canvas)->ActiveSelf(); }
};

TEST(HealthSystem, ADeadPlayerBecomesItsRagdollAndTheGameOverScreenFollowsASecondLater) {
    PlayerDuel duel;
    duel.world.Start();
    duel.world.Frames(1, 0.05f);
    EXPECT_FALSE(duel.ragdoll().ActiveSelf());
    duel.player().SetPosition({4, 2, 0});
    duel.world.Frames(1, 0.05f);
    EXPECT_EQ(duel.ragdoll().position(), Vector3(4, 2, 0)) << "the hidden ragdoll keeps to the player";

    Hit(duel.health(), "BBBBB");
    EXPECT_FALSE(duel.player().ActiveSelf());
    EXPECT_TRUE(duel.ragdoll().ActiveSelf());
    EXPECT_EQ(duel.ragdoll().position(), Vector3(4, 2, 0));
    EXPECT_TRUE(duel.ui().playerDied);

    duel.world.Frames(1, 0.05f);  // the game-over routine starts
    EXPECT_FALSE(duel.ui().playerDied);
    Hit(duel.health(), "H");
    EXPECT_FALSE(duel.ui().playerDied) << "a hit on the dead player starts no second game over";
    duel.world.Frames(18, 0.05f);
    EXPECT_FALSE(duel.Shown("gameOverCanvas")) << "0.9 s after the death";
    duel.world.Frames(3, 0.05f);
    EXPECT_TRUE(duel.Shown("gameOverCanvas")) << "1.05 s after the death";
    EXPECT_TRUE(duel.Shown("inGameCanvas_PC"));
}

}  // namespace
}  // namespace archer_test
