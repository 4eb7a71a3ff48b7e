/*
 * Checks how hits take health from an archer, what its death changes, and how arrows touching the
 * head or body become hits. The health tests call the damage methods directly, while the zone
 * tests let the physics bring a crate or an arrow against a collider and read the health
 * afterwards. A dead enemy loses its bow and arm, and a dead player is replaced by a ragdoll
 * before the game-over canvas appears. Some of these changes happen within the hit and others in a
 * later frame, so the tests look both before and after running frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archer/hit_zones.h"
#include "archer/scene_parts.h"
#include "archer_fixtures.h"
#include "engine/components/renderers.h"

namespace archer_test {
namespace {

// Paths are given relative to the enemy and must exist, because the results are dereferenced. The
// object lookup includes inactive objects since death switches the bow and its arm off.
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

// Hits are applied in the order of the letters and take effect at once, without a frame; other
// letters are ignored.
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
    // Health is not held at zero: HBBB goes from 100 to 50, 30, 10 and then -10. BBBB stops at 20
    // and HBB at 10, so both leave the archer alive.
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
    // With no wait between shots the enemy shoots in both of the next two frames, hence the count
    // of 2.
    bow.time2Anothershoot = 0.0f;
    duel.world.Frames(2, kStep);
    EXPECT_FALSE(duel.sprite("ragdollArm").enabled()) << "hidden while alive";
    ASSERT_EQ(bow.count, 2) << "it shoots while alive";

    Hit(duel.health(), "HH");
    EXPECT_FALSE(duel.object("bow").ActiveSelf());
    // The bow is already inactive when the sprite to colour is chosen, which is why the tunic
    // turns red and the bow stays white.
    EXPECT_EQ(duel.sprite("tunic").color, engine::Color(1, 0, 0, 1)) << "the first active sprite turns red";
    EXPECT_EQ(duel.sprite("bow").color, engine::Color::White()) << "the deactivated bow's sprite is skipped";
    EXPECT_TRUE(duel.object("bowArm").ActiveSelf()) << "the bow arm goes in the next frame";

    duel.world.Frames(3, kStep);
    EXPECT_FALSE(duel.object("bowArm").ActiveSelf());
    EXPECT_TRUE(duel.sprite("ragdollArm").enabled());
    EXPECT_EQ(bow.count, 2) << "a dead enemy shoots no more";

    // A hit after death still lowers the health, from 0 to -50, but must not colour the bow.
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
    // The neck puts the head two levels below the health component, while the body is one level
    // below, so a zone has to find the health beyond its direct parent.
    GameObject& neck = scene.CreateObject("neck", &archer);
    GameObject& head = scene.CreateObject("head", &neck);
    head.SetPosition({-3, 0, 0});
    head.AddComponent<engine::CircleCollider2D>();
    head.AddComponent<archer::HeadColl>();
    GameObject& body = scene.CreateObject("body", &archer);
    // The zones are 6 units apart, so a crate dropped at x -3 or 3 touches just one of them.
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
    // From 100, a head hit leaves 50 and a body hit 80. The tag decides: a crate tagged as neither
    // side's arrow costs nothing.
    const std::vector<Case> cases = {
        {"head", "playerArrow", 50}, {"head", "enemyArrow", 50}, {"body", "playerArrow", 80},
        {"body", "enemyArrow", 80},  {"body", "Untagged", 100},  {"head", "Player", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " on the " << c.zone);
        TestWorld world([&](Scene& scene) { BuildZones(scene, c.zone, c.tag); });
        world.Start();
        // The crate stays in contact for many frames, so damage taken per frame instead of per
        // contact would show as a lower health.
        world.Frames(120, kStep);  // it lands and rests on the zone
        EXPECT_FLOAT_EQ(Find<archer::HealthSystem>(world.scene(), "enemy")->health, c.health);
    }
}

// The level's own enemy archer standing on a floor, its target out of range, and one of its arrows
// flying at it with the collider already on.
struct StrikeCase {
    const char* name;
    const char* tag;
    Vector2 from;  // relative to the enemy's torso
    Vector2 velocity;
    const char* zone;
    float health;
};

void BuildStruckEnemy(Scene& scene, const StrikeCase& strike) {
    AddFloor(scene);
    GameObject& target = scene.CreateObject("target");
    target.SetPosition({-100, 0, 0});
    const Vector2 torso{0, archer::parts::kArcherHalfHeight};
    // The first three numbers are the health of 100 and the head and body damage of 50 and 20,
    // from which the expected 50 and 80 follow.
    archer::parts::AddEnemy(scene, torso, {100, 50, 20, 1.0f, 100.0f}, target);
    // The arrow is copied from the enemy's own template, so it has the shape and components of one
    // shot in play.
    const GameObject& arrowTemplate =
        *scene.FindIncludingInactive("enemy/bow")->GetComponent<archer::EnemyBow>()->arrowPrefab;
    const Vector2 from = torso + strike.from;
    GameObject& arrow = scene.Instantiate(arrowTemplate, {from.x, from.y, 0}, {});
    // The tag is replaced so that the same arrow can stand for either side's.
    arrow.SetTag(strike.tag);
    // The test looks this name up later to see that the arrow has gone.
    arrow.SetName("flyingArrow");
    arrow.GetComponent<engine::Rigidbody2D>()->SetVelocity(strike.velocity);
}

TEST(HitZones, AnArrowThatStrikesAnArcherHitsOnceAndSticksInIt) {
    const std::vector<StrikeCase> cases = {
        {"a level shot at the body", "playerArrow", {-6, 0}, {20, 0}, "body", 80},
        {"a level shot at the head", "enemyArrow", {-3, 1.05f}, {25, 1}, "head", 50},
        {"a low shot where the body meets the legs", "playerArrow", {-3, -0.55f}, {25, 1}, "body", 80},
        {"an arrow dropping on the head", "enemyArrow", {0.1f, 4}, {0, -6}, "head", 50},
    };
    for (const StrikeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world([&](Scene& scene) { BuildStruckEnemy(scene, c); });
        world.Start();
        world.Frames(60, kStep);
        EXPECT_FLOAT_EQ(Find<archer::HealthSystem>(world.scene(), "enemy")->health, c.health);
        EXPECT_EQ(world.scene().Find("flyingArrow"), nullptr) << "the flying arrow is gone";
        const std::string zone = std::string("enemy/") + c.zone;
        GameObject* stuck = world.scene().Find(zone + "/stuckArrow");
        // Skipping to the next case keeps the remaining cases running, which an ASSERT would not,
        // and avoids using the null pointer below.
        if (!stuck) {
            ADD_FAILURE() << "no arrow sticks in the " << c.zone;
            continue;
        }
        EXPECT_EQ(stuck->GetComponentInChildren<engine::Collider2D>(true), nullptr)
            << "it touches nothing more";
        const Vector3 at = stuck->position();
        // The 30 further frames show that the stuck arrow neither moves nor costs health a second
        // time.
        world.Frames(30, kStep);
        EXPECT_EQ(stuck->position(), at) << "it stays where it struck";
        EXPECT_FLOAT_EQ(Find<archer::HealthSystem>(world.scene(), "enemy")->health, c.health);
    }
}

struct PlayerDuel {
    TestWorld world{[](Scene& scene) { AddPlayerSide(scene); }};
    // Death deactivates the player, so the lookup includes inactive objects; health() goes through
    // it and still works after the death.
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
    // The ragdoll takes over the player's position when a frame runs, so this frame is needed
    // before the hits for it to appear in the right place.
    duel.world.Frames(1, 0.05f);
    EXPECT_EQ(duel.ragdoll().position(), Vector3(4, 2, 0)) << "the hidden ragdoll keeps to the player";

    // The swap is checked without running a frame, since it happens within the fatal hit.
    Hit(duel.health(), "BBBBB");
    EXPECT_FALSE(duel.player().ActiveSelf());
    EXPECT_TRUE(duel.ragdoll().ActiveSelf());
    EXPECT_EQ(duel.ragdoll().position(), Vector3(4, 2, 0));
    EXPECT_TRUE(duel.ui().playerDied);

    duel.world.Frames(1, 0.05f);  // the game-over routine starts
    // The flag is a request that the interface clears when it starts its routine, so a later hit
    // that set it again would start a second one.
    EXPECT_FALSE(duel.ui().playerDied);
    Hit(duel.health(), "H");
    EXPECT_FALSE(duel.ui().playerDied) << "a hit on the dead player starts no second game over";
    // Counted from the frame that started the routine, 18 steps of 0.05 s are 0.9 s and three more
    // make 1.05 s, one on each side of the one-second delay.
    duel.world.Frames(18, 0.05f);
    EXPECT_FALSE(duel.Shown("gameOverCanvas")) << "0.9 s after the death";
    duel.world.Frames(3, 0.05f);
    EXPECT_TRUE(duel.Shown("gameOverCanvas")) << "1.05 s after the death";
    EXPECT_TRUE(duel.Shown("inGameCanvas_PC"));
}

}  // namespace
}  // namespace archer_test
