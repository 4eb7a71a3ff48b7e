#include <cmath>
#include <string>

#include "archer/death_effects.h"
#include "archer/hit_zones.h"
#include "archer/scene_parts.h"
#include "archer/scene_style.h"
#include "engine/components/animator.h"
#include "engine/physics/colliders2d.h"
#include "engine/physics/rigidbody2d.h"

// The duelists: the player with its bow and ragdoll, and the enemy archer, with their hit zones and
// their arrows.
namespace archer::parts {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Shape2D;
using engine::Vector2;

// The figure of an archer facing +x (the player) or -x (the enemy), around its torso's middle.
constexpr Vector2 kTorsoSize{0.8f, 1.2f};
constexpr Vector2 kHeadCentre{0.0f, 1.05f};
constexpr float kHeadDiameter = 0.8f;
constexpr float kHeadRadius = 0.42f;
// The hit zones are the head and the torso; the legs are solid but cost nothing, so that an arrow
// lying at an archer's feet does not keep hurting it.
constexpr Vector2 kBodyCentre{0.0f, 0.0f};
constexpr Vector2 kBodySize{0.8f, 1.25f};
constexpr Vector2 kLegsBoxCentre{0.0f, -1.1f};
constexpr Vector2 kLegsBoxSize{0.7f, 1.0f};
constexpr Vector2 kLegSize{0.24f, 1.0f};
constexpr float kLegY = -1.1f;
constexpr float kLegX = 0.17f;
constexpr Vector2 kShoulder{-0.1f, 0.35f};
constexpr float kBowArmLength = 0.9f;
constexpr float kEnemyBowArmAngle = 150.0f;
constexpr float kArrowMass = 0.2f;

// The arrows of both sides: a shaft with the tip at local -x, so that the tip leads in flight.
GameObject& AddArrowTemplate(Scene& scene, std::string tag, float gravityScale, Color fletching) {
    GameObject& arrow = scene.CreateTemplate(tag);
    arrow.SetTag(std::move(tag));
    auto& body = arrow.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(gravityScale);
    // A set mass keeps the arrow falling while its collider is still off.
    body.SetMass(kArrowMass);
    AddBox<engine::BoxCollider2D>(arrow, {1.4f, 0.14f});
    AddSprite(scene, arrow, "shaft", Shape2D::Rectangle, {1.3f, 0.07f}, {0, 0}, palette::kWood,
              order::kArrow);
    AddSprite(scene, arrow, "tip", Shape2D::Triangle, {0.24f, 0.3f}, {-0.74f, 0}, palette::kSteel,
              order::kArrow, 90.0f);
    AddSprite(scene, arrow, "fletching", Shape2D::Triangle, {0.3f, 0.34f}, {0.58f, 0}, fletching,
              order::kArrow, 90.0f);
    return arrow;
}

// A bow standing along local y: two limbs bent back from the grip towards the string at -x.
void AddBowArt(Scene& scene, GameObject& bow, float gripX) {
    constexpr float kLimbBend = 14.0f;
    AddSprite(scene, bow, "upperLimb", Shape2D::Capsule, {0.15f, 1.1f}, {gripX - 0.07f, 0.5f},
              palette::kBowWood, order::kBow, kLimbBend);
    AddSprite(scene, bow, "lowerLimb", Shape2D::Capsule, {0.15f, 1.1f}, {gripX - 0.07f, -0.5f},
              palette::kBowWood, order::kBow, -kLimbBend);
    AddSprite(scene, bow, "grip", Shape2D::Rectangle, {0.22f, 0.34f}, {gripX, 0}, palette::kWoodDark,
              order::kBow);
    AddSprite(scene, bow, "string", Shape2D::Rectangle, {0.035f, 2.0f}, {gripX - 0.2f, 0}, palette::kString,
              order::kBow);
}

void AddLegs(Scene& scene, GameObject& archer, Color trousers) {
    AddSprite(scene, archer, "legFront", Shape2D::Capsule, kLegSize, {kLegX, kLegY}, trousers,
              order::kArcher);
    AddSprite(scene, archer, "legBack", Shape2D::Capsule, kLegSize, {-kLegX, kLegY}, trousers,
              order::kArcherBack);
}

void AddFace(Scene& scene, GameObject& head, float facing) {
    AddSprite(scene, head, "eye", Shape2D::Circle, {0.13f, 0.13f}, {0.2f * facing, 0.05f}, palette::kEye,
              order::kArcherFront);
}

// The airborne archer tucks its legs; on the ground they hang straight.
void AddLegPoses(engine::Animator& animator, GameObject& archer) {
    const struct {
        const char* leg;
        float x;
        float tuck;
    } legs[] = {{"legFront", kLegX, 28.0f}, {"legBack", -kLegX, -22.0f}};
    for (const auto& leg : legs) {
        engine::Animator::PoseAnimation pose;
        pose.parameter = "grounded";
        pose.target = archer.FindChild(leg.leg);
        pose.whenSet = {{leg.x, kLegY, 0}, {0, 0, 0}};
        pose.whenClear = {{leg.x + leg.tuck * 0.006f, kLegY + 0.15f, 0}, {0, 0, leg.tuck}};
        pose.duration = 0.15f;
        animator.AddPoseAnimation(pose);
    }
}

// A loose piece of the ragdoll, thrown off with its own spin when the ragdoll is shown.
GameObject& AddRagdollPiece(Scene& scene, GameObject& ragdoll, std::string name, Vector2 at, Vector2 velocity,
                            float spin) {
    GameObject& piece = AddObject(scene, std::move(name), &ragdoll, at);
    auto& body = piece.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(2.0f);
    body.SetVelocity(velocity);
    body.SetAngularVelocity(spin);
    return piece;
}

GameObject& AddRagdoll(Scene& scene, Vector2 position) {
    GameObject& ragdoll = AddObject(scene, "ragdoll", nullptr, position);
    GameObject& head = AddRagdollPiece(scene, ragdoll, "head", kHeadCentre, {-2.5f, 5.0f}, 420.0f);
    head.AddComponent<engine::CircleCollider2D>().SetRadius(kHeadRadius);
    AddSprite(scene, head, "face", Shape2D::Circle, {kHeadDiameter, kHeadDiameter}, {0, 0}, palette::kSkin,
              order::kArcher);
    AddSprite(scene, head, "hood", Shape2D::Triangle, {0.95f, 0.55f}, {0, 0.45f}, palette::kPlayerHood,
              order::kArcherFront);
    GameObject& torso = AddRagdollPiece(scene, ragdoll, "torso", {0, 0}, {-1.5f, 3.0f}, -260.0f);
    AddBox<engine::BoxCollider2D>(torso, kTorsoSize);
    AddSprite(scene, torso, "tunic", Shape2D::RoundedRectangle, kTorsoSize, {0, 0}, palette::kPlayerTunic,
              order::kArcher);
    const struct {
        const char* name;
        float x;
        Vector2 velocity;
        float spin;
    } legs[] = {{"legFront", kLegX, {2.0f, 2.0f}, 320.0f}, {"legBack", -kLegX, {-2.0f, 1.2f}, -240.0f}};
    for (const auto& leg : legs) {
        GameObject& piece = AddRagdollPiece(scene, ragdoll, leg.name, {leg.x, kLegY}, leg.velocity, leg.spin);
        AddBox<engine::BoxCollider2D>(piece, kLegSize);
        AddSprite(scene, piece, "trousers", Shape2D::Capsule, kLegSize, {0, 0}, palette::kTrousers,
                  order::kArcher);
    }
    return ragdoll;
}

// A hit zone: its object carries the collider and hears the arrows' contacts. It bears its archer's
// tag, since a contact names the collider's own object: the exit and the platform see the player.
template <class Zone, class Collider>
Collider& AddHitZone(Scene& scene, GameObject& archer, std::string name, Vector2 at) {
    GameObject& zone = AddObject(scene, std::move(name), &archer, at);
    zone.SetTag(archer.tag());
    zone.AddComponent<Zone>();
    return zone.AddComponent<Collider>();
}

// The legs on the player's own object, the head and the torso as hit zones; frictionless, so that
// running is not slowed by the ground. Gives the head.
GameObject& AddPlayerColliders(Scene& scene, GameObject& player) {
    AddBox<engine::BoxCollider2D>(player, kLegsBoxSize, kLegsBoxCentre).SetFriction(0.0f);
    auto& head = AddHitZone<HeadColl, engine::CircleCollider2D>(scene, player, "head", kHeadCentre);
    head.SetRadius(kHeadRadius);
    head.SetFriction(0.0f);
    auto& body = AddHitZone<BodyColl, engine::BoxCollider2D>(scene, player, "body", kBodyCentre);
    body.SetSize(kBodySize);
    body.SetFriction(0.0f);
    return head.gameObject();
}

}  // namespace

