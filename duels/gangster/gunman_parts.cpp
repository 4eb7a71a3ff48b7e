/*
 * Assembles one gunman from a GunmanTuning: a root body with its torso, then head, legs and feet,
 * then the arm with the gun, and apart from these a pool of bullets and a blood effect. AddGunman
 * runs the helpers in a fixed order, because each one fills references in GPlayer, CharacterColor
 * or Gun that later steps or the running match read. Shapes are written for a gunman facing +x and
 * mirrored through tuning.facing. Layers come last, once every child exists, and keep a gunman's
 * bullets from hitting himself.
 */
#include "duels/gangster/street_parts.h"

#include <string>

#include "common/number_text.h"
#include "duels/gangster/bullet.h"
#include "duels/gangster/character_color.h"
#include "duels/gangster/shoulder_joint.h"
#include "duels/gangster/street_look.h"
#include "duels/scene_kit.h"
#include "engine/components/particle_system.h"
#include "engine/physics/colliders2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

namespace duels::gangster::parts {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Shape2D;
using engine::Vector2;
using kit::AddObject;
using kit::AddSprite;
namespace palette = look::palette;
namespace order = look::order;

// The colours a gunman may be dressed in.
const std::vector<Color> kHairColors = {{0.10f, 0.08f, 0.07f},
                                        {0.36f, 0.22f, 0.12f},
                                        {0.85f, 0.70f, 0.35f},
                                        {0.60f, 0.60f, 0.62f},
                                        {0.62f, 0.25f, 0.10f}};
const std::vector<Color> kSkinColors = {
    {0.97f, 0.80f, 0.65f}, {0.86f, 0.64f, 0.48f}, {0.66f, 0.46f, 0.32f}, {0.45f, 0.30f, 0.21f}};
const std::vector<Color> kTorsoColors = {{0.14f, 0.14f, 0.16f},
                                         {0.42f, 0.42f, 0.46f},
                                         {0.16f, 0.22f, 0.40f},
                                         {0.45f, 0.14f, 0.16f},
                                         {0.80f, 0.78f, 0.72f}};
const std::vector<Color> kLegColors = {
    {0.10f, 0.10f, 0.12f}, {0.34f, 0.34f, 0.38f}, {0.36f, 0.26f, 0.18f}, {0.14f, 0.18f, 0.32f}};
const std::vector<Color> kShoeColors = {{0.06f, 0.06f, 0.06f}, {0.40f, 0.24f, 0.12f}, {0.92f, 0.92f, 0.90f}};

// The figure, facing +x; the far side's gunman is its mirror image.
constexpr Vector2 kTorsoSize{0.8f, 1.3f};
// Positions from here on are relative to the gunman's origin, the centre of the torso, which
// stands kGunmanStandingHeight above the ground.
constexpr Vector2 kHeadAt{0.04f, 1.0f};
constexpr float kHeadRadius = 0.38f;
// The rocker under the feet: an arc round a point above the soles, heavy enough to keep the
// gunman's weight below that point.
constexpr Vector2 kRockerCentre{0.0f, -0.75f};
// The 0.75 is the depth of kRockerCentre, so the arc's lowest point lies exactly at the soles,
// level with kShoeAt. Change one and the other must follow, or the gunman floats above the street
// or sinks into it.
constexpr float kRockerRadius = kGunmanStandingHeight - 0.75f;
constexpr float kRockerHalfAngle = 36.0f;
constexpr float kRockerDensity = 30.0f;
constexpr Vector2 kLegsAt{0.0f, -1.15f};
constexpr Vector2 kLegsSize{0.6f, 1.0f};
constexpr float kLegsDensity = 0.3f;
constexpr Vector2 kShoeAt{0.0f, -kGunmanStandingHeight};
constexpr Vector2 kShoulderAt{0.0f, 0.4f};
constexpr float kArmLength = 0.85f;
// In the gun's frame: the barrel ends at 0.85 + 0.32 + 0.31 = 1.48, so bullets start just beyond
// its tip and at its height.
constexpr Vector2 kMuzzleAt{1.5f, 0.1f};
constexpr float kPivotRadius = 0.3f;
constexpr float kArmDrag = 15.0f;
constexpr float kGravityScale = 1.5f;
constexpr float kAngularDrag = 7.0f;
// Above its soles a gunman is slippery: one that lands on the other slides off.
constexpr float kBodyFriction = 0.0f;
constexpr float kBulletRadius = 0.12f;
// Bullets wait out of sight until they are fired.
constexpr Vector2 kBulletRest{0.0f, -60.0f};

// Mirrors a point across the gunman's vertical axis; facing must be 1 or -1, as any other value
// would also stretch the offset.
Vector2 Facing(Vector2 at, float facing) { return {at.x * facing, at.y}; }

// Reaches only the children that exist at the time of the call, so it has to run after the whole
// figure is built.
void SetLayerBelow(GameObject& object, int layer) {
    object.SetLayer(layer);
    for (GameObject* child : object.children()) SetLayerBelow(*child, layer);
}

// Bullets have no parent, so they neither move with the gunman who fires them nor take his layer.
// The tag is what GPlayer::Touched looks for to apply the push and the blood.
GameObject& AddBullet(Scene& scene, const std::string& name, int layer) {
    GameObject& bullet = AddObject(scene, name, nullptr, kBulletRest);
    bullet.SetTag("Bullet");
    bullet.SetLayer(layer);
    bullet.AddComponent<Bullet>();
    kit::AddCircle<engine::CircleCollider2D>(bullet, kBulletRadius).SetTrigger(true);
    // Drawn slightly larger than it collides: 0.264 across against 0.24.
    kit::AddOwnSprite(bullet, Shape2D::Circle, {kBulletRadius * 2.2f, kBulletRadius * 2.2f}, palette::kBullet,
                      order::kBullet);
    return bullet;
}

// One effect per gunman, silent until GPlayer moves it to a hit and plays it. It has no parent, so
// the burst stays where the bullet struck.
engine::ParticleSystem& AddBlood(Scene& scene, const std::string& name) {
    auto& blood = AddObject(scene, name, nullptr, {0, -60.0f}).AddComponent<engine::ParticleSystem>();
    blood.startColor = palette::kBlood;
    blood.startSize = 0.14f;
    blood.startSpeed = 3.5f;
    blood.lifetime = 0.6f;
    blood.burstCount = 18;
    blood.playOnCreate = false;
    return blood;
}

// The arm turns about its pivot, where all its mass is; the gun and the hand ride on it.
GameObject& AddArm(Scene& scene, GameObject& gunman, const GunmanTuning& tuning, GPlayer& player) {
    GameObject& shoulder = AddObject(scene, "shoulder", &gunman, Facing(kShoulderAt, tuning.facing));
    GameObject& arm = AddObject(scene, "arm", &gunman, Facing(kShoulderAt, tuning.facing));
    // 200 degrees is the mirror image of -20, as 180 - (-20) = 200: both arms start pointing
    // forwards and a little down.
    arm.SetLocalEulerAngles({0, 0, tuning.facing > 0 ? -20.0f : 200.0f});
    auto& body = arm.AddComponent<engine::Rigidbody2D>();
    // Without gravity the arm does not sag, and the strong drag soon stops the swing once
    // RotateArm no longer adds torque.
    body.SetGravityScale(0.0f);
    body.SetAngularDrag(kArmDrag);
    kit::AddCircle<engine::CircleCollider2D>(arm, kPivotRadius).SetTrigger(true);
    // The joint is given both bodies and the shoulder, a marker that stays fixed on the gunman
    // while the arm turns. player.rg2d must already be set by now.
    auto& joint = arm.AddComponent<ShoulderJoint>();
    joint.shoulder = shoulder;
    joint.body = player.rg2d;
    joint.armBody = body;
    player.armRg = body;
    // The arm's own frame always looks along +x: the mirror image is its starting turn.
    AddSprite(scene, arm, "armSkin", Shape2D::Capsule, {kArmLength + 0.22f, 0.24f}, {kArmLength / 2.0f, 0},
              Color::White(), tuning.playerIndex == 1 ? order::kArm : order::kArmBack);
    return arm;
}

Gun& AddGun(Scene& scene, GameObject& arm, const GunmanTuning& tuning, GManager& manager, GPlayer& player) {
    GameObject& gunObject = AddObject(scene, "gun", &arm, {0, 0});
    AddSprite(scene, gunObject, "barrel", Shape2D::Rectangle, {0.62f, 0.16f}, {kArmLength + 0.32f, 0.1f},
              palette::kGun, order::kGun);
    AddSprite(scene, gunObject, "grip", Shape2D::Rectangle, {0.16f, 0.3f}, {kArmLength + 0.05f, -0.04f},
              palette::kGun, order::kGun, -12.0f);
    auto& gun = gunObject.AddComponent<Gun>();
    gun.arm = arm;
    // Gun::Shoot takes the vector from arm to hand as the direction, so this offset sets both the
    // aim and the length of that vector, 0.85.
    gun.hand = AddObject(scene, "hand", &arm, {kArmLength, 0});
    gun.bulletInitialPosition = AddObject(scene, "muzzle", &gunObject, kMuzzleAt);
    gun.manager = manager;
    gun.player = player;
    gun.shootForce = tuning.shootForce;
    gun.shootSound = kit::AddSound(scene, gunObject, "shootSound", "shoot", 0.7f);
    // Named from 1, as in gunman1Bullet1 to gunman1Bullet3. At least one bullet is needed, because
    // Gun::Shoot takes the remainder by the pool's size.
    for (int i = 1; i <= tuning.bullets; ++i) {
        GameObject& bullet = AddBullet(scene, std::string(tuning.name) + "Bullet" + common::ToText(i),
                                       BulletLayer(tuning.playerIndex));
        gun.projectiles.push_back(bullet.GetComponent<Bullet>());
    }
    return gun;
}

void AddFigure(Scene& scene, GameObject& gunman, const GunmanTuning& tuning, GPlayer& player) {
    // Only the lists and sprites are handed over here; the draw happens in OnStart. The arm's
    // sprite does not exist yet, so AddGunman fills that reference after AddArm. The parts to be
    // coloured are created white, while the tie, hat and eye keep fixed colours.
    auto& colours = gunman.AddComponent<CharacterColor>();
    colours.hairColors = kHairColors;
    colours.skinColors = kSkinColors;
    colours.torsoColors = kTorsoColors;
    colours.legColors = kLegColors;
    colours.shoeColors = kShoeColors;
    colours.torso =
        kit::AddOwnSprite(gunman, Shape2D::RoundedRectangle, kTorsoSize, Color::White(), order::kGunman);
    AddSprite(scene, gunman, "tie", Shape2D::Triangle, {0.2f, 0.7f}, Facing({0.12f, 0.2f}, tuning.facing),
              tuning.playerIndex == 1 ? palette::kPlayerTie : palette::kComputerTie, order::kGunmanFront,
              180.0f);

    GameObject& head = AddObject(scene, "head", &gunman, Facing(kHeadAt, tuning.facing));
    // The collider is separate from the torso's box, so it needs its own zero friction to keep a
    // gunman from resting on the other's head.
    kit::AddCircle<engine::CircleCollider2D>(head, kHeadRadius).SetFriction(kBodyFriction);
    colours.head = kit::AddOwnSprite(head, Shape2D::Circle, {kHeadRadius * 2.1f, kHeadRadius * 2.1f},
                                     Color::White(), order::kGunman);
    colours.hair = AddSprite(scene, head, "hair", Shape2D::RoundedRectangle, {0.84f, 0.3f},
                             Facing({-0.06f, 0.2f}, tuning.facing), Color::White(), order::kGunman);
    AddSprite(scene, head, "hat", Shape2D::RoundedRectangle, {0.95f, 0.14f}, {0, 0.36f}, palette::kHat,
              order::kGunmanFront);
    AddSprite(scene, head, "crown", Shape2D::RoundedRectangle, {0.6f, 0.32f}, {0, 0.52f}, palette::kHat,
              order::kGunmanFront);
    AddSprite(scene, head, "eye", Shape2D::Circle, {0.1f, 0.1f}, Facing({0.2f, 0.05f}, tuning.facing),
              palette::kEye, order::kGunmanFront);
    // With the shoe below, this marks the line GPlayer::Jump pushes along. Moving either one
    // changes the direction and the strength of the jump.
    player.head = head;

    GameObject& foot = AddObject(scene, "foot", &gunman, {0, 0});
    // The rocker is a hundred times denser than the legs, 30 against 0.3, which keeps the weight
    // low, so that the gunman tends to swing back upright.
    kit::AddRocker(foot, kRockerCentre, kRockerRadius, kRockerHalfAngle, kRockerDensity);
    // The box spans -1.65 to -0.65, and its top edge meets the bottom of the torso's box, leaving
    // no gap between them.
    auto& legs = kit::AddBox<engine::BoxCollider2D>(foot, kLegsSize, kLegsAt);
    legs.SetDensity(kLegsDensity);
    legs.SetFriction(kBodyFriction);
    colours.leg = AddSprite(scene, gunman, "leg", Shape2D::RoundedRectangle, {0.62f, 1.15f}, {0, -1.15f},
                            Color::White(), order::kGunman);
    GameObject& shoe = AddObject(scene, "shoe", &gunman, kShoeAt);
    colours.shoe = AddSprite(scene, shoe, "shoes", Shape2D::RoundedRectangle, {0.8f, 0.26f},
                             Facing({0.08f, 0.13f}, tuning.facing), Color::White(), order::kGunmanFront);
    player.shoe = shoe;
}

}  // namespace

