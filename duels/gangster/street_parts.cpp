#include "duels/gangster/street_parts.h"

#include <cmath>
#include <string>

#include "common/number_text.h"
#include "duels/gangster/bullet.h"
#include "duels/gangster/car_move.h"
#include "duels/gangster/character_color.h"
#include "duels/gangster/scenario_color.h"
#include "duels/gangster/shoulder_joint.h"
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

namespace palette {
constexpr Color kSky{0.98f, 0.62f, 0.42f};
constexpr Color kSkyHigh{0.55f, 0.36f, 0.55f};
constexpr Color kSun{1.0f, 0.88f, 0.55f};
constexpr Color kWindows{1.0f, 0.92f, 0.62f, 0.55f};
constexpr Color kRoad{0.22f, 0.22f, 0.26f};
constexpr Color kLane{0.92f, 0.88f, 0.60f};
constexpr Color kKerb{0.55f, 0.55f, 0.58f};
constexpr Color kStreet{0.34f, 0.34f, 0.38f};
constexpr Color kStreetTop{0.46f, 0.46f, 0.50f};
constexpr Color kStreetSide{0.24f, 0.24f, 0.28f};
constexpr Color kHazard{0.98f, 0.78f, 0.12f};
constexpr Color kHazardDark{0.12f, 0.12f, 0.12f};
constexpr Color kWater{0.08f, 0.16f, 0.26f};
constexpr Color kRipple{0.30f, 0.45f, 0.60f, 0.6f};
constexpr Color kTyre{0.08f, 0.08f, 0.09f};
constexpr Color kGlass{0.70f, 0.86f, 0.96f};
constexpr Color kLeftCar{0.15f, 0.45f, 0.80f};
constexpr Color kRightCar{0.85f, 0.20f, 0.18f};
constexpr Color kHeadlight{1.0f, 0.95f, 0.70f};
constexpr Color kGun{0.15f, 0.15f, 0.17f};
constexpr Color kBullet{1.0f, 0.85f, 0.30f};
constexpr Color kBlood{0.72f, 0.04f, 0.06f};
constexpr Color kHat{0.10f, 0.10f, 0.12f};
constexpr Color kEye{0.10f, 0.08f, 0.08f};
constexpr Color kPlayerTie{0.90f, 0.15f, 0.15f};
constexpr Color kComputerTie{0.20f, 0.40f, 0.95f};
}  // namespace palette

namespace order {
constexpr int kSky = -50;
constexpr int kSun = -49;
constexpr int kBuilding = -45;
constexpr int kWindows = -44;
constexpr int kRoad = -40;
constexpr int kCar = -38;
constexpr int kCarFront = -37;
constexpr int kWater = -30;
constexpr int kStreet = -10;
constexpr int kArmBack = 2;
constexpr int kGunman = 4;
constexpr int kGunmanFront = 5;
constexpr int kArm = 6;
constexpr int kGun = 7;
constexpr int kBullet = 8;
}  // namespace order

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
const std::vector<Color> kBuildColors = {{0.42f, 0.30f, 0.36f}, {0.32f, 0.30f, 0.42f}, {0.52f, 0.36f, 0.30f},
                                         {0.28f, 0.36f, 0.40f}, {0.46f, 0.42f, 0.36f}, {0.36f, 0.24f, 0.28f},
                                         {0.24f, 0.28f, 0.34f}};