GameObject& AddPlayer(Scene& scene, Vector2 position, const PlayerTuning& tuning) {
    GameObject& player = AddObject(scene, "player", nullptr, position);
    player.SetTag("Player");
    auto& body = player.AddComponent<engine::Rigidbody2D>();
    body.SetFreezeRotation(true);
    auto& control = player.AddComponent<ArcherControl>();
    control.runVelocity = tuning.runVelocity;
    control.jumpHeight = tuning.jumpHeight;
    control.fallMultiplier = tuning.fallMultiplier;
    control.gravity = tuning.gravity;
    auto& animator = player.AddComponent<engine::Animator>();
    auto& health = player.AddComponent<HealthSystem>();
    health.startHealth = tuning.startHealth;
    health.headDamage = tuning.headDamage;
    health.bodyDamage = tuning.bodyDamage;
    auto& tunic = player.AddComponent<engine::SpriteRenderer>();
    tunic.shape = Shape2D::RoundedRectangle;
    tunic.size = kTorsoSize;
    tunic.color = palette::kPlayerTunic;
    tunic.sortingOrder = order::kArcher;

    GameObject& head = AddPlayerColliders(scene, player);
    AddSprite(scene, head, "face", Shape2D::Circle, {kHeadDiameter, kHeadDiameter}, {0, 0}, palette::kSkin,
              order::kArcher);
    AddSprite(scene, head, "hood", Shape2D::Triangle, {0.95f, 0.55f}, {-0.05f, 0.45f}, palette::kPlayerHood,
              order::kArcherFront);
    AddFace(scene, head, 1.0f);
    AddSprite(scene, player, "quiver", Shape2D::RoundedRectangle, {0.3f, 1.0f}, {-0.45f, 0.25f},
              palette::kBelt, order::kArcherBack, 20.0f);
    AddSprite(scene, player, "belt", Shape2D::Rectangle, {0.84f, 0.13f}, {0, -0.35f}, palette::kBelt,
              order::kArcherFront);
    AddSprite(scene, player, "armFront", Shape2D::Capsule, {0.85f, 0.2f}, {0.42f, 0.3f}, palette::kSkin,
              order::kArcherFront);
    AddLegs(scene, player, palette::kTrousers);
    AddLegPoses(animator, player);

    health.ragdoll = AddRagdoll(scene, position);
    return player;
}