// Player indices start at 1 and take two layers each: player 1 gets the first gunman layer and the
// one after it for bullets, player 2 the next two.
int GunmanLayer(int playerIndex) { return kFirstGunmanLayer + 2 * (playerIndex - 1); }
int BulletLayer(int playerIndex) { return GunmanLayer(playerIndex) + 1; }

// The gunman starts with his soles at y 0. The manager is kept by reference in the player and the
// gun, so it must exist before the gunman is built.
Gunman AddGunman(Scene& scene, const GunmanTuning& tuning, GManager& manager) {
    GameObject& gunman = AddObject(scene, tuning.name, nullptr, {tuning.x, kGunmanStandingHeight});
    auto& body = gunman.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(kGravityScale);
    body.SetAngularDrag(kAngularDrag);
    kit::AddBox<engine::BoxCollider2D>(gunman, kTorsoSize).SetFriction(kBodyFriction);

    auto& player = gunman.AddComponent<GPlayer>();
    player.rg2d = body;
    player.manager = manager;
    player.playerIndex = tuning.playerIndex;
    player.isAI = tuning.isAI;
    player.jumpForce = tuning.jumpForce;
    player.moveForce = tuning.moveForce;
    player.armForce = tuning.armForce;
    // Leaning towards +x turns the gunman clockwise, to a negative tilt.
    player.minInc = tuning.facing > 0 ? -tuning.forwardLean : -tuning.backLean;
    // With a forward lean of 20 and a back lean of 14, the gunman facing +x rocks between -20 and
    // 14 degrees, the one facing -x between -14 and 20.
    player.maxInc = tuning.facing > 0 ? tuning.backLean : tuning.forwardLean;
    // The push is always backwards: a tuning of 1500 becomes -1500 for the gunman facing +x, while
    // 600 stays +600 for the one facing -x.
    player.bulletImpact = -tuning.facing * tuning.bulletImpact;
    player.blood = AddBlood(scene, std::string(tuning.name) + "Blood");
    AddFigure(scene, gunman, tuning, player);

    GameObject& arm = AddArm(scene, gunman, tuning, player);
    // Found by name, so this text must match the one in AddArm. The component comes from
    // AddFigure, which therefore has to run first.
    gunman.GetComponent<CharacterColor>()->arm =
        arm.FindChild("armSkin")->GetComponent<engine::SpriteRenderer>();
    Gun& gun = AddGun(scene, arm, tuning, manager, player);
    // Must follow AddFigure, AddArm and AddGun, or parts added later would miss the gunman's
    // layer.
    SetLayerBelow(gunman, GunmanLayer(tuning.playerIndex));
    // The muzzle swings close to the gunman's own body, and without this his bullets would count
    // as hits on himself.
    scene.System<engine::Physics2D>().IgnoreLayerCollision(GunmanLayer(tuning.playerIndex),
                                                           BulletLayer(tuning.playerIndex));
    return {&player, &gun};
}

}  // namespace duels::gangster::parts