// The figure, facing +x; the far side's gunman is its mirror image.
constexpr Vector2 kTorsoSize{0.8f, 1.3f};
constexpr Vector2 kHeadAt{0.04f, 1.0f};
constexpr float kHeadRadius = 0.38f;
// The rocker under the feet: an arc round a point above the soles, heavy enough to keep the
// gunman's weight below that point.
constexpr Vector2 kRockerCentre{0.0f, -0.75f};
constexpr float kRockerRadius = kGunmanStandingHeight - 0.75f;
constexpr float kRockerHalfAngle = 36.0f;
constexpr float kRockerDensity = 30.0f;
constexpr Vector2 kLegsAt{0.0f, -1.15f};
constexpr Vector2 kLegsSize{0.6f, 1.0f};
constexpr float kLegsDensity = 0.3f;
constexpr Vector2 kShoeAt{0.0f, -kGunmanStandingHeight};
constexpr Vector2 kShoulderAt{0.0f, 0.4f};
constexpr float kArmLength = 0.85f;
constexpr Vector2 kMuzzleAt{1.5f, 0.1f};
constexpr float kPivotRadius = 0.3f;
constexpr float kArmDrag = 15.0f;
constexpr float kGravityScale = 1.5f;
constexpr float kAngularDrag = 7.0f;
constexpr float kStreetFriction = 0.8f;
// Above its soles a gunman is slippery: one that lands on the other slides off.
constexpr float kBodyFriction = 0.0f;
constexpr float kBulletRadius = 0.12f;
// Bullets wait out of sight until they are fired.
constexpr Vector2 kBulletRest{0.0f, -60.0f};

// Where the cars' road ends, well outside the widest view.
constexpr float kRoadEnd = 24.0f;
constexpr float kCarSpeed = 5.0f;

Vector2 Facing(Vector2 at, float facing) { return {at.x * facing, at.y}; }

void SetLayerBelow(GameObject& object, int layer) {
    object.SetLayer(layer);
    for (GameObject* child : object.children()) SetLayerBelow(*child, layer);
}

GameObject& AddCar(Scene& scene, GameObject& road, std::string name, Vector2 at, float facing, Color paint) {
    GameObject& car = AddObject(scene, std::move(name), &road, at);
    AddSprite(scene, car, "body", Shape2D::RoundedRectangle, {3.2f, 0.75f}, {0, 0.45f}, paint, order::kCar);
    AddSprite(scene, car, "cabin", Shape2D::RoundedRectangle, {1.8f, 0.65f}, {-0.15f * facing, 1.0f}, paint,
              order::kCar);
    AddSprite(scene, car, "window", Shape2D::RoundedRectangle, {1.4f, 0.42f}, {-0.15f * facing, 1.02f},
              palette::kGlass, order::kCarFront);
    AddSprite(scene, car, "headlight", Shape2D::Circle, {0.22f, 0.22f}, {1.5f * facing, 0.5f},
              palette::kHeadlight, order::kCarFront);
    for (float x : {-0.95f, 0.95f})
        AddSprite(scene, car, "wheel", Shape2D::Circle, {0.56f, 0.56f}, {x, 0.12f}, palette::kTyre,
                  order::kCarFront);
    return car;
}

void AddBuildings(Scene& scene, GameObject& city) {
    auto& colours = city.AddComponent<ScenarioColor>();
    colours.buildColors = kBuildColors;
    const float widths[] = {4.5f, 3.6f, 5.2f, 4.0f, 3.4f, 5.6f, 4.2f, 3.8f, 5.0f, 4.4f, 3.6f, 4.8f};
    const float heights[] = {6.0f, 8.5f, 5.0f, 7.5f, 9.5f, 5.5f, 8.0f, 6.5f, 9.0f, 4.5f, 7.0f, 8.5f};
    float left = -26.0f;
    for (std::size_t i = 0; i < std::size(widths); ++i) {
        const float width = widths[i];
        const float height = heights[i];
        GameObject& building = AddObject(scene, "building", &city, {left + width / 2.0f, 1.4f});
        colours.buildings.push_back(kit::AddOwnSprite(
            building, Shape2D::Rectangle, {width - 0.2f, height * 2.0f}, Color::White(), order::kBuilding));
        for (float y = 1.2f; y < height - 0.5f; y += 1.3f) {
            AddSprite(scene, building, "windows", Shape2D::Rectangle, {width - 1.2f, 0.45f}, {0, y},
                      palette::kWindows, order::kWindows);
        }
        left += width;
    }
}