BowPlayer& AddPlayerBow(Scene& scene, GameObject& player, const BowTuning& tuning) {
    GameObject& bow = AddObject(scene, "bow", nullptr, player.position().XY());
    auto& shooter = bow.AddComponent<BowPlayer>();
    shooter.bow = bow;
    shooter.player = player;
    shooter.arrowPrefab = AddArrowTemplate(scene, "playerArrow", 1.0f, palette::kPlayerFletching);
    shooter.numberOfArrows = tuning.numberOfArrows;
    shooter.maxForce = tuning.maxForce;
    shooter.maxVelocity = tuning.maxVelocity;
    AddBowArt(scene, bow, 0.62f);
    auto& line = AddObject(scene, "line", &bow, {0, 0}).AddComponent<engine::LineRenderer>();
    line.startWidth = 0.12f;
    line.endWidth = 0.06f;
    line.startColor = {1, 1, 1, 0.9f};
    line.endColor = {1.0f, 0.85f, 0.3f, 0.9f};
    line.sortingOrder = order::kRailing;
    shooter.line = line;
    return shooter;
}

GameObject& AddEnemy(Scene& scene, Vector2 position, const EnemyTuning& tuning, GameObject& target) {
    GameObject& enemy = AddObject(scene, "enemy", nullptr, position);
    enemy.SetTag("enemy");
    // The enemy's own sprite comes first: it is the one that turns red at death.
    auto& tunic = enemy.AddComponent<engine::SpriteRenderer>();
    tunic.shape = Shape2D::RoundedRectangle;
    tunic.size = kTorsoSize;
    tunic.color = palette::kEnemyTunic;
    tunic.sortingOrder = order::kArcher;
    auto& health = enemy.AddComponent<HealthSystem>();
    health.startHealth = tuning.startHealth;
    health.headDamage = tuning.headDamage;
    health.bodyDamage = tuning.bodyDamage;
    auto& controller = enemy.AddComponent<EnemyController>();

    GameObject& bow = AddObject(scene, "bow", &enemy, {0, 0});
    auto& shooter = bow.AddComponent<EnemyBow>();
    AddBowArt(scene, bow, 0.12f);

    auto& head = AddHitZone<HeadColl, engine::CircleCollider2D>(scene, enemy, "head", kHeadCentre);
    head.SetRadius(kHeadRadius);
    AddSprite(scene, head.gameObject(), "face", Shape2D::Circle, {kHeadDiameter, kHeadDiameter}, {0, 0},
              palette::kSkin, order::kArcher);
    AddSprite(scene, head.gameObject(), "hat", Shape2D::Triangle, {1.0f, 0.6f}, {0.05f, 0.48f},
              palette::kEnemyHat, order::kArcherFront);
    AddFace(scene, head.gameObject(), -1.0f);
    AddHitZone<BodyColl, engine::BoxCollider2D>(scene, enemy, "body", kBodyCentre).SetSize(kBodySize);
    AddBox<engine::BoxCollider2D>(enemy, kLegsBoxSize, kLegsBoxCentre);
    AddSprite(scene, enemy, "belt", Shape2D::Rectangle, {0.84f, 0.13f}, {0, -0.35f}, palette::kBelt,
              order::kArcherFront);
    AddLegs(scene, enemy, palette::kTrousers);

    GameObject& bowArm = AddObject(scene, "bowArm", &enemy, kShoulder);
    bowArm.SetLocalEulerAngles({0, 0, kEnemyBowArmAngle});
    AddSprite(scene, bowArm, "upperArm", Shape2D::Capsule, {kBowArmLength, 0.2f}, {kBowArmLength / 2.0f, 0},
              palette::kSkin, order::kArcherFront);
    AddSprite(scene, bowArm, "drawArm", Shape2D::Capsule, {0.55f, 0.2f}, {0.3f, -0.12f}, palette::kSkin,
              order::kArcherFront);
    GameObject& hand = AddObject(scene, "arm", &bowArm, {kBowArmLength, 0});
    controller.bowArm = bowArm;

    // The ballistics are measured from the hand, where the bow is, so the shots pass through the target.
    const float armAngle = kEnemyBowArmAngle * 0.017453292f;
    const Vector2 handOffset{kShoulder.x + kBowArmLength * std::cos(armAngle),
                             kShoulder.y + kBowArmLength * std::sin(armAngle)};
    GameObject& origin = AddObject(scene, "origin", &enemy, handOffset);

    for (float side : {-1.0f, 1.0f}) {
        auto& arm = AddSprite(scene, enemy, side < 0 ? "ragdollArmFront" : "ragdollArmBack", Shape2D::Capsule,
                              {0.2f, 0.95f}, {0.47f * side, -0.12f}, palette::kSkin, order::kArcherFront,
                              -12.0f * side);
        arm.gameObject().AddComponent<RagdollArmsLogic>();
    }

    shooter.target = target;
    shooter.origin = origin;
    shooter.arm = hand;
    shooter.arrowPrefab = AddArrowTemplate(scene, "enemyArrow", 2.0f, palette::kEnemyFletching);
    shooter.maxDistance2Shoot = tuning.maxDistance2Shoot;
    shooter.time2Anothershoot = tuning.time2Anothershoot;
    return enemy;
}

}  // namespace archer::parts