void AddTraffic(Scene& scene, GameObject& city) {
    GameObject& road = AddObject(scene, "road", &city, {0, 0});
    AddSprite(scene, road, "asphalt", Shape2D::Rectangle, {200.0f, 1.6f}, {0, 0.7f}, palette::kRoad,
              order::kRoad);
    AddSprite(scene, road, "kerb", Shape2D::Rectangle, {200.0f, 0.2f}, {0, 1.55f}, palette::kKerb,
              order::kRoad);
    for (float x = -kRoadEnd; x < kRoadEnd; x += 3.0f)
        AddSprite(scene, road, "lane", Shape2D::Rectangle, {1.4f, 0.08f}, {x, 0.75f}, palette::kLane,
                  order::kRoad);
    auto& traffic = road.AddComponent<CarMove>();
    traffic.leftCar = AddCar(scene, road, "leftCar", {6.0f, 0.7f}, -1.0f, palette::kLeftCar);
    traffic.rightCar = AddCar(scene, road, "rightCar", {-14.0f, -0.05f}, 1.0f, palette::kRightCar);
    traffic.initialPos = {-kRoadEnd, 0.0f};
    traffic.finalPos = {kRoadEnd, 0.0f};
    traffic.speed = kCarSpeed;
}

GameObject& AddBullet(Scene& scene, const std::string& name, int layer) {
    GameObject& bullet = AddObject(scene, name, nullptr, kBulletRest);
    bullet.SetTag("Bullet");
    bullet.SetLayer(layer);
    bullet.AddComponent<Bullet>();
    kit::AddCircle<engine::CircleCollider2D>(bullet, kBulletRadius).SetTrigger(true);
    kit::AddOwnSprite(bullet, Shape2D::Circle, {kBulletRadius * 2.2f, kBulletRadius * 2.2f}, palette::kBullet,
                      order::kBullet);
    return bullet;
}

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
    arm.SetLocalEulerAngles({0, 0, tuning.facing > 0 ? -20.0f : 200.0f});
    auto& body = arm.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetAngularDrag(kArmDrag);
    kit::AddCircle<engine::CircleCollider2D>(arm, kPivotRadius).SetTrigger(true);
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
    gun.hand = AddObject(scene, "hand", &arm, {kArmLength, 0});
    gun.bulletInitialPosition = AddObject(scene, "muzzle", &gunObject, kMuzzleAt);
    gun.manager = manager;
    gun.player = player;
    gun.shootForce = tuning.shootForce;
    gun.shootSound = kit::AddSound(scene, gunObject, "shootSound", "shoot", 0.7f);
    for (int i = 1; i <= tuning.bullets; ++i) {
        GameObject& bullet = AddBullet(scene, std::string(tuning.name) + "Bullet" + common::ToText(i),
                                       BulletLayer(tuning.playerIndex));
        gun.projectiles.push_back(bullet.GetComponent<Bullet>());
    }
    return gun;
}

void AddFigure(Scene& scene, GameObject& gunman, const GunmanTuning& tuning, GPlayer& player) {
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
    player.head = head;

    GameObject& foot = AddObject(scene, "foot", &gunman, {0, 0});
    kit::AddRocker(foot, kRockerCentre, kRockerRadius, kRockerHalfAngle, kRockerDensity);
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

int GunmanLayer(int playerIndex) { return kFirstGunmanLayer + 2 * (playerIndex - 1); }
int BulletLayer(int playerIndex) { return GunmanLayer(playerIndex) + 1; }

void AddCity(Scene& scene, float streetHalfWidth) {
    GameObject& city = AddObject(scene, "city", nullptr, {0, 0});
    // Dusk: bands of sky from orange at the skyline to violet overhead.
    constexpr int kSkyBands = 14;
    constexpr float kBandHeight = 1.6f;
    constexpr float kSkylineTop = 10.0f;
    for (int band = 0; band < kSkyBands; ++band) {
        const float t = static_cast<float>(band) / static_cast<float>(kSkyBands - 1);
        const Color colour = palette::kSky + (palette::kSkyHigh - palette::kSky) * t;
        // Each band reaches a little under the one below, so that no seam shows between them.
        const float bottom =
            band == 0 ? -20.0f : kSkylineTop + kBandHeight * static_cast<float>(band - 1) - 0.3f;

        const float top =
            band == kSkyBands - 1 ? 80.0f : kSkylineTop + kBandHeight * static_cast<float>(band);
        AddSprite(scene, city, "sky", Shape2D::Rectangle, {200.0f, top - bottom}, {0, (top + bottom) / 2.0f},
                  colour, order::kSky);
    }

    AddSprite(scene, city, "sun", Shape2D::Circle, {5.0f, 5.0f}, {streetHalfWidth * 0.4f, 11.0f},
              palette::kSun, order::kSun);
    AddBuildings(scene, city);
    AddTraffic(scene, city);
}

void AddStreet(Scene& scene, float halfWidth) {
    GameObject& water = AddObject(scene, "canal", nullptr, {0, 0});
    AddSprite(scene, water, "water", Shape2D::Rectangle, {200.0f, 80.0f}, {0, -40.0f}, palette::kWater,
              order::kWater);
    for (float x = -24.0f; x < 24.0f; x += 4.5f)
        AddSprite(scene, water, "ripple", Shape2D::Capsule, {1.6f, 0.1f},
                  {x, -2.6f - 0.4f * std::abs(x) / 24.0f}, palette::kRipple, order::kWater);

    GameObject& street = AddObject(scene, "street", nullptr, {0, 0});
    street.SetTag("Ground");
    const float width = halfWidth * 2.0f;
    kit::AddBox<engine::BoxCollider2D>(street, {width, 1.2f}, {0, -0.6f}).SetFriction(kStreetFriction);
    AddSprite(scene, street, "slab", Shape2D::Rectangle, {width, 1.2f}, {0, -0.6f}, palette::kStreet,
              order::kStreet);
    AddSprite(scene, street, "top", Shape2D::Rectangle, {width, 0.22f}, {0, -0.11f}, palette::kStreetTop,
              order::kStreet);
    AddSprite(scene, street, "underside", Shape2D::Rectangle, {width - 1.0f, 0.9f}, {0, -1.6f},
              palette::kStreetSide, order::kStreet);
    for (float side : {-1.0f, 1.0f}) {
        for (int stripe = 0; stripe < 3; ++stripe) {
            const float x = side * (halfWidth - 0.25f - 0.5f * static_cast<float>(stripe));
            AddSprite(scene, street, "hazard", Shape2D::Rectangle, {0.5f, 1.0f}, {x, -0.6f},
                      stripe % 2 == 0 ? palette::kHazard : palette::kHazardDark, order::kStreet);
        }
    }

    GameObject& death = AddObject(scene, "deathArea", nullptr, {0, -7.0f});
    death.SetTag("DeathArea");
    kit::AddBox<engine::BoxCollider2D>(death, {160.0f, 6.0f}).SetTrigger(true);
}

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
    player.maxInc = tuning.facing > 0 ? tuning.backLean : tuning.forwardLean;
    player.bulletImpact = -tuning.facing * tuning.bulletImpact;
    player.blood = AddBlood(scene, std::string(tuning.name) + "Blood");
    AddFigure(scene, gunman, tuning, player);

    GameObject& arm = AddArm(scene, gunman, tuning, player);
    gunman.GetComponent<CharacterColor>()->arm =
        arm.FindChild("armSkin")->GetComponent<engine::SpriteRenderer>();
    Gun& gun = AddGun(scene, arm, tuning, manager, player);
    SetLayerBelow(gunman, GunmanLayer(tuning.playerIndex));
    scene.System<engine::Physics2D>().IgnoreLayerCollision(GunmanLayer(tuning.playerIndex),
                                                           BulletLayer(tuning.playerIndex));
    return {&player, &gun};
}

}  // namespace duels::gangster::parts
