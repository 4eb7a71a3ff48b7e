/*
 * Builds the boxing scene out of sprites, colliders and components: a dim hall with a bobbing
 * crowd, the closed ring, the boxers and the blood they shed. A boxer is one rigid body with child
 * parts, laid out facing +x and mirrored by `tuning.facing`. The match manager and the blood
 * template must exist before a boxer is added, because AddBoxer wires both into it. The tags set
 * here, "Ground", "Body" and "Glove", are the ones Player tests on contact, so they decide who may
 * jump, who is hit and who scores.
 */
#include "duels/boxing/ring_parts.h"

#include <cmath>
#include <string>

#include "duels/boxing/blood_effect.h"
#include "duels/boxing/computer_edge.h"
#include "duels/boxing/fan.h"
#include "duels/boxing/scenario.h"
#include "duels/scene_kit.h"
#include "engine/components/particle_system.h"
#include "engine/physics/colliders2d.h"
#include "engine/physics/rigidbody2d.h"

namespace duels::boxing::parts {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Shape2D;
using engine::Vector2;
using kit::AddObject;
using kit::AddSprite;

namespace palette {
constexpr Color kHall{0.07f, 0.07f, 0.11f};
constexpr Color kFarFans{0.20f, 0.18f, 0.26f};
constexpr Color kFarthestFans{0.15f, 0.14f, 0.20f};
constexpr Color kStandLow{0.14f, 0.13f, 0.20f};
constexpr Color kStandHigh{0.11f, 0.10f, 0.16f};
// The low alpha lets the wide light discs tint what is behind them instead of covering it.
constexpr Color kLight{1.0f, 0.95f, 0.75f, 0.10f};
constexpr Color kLamp{1.0f, 0.97f, 0.85f};
constexpr Color kCanvas{0.86f, 0.88f, 0.92f};
constexpr Color kCanvasEdge{0.70f, 0.73f, 0.80f};
constexpr Color kApron{0.16f, 0.30f, 0.62f};
constexpr Color kApronStripe{0.95f, 0.80f, 0.25f};
constexpr Color kSkirt{0.05f, 0.05f, 0.08f};
constexpr Color kPost{0.80f, 0.80f, 0.84f};
constexpr Color kPadRed{0.85f, 0.16f, 0.16f};
constexpr Color kPadBlue{0.16f, 0.34f, 0.85f};
constexpr Color kRopes[] = {{0.90f, 0.18f, 0.18f}, {0.97f, 0.97f, 0.97f}, {0.18f, 0.36f, 0.90f}};
constexpr Color kSkin{0.96f, 0.76f, 0.60f};
constexpr Color kSkinShade{0.86f, 0.64f, 0.50f};
constexpr Color kEye{0.12f, 0.10f, 0.10f};
constexpr Color kBoot{0.12f, 0.12f, 0.14f};
constexpr Color kBlood{0.72f, 0.04f, 0.06f};
constexpr Color kFanShirts[] = {{0.80f, 0.25f, 0.25f}, {0.25f, 0.55f, 0.85f}, {0.95f, 0.75f, 0.25f},
                                {0.35f, 0.70f, 0.40f}, {0.70f, 0.40f, 0.75f}, {0.90f, 0.55f, 0.30f}};
constexpr Color kFanSkins[] = {
    {0.96f, 0.78f, 0.62f}, {0.72f, 0.52f, 0.38f}, {0.50f, 0.34f, 0.24f}, {0.88f, 0.68f, 0.52f}};
}  // namespace palette

namespace order {
// Lower numbers lie further back: scenery is negative, boxers are positive. Both boxers share the
// same numbers, so either one's glove is drawn over the other's body.
constexpr int kHall = -40;
constexpr int kStand = -38;
constexpr int kLight = -36;
constexpr int kFanBack = -34;
constexpr int kFanFront = -32;
constexpr int kRopes = -20;
constexpr int kPost = -18;
constexpr int kSkirt = -12;
constexpr int kRing = -10;
constexpr int kBoxerBack = 3;
constexpr int kBoxer = 4;
constexpr int kBoxerFront = 5;
constexpr int kGlove = 6;
}  // namespace order

constexpr float kRopeTop = 3.8f;
constexpr float kWallHeight = 60.0f;
// Above the highest jump's head: a boxer standing on the other's shoulders cannot get over it.
constexpr float kCeilingHeight = 7.2f;

// The figure, facing +x; the far side's boxer is its mirror image.
constexpr Vector2 kTorsoSize{1.0f, 1.5f};
// Jump force follows the line from shoe to head, so moving this point changes both the strength
// and the direction of a jump.
constexpr Vector2 kHeadAt{0.05f, 1.2f};
constexpr float kHeadRadius = 0.42f;
// Reaches 0.1 beyond the head's collider, so a glove enters the blood trigger just before it
// touches the head.
constexpr float kBloodRadius = 0.52f;
// The rocker under the feet: an arc round a point above the soles, heavy enough to keep the
// boxer's weight below that point.
constexpr Vector2 kRockerCentre{0.0f, -0.85f};
// The arc's lowest point is 0.85 + (kBoxerStandingHeight - 0.85) below the boxer's middle, level
// with the shoe. The 0.85 must match the height of kRockerCentre, or an upright boxer would start
// above or inside the canvas.
constexpr float kRockerRadius = kBoxerStandingHeight - 0.85f;
constexpr float kRockerHalfAngle = 36.0f;
constexpr float kRockerDensity = 30.0f;
// The box spans -1.85 to -0.75, so its top meets the underside of the 1.5 high torso without a
// gap.
constexpr Vector2 kLegsAt{0.0f, -1.3f};
constexpr Vector2 kLegsSize{0.7f, 1.1f};
constexpr float kLegsDensity = 0.3f;
constexpr Vector2 kShoeAt{0.0f, -kBoxerStandingHeight};
constexpr float kJabHeight = 0.35f;
constexpr Vector2 kGuardAt{0.62f, 0.92f};
constexpr float kGloveRadius = 0.3f;
constexpr float kGloveDensity = 0.5f;
constexpr float kGravityScale = 1.5f;
constexpr float kAngularDrag = 7.0f;
constexpr float kFloorFriction = 0.8f;
// Above its soles a boxer is slippery: one that lands on the other slides off instead of perching
// there, out of reach of the ground.
constexpr float kBodyFriction = 0.0f;
// The hall is dim round the lit ring.
constexpr float kHallLight = 0.7f;

// `facing` is +1 or -1; any other value would stretch the figure as well as mirror it.
Vector2 Facing(Vector2 at, float facing) { return {at.x * facing, at.y}; }

Color Dim(Color c) { return {c.r * kHallLight, c.g * kHallLight, c.b * kHallLight, c.a}; }

// The far tiers of the hall: still, dark figures against the dark.
void AddFarTier(Scene& scene, GameObject& hall, float y, float halfWidth, Color shade) {
    GameObject& tier = AddObject(scene, "farTier", &hall, {0, y});
    AddSprite(scene, tier, "stand", Shape2D::Rectangle, {200.0f, 2.6f}, {0, -0.4f}, palette::kStandHigh,
              order::kStand);
    int index = 0;
    for (float x = -halfWidth - 8.0f; x <= halfWidth + 8.0f; x += 1.1f, ++index) {
        // Lifts of 0, 0.12 and 0.24 repeat along the tier and break up the line of heads.
        const float lift = 0.12f * static_cast<float>(index % 3);
        AddSprite(scene, tier, "figure", Shape2D::Capsule, {0.8f, 1.5f}, {x, lift}, shade, order::kStand);
    }
}

// `at` is in the stands' space, the same space in which Fan moves, so the top of the bob can be
// derived from it directly. The index alone sets the fan's looks and motion, which makes the crowd
// the same on each build.
void AddFan(Scene& scene, GameObject& stands, Vector2 at, int index, int sortingOrder) {
    GameObject& fan = AddObject(scene, "fan", &stands, at);
    auto& bob = fan.AddComponent<Fan>();
    // The remainders differ so that neighbours drift out of step. Index 7 rises at 0.5 + 0.15 * 2
    // = 0.8 units a second to a top 0.25 + 0.06 * 3 = 0.43 above its start, and so drops back
    // about every 0.54 seconds.
    bob.speed = 0.5f + 0.15f * static_cast<float>(index % 5);
    bob.finalPos = {at.x, at.y + 0.25f + 0.06f * static_cast<float>(index % 4)};
    // The 6 here and the 4 below are the lengths of the colour arrays; shortening an array without
    // them would read past its end.
    const Color shirt = Dim(palette::kFanShirts[index % 6]);
    const Color skin = Dim(palette::kFanSkins[(index * 7) % 4]);
    AddSprite(scene, fan, "shirt", Shape2D::RoundedRectangle, {0.85f, 1.1f}, {0, 0}, shirt, sortingOrder);
    AddSprite(scene, fan, "face", Shape2D::Circle, {0.62f, 0.62f}, {0, 0.85f}, skin, sortingOrder);
    if (index % 3 == 0) {
        AddSprite(scene, fan, "arm", Shape2D::Capsule, {0.18f, 0.8f}, {0.38f, 0.75f}, skin, sortingOrder,
                  -20.0f);
        AddSprite(scene, fan, "arm", Shape2D::Capsule, {0.18f, 0.8f}, {-0.38f, 0.75f}, skin, sortingOrder,
                  20.0f);
    }
}

void AddPost(Scene& scene, GameObject& ring, float x, Color pad) {
    GameObject& post = AddObject(scene, "post", &ring, {x, 0});
    AddSprite(scene, post, "pole", Shape2D::Rectangle, {0.38f, kRopeTop + 0.6f},
              {0, (kRopeTop + 0.6f) / 2.0f}, palette::kPost, order::kPost);
    // The pad runs from 0.7 to 3.9, enough to cover the ends of the three ropes, which lie between
    // 1.4 and 3.8.
    AddSprite(scene, post, "pad", Shape2D::RoundedRectangle, {0.55f, kRopeTop - 0.6f},
              {0, kRopeTop / 2.0f + 0.4f}, pad, order::kPost);
}

void AddWall(Scene& scene, std::string name, float x) {
    GameObject& wall = AddObject(scene, std::move(name), nullptr, {x, 0});
    // The box is raised by half its height so that it stands on y = 0.
    kit::AddBox<engine::BoxCollider2D>(wall, {1.0f, kWallHeight}, {0, kWallHeight / 2.0f});
}

// The arm reaches from the shoulder to the glove, and is the glove's: they show together.
GameObject& AddGlove(Scene& scene, GameObject& boxer, std::string name, Vector2 at, const BoxerTuning& tuning,
                     int armOrder) {
    const Vector2 shoulder = Facing({0.15f, 0.55f}, tuning.facing);
    const Vector2 glovePos = Facing(at, tuning.facing);
    // Worked in the boxer's space. For the guard glove facing +x, the reach is (0.62 - 0.15, 0.92
    // - 0.55) = (0.47, 0.37): about 0.6 long at 38 degrees. Facing -x gives (-0.47, 0.37) at 142
    // degrees, so the arm needs no separate mirroring.
    const Vector2 reach = glovePos - shoulder;
    const float angle = std::atan2(reach.y, reach.x) * 57.29578f;
    GameObject& glove = AddObject(scene, name, &boxer, glovePos);
    // The arm is a child of the glove, so its centre is half the way back to the shoulder. The
    // extra 0.2 of length tucks its ends under the glove and into the body.
    AddSprite(scene, glove, name + "Arm", Shape2D::Capsule, {reach.Magnitude() + 0.2f, 0.26f},
              (shoulder - glovePos) / 2.0f, palette::kSkinShade, armOrder, angle);
    // Player looks for this tag on its own collider to score and on the other's to be hit, so each
    // glove made here can land a punch, the guard as well as the jab.
    glove.SetTag("Glove");
    auto& fist = kit::AddCircle<engine::CircleCollider2D>(glove, kGloveRadius);
    fist.SetDensity(kGloveDensity);
    fist.SetFriction(kBodyFriction);
    // The disc is drawn 2.1 radii wide, slightly more than the collider's 2, so touching parts
    // look in contact.
    kit::AddOwnSprite(glove, Shape2D::Circle, {kGloveRadius * 2.1f, kGloveRadius * 2.1f}, tuning.gloves,
                      order::kGlove);
    return glove;
}

// Leaning towards +x turns the boxer clockwise, to a negative tilt.
void SetLeans(float forwardLean, float backLean, float facing, float& minInc, float& maxInc) {
    // Leans are given as positive degrees. A forward lean of 20 and a back lean of 10 give limits
    // of -20 and 10 facing +x, and of -10 and 20 facing -x.
    minInc = facing > 0 ? -forwardLean : -backLean;
    maxInc = facing > 0 ? backLean : forwardLean;
}

void AddComputerEdge(Scene& scene, GameObject& boxer, const BoxerTuning& tuning, Player& player,
                     GameObject& jab) {
    auto& edge = boxer.AddComponent<ComputerEdge>();
    edge.boxer = player;
    edge.jab = jab;
    edge.longJab = AddGlove(scene, boxer, "longJabGlove", {tuning.computerReach, kJabHeight}, tuning,
                            order::kBoxerFront);
    // Both jabs sit on the same boxer, so the long one stays off until ComputerEdge chooses
    // between them.
    edge.longJab->SetActive(false);
    // ComputerEdge overwrites the boxer's limits whenever it switches, so it needs its own copy of
    // the player's limits to put back. Only the forward lean differs for the computer.
    SetLeans(tuning.forwardLean, tuning.backLean, tuning.facing, edge.minInc, edge.maxInc);
    SetLeans(tuning.computerForwardLean, tuning.backLean, tuning.facing, edge.computerMinInc,
             edge.computerMaxInc);
}

void AddHead(Scene& scene, GameObject& boxer, const BoxerTuning& tuning, Player& player,
             GameObject& bloodPrefab) {
    GameObject& head = AddObject(scene, "head", &boxer, Facing(kHeadAt, tuning.facing));
    // The same tag as the torso, so a punch to the head counts like one to the body.
    head.SetTag("Body");
    kit::AddCircle<engine::CircleCollider2D>(head, kHeadRadius).SetFriction(kBodyFriction);
    kit::AddOwnSprite(head, Shape2D::Circle, {kHeadRadius * 2.1f, kHeadRadius * 2.1f}, palette::kSkin,
                      order::kBoxer);
    AddSprite(scene, head, "eye", Shape2D::Circle, {0.12f, 0.12f}, Facing({0.2f, 0.08f}, tuning.facing),
              palette::kEye, order::kBoxerFront);
    AddSprite(scene, head, "headband", Shape2D::Rectangle, {0.9f, 0.14f}, {0, 0.22f}, tuning.trunks,
              order::kBoxerFront);
    // Jump reads the head and the shoe, so both AddHead and AddLegs must run before the boxer can
    // jump.
    player.head = head;

    GameObject& trigger = AddObject(scene, "bloodTrigger", &head, {0, 0});
    auto& sensor = kit::AddCircle<engine::CircleCollider2D>(trigger, kBloodRadius);
    // As a trigger it reports gloves without stopping them, and zero density keeps it from adding
    // weight high up, which would work against the heavy rocker.
    sensor.SetTrigger(true);
    sensor.SetDensity(0.0f);
    trigger.AddComponent<bloodEffect>().bloodPrefab = bloodPrefab;
}

void AddLegs(Scene& scene, GameObject& boxer, const BoxerTuning& tuning, Player& player) {
    // The foot is given no "Body" tag, so a glove that meets the legs neither scores nor counts as
    // a hit.
    GameObject& foot = AddObject(scene, "foot", &boxer, {0, 0});
    kit::AddRocker(foot, kRockerCentre, kRockerRadius, kRockerHalfAngle, kRockerDensity);
    auto& legs = kit::AddBox<engine::BoxCollider2D>(foot, kLegsSize, kLegsAt);
    legs.SetDensity(kLegsDensity);
    legs.SetFriction(kBodyFriction);
    for (float side : {-1.0f, 1.0f}) {
        // Side 1 is the leading leg, drawn in front of the trailing one. Facing -x it lies at -0.2
        // and its boot at -0.28, with the toes pointing forward. These drawn offsets are fixed
        // numbers and do not follow kBoxerStandingHeight.
        const float x = 0.2f * side * tuning.facing;
        AddSprite(scene, boxer, "leg", Shape2D::Capsule, {0.32f, 1.1f}, {x, -1.15f}, palette::kSkinShade,
                  side > 0 ? order::kBoxer : order::kBoxerBack);
        AddSprite(scene, boxer, "boot", Shape2D::RoundedRectangle, {0.5f, 0.32f},
                  {x + 0.08f * tuning.facing, -1.84f}, palette::kBoot,
                  side > 0 ? order::kBoxer : order::kBoxerBack);
    }
    player.shoe = AddObject(scene, "shoe", &boxer, kShoeAt);
}

}  // namespace

void AddHall(Scene& scene, float halfWidth) {
    GameObject& hall = AddObject(scene, "hall", nullptr, {0, 0});
    hall.AddComponent<Scenario>();
    AddSprite(scene, hall, "backdrop", Shape2D::Rectangle, {200.0f, 200.0f}, {0, 40.0f}, palette::kHall,
              order::kHall);
    AddSprite(scene, hall, "lowStand", Shape2D::Rectangle, {200.0f, 3.0f}, {0, 1.5f}, palette::kStandLow,
              order::kStand);
    AddSprite(scene, hall, "highStand", Shape2D::Rectangle, {200.0f, 3.0f}, {0, 4.5f}, palette::kStandHigh,
              order::kStand);
    // Steps of half of `halfWidth` give five lamps, from edge to edge. The 0.1 keeps rounding from
    // dropping the last one. `halfWidth` must be above zero, since a zero step would never end the
    // loop.
    for (float x = -halfWidth; x <= halfWidth + 0.1f; x += halfWidth / 2.0f) {
        AddSprite(scene, hall, "light", Shape2D::Circle, {9.0f, 9.0f}, {x, 12.0f}, palette::kLight,
                  order::kLight);
        AddSprite(scene, hall, "lamp", Shape2D::Circle, {0.6f, 0.6f}, {x, 12.0f}, palette::kLamp,
                  order::kLight);
    }
    AddFarTier(scene, hall, 7.8f, halfWidth, palette::kFarFans);
    AddFarTier(scene, hall, 10.2f, halfWidth, palette::kFarthestFans);
    GameObject& stands = AddObject(scene, "fans", &hall, {0, 0});
    int index = 0;
    for (float x = -halfWidth - 6.0f; x <= halfWidth + 6.0f; x += 1.25f, ++index) {
        // The back row is shifted by about half the spacing to show between the heads in front.
        // The front row's index runs 3 ahead, so the two fans of a column differ in shirt, speed
        // and height of bob.
        AddFan(scene, stands, {x + 0.6f, 4.0f}, index, order::kFanBack);
        AddFan(scene, stands, {x, 1.1f}, index + 3, order::kFanFront);
    }
}

void AddRing(Scene& scene, float halfWidth) {
    GameObject& ground = AddObject(scene, "ground", nullptr, {0, 0});
    // Touching this tag is what lets a boxer jump again. The walls and the ceiling go without it,
    // so brushing them does not.
    ground.SetTag("Ground");
    // One unit wider on each side than the ropes, to reach under the walls: a `halfWidth` of 8
    // gives a floor from -9 to 9 and walls from 8 to 9.
    const float width = halfWidth * 2.0f + 2.0f;
    kit::AddBox<engine::BoxCollider2D>(ground, {width, 2.0f}, {0, -1.0f}).SetFriction(kFloorFriction);
    // The strips stack downwards from the floor's surface at y = 0: canvas to -0.4, edge to -0.52,
    // apron to -2.32. The skirt starts at -2.3, behind the apron, so no gap shows.
    AddSprite(scene, ground, "canvas", Shape2D::Rectangle, {width, 0.4f}, {0, -0.2f}, palette::kCanvas,
              order::kRing);
    AddSprite(scene, ground, "canvasEdge", Shape2D::Rectangle, {width, 0.12f}, {0, -0.46f},
              palette::kCanvasEdge, order::kRing);
    AddSprite(scene, ground, "apron", Shape2D::Rectangle, {width, 1.8f}, {0, -1.42f}, palette::kApron,
              order::kRing);
    AddSprite(scene, ground, "apronStripe", Shape2D::Rectangle, {width, 0.16f}, {0, -1.0f},
              palette::kApronStripe, order::kRing);
    AddSprite(scene, ground, "skirt", Shape2D::Rectangle, {200.0f, 60.0f}, {0, -32.3f}, palette::kSkirt,
              order::kSkirt);

    GameObject& ring = AddObject(scene, "ropes", nullptr, {0, 0});
    AddPost(scene, ring, -halfWidth, palette::kPadRed);
    AddPost(scene, ring, halfWidth, palette::kPadBlue);
    // Heights are 1.4, 2.6 and 3.8. The last equals kRopeTop, from which the posts are sized, so
    // the two must change together. The ropes are only drawn; the walls hold the boxers in.
    for (int i = 0; i < 3; ++i) {
        const float y = 1.4f + 1.2f * static_cast<float>(i);
        AddSprite(scene, ring, "rope", Shape2D::Rectangle, {halfWidth * 2.0f, 0.13f}, {0, y},
                  palette::kRopes[i], order::kRopes);
    }
    AddWall(scene, "leftWall", -halfWidth - 0.5f);
    AddWall(scene, "rightWall", halfWidth + 0.5f);
    GameObject& ceiling = AddObject(scene, "ceiling", nullptr, {0, kCeilingHeight});
    // Raised by half its thickness, so the underside is exactly at kCeilingHeight.
    kit::AddBox<engine::BoxCollider2D>(ceiling, {halfWidth * 2.0f + 2.0f, 1.0f}, {0, 0.5f});
}

Player& AddBoxer(Scene& scene, const BoxerTuning& tuning, BoxingManager& manager, GameObject& bloodPrefab) {
    // BoxerBot finds the boxers by the names "boxer1" and "boxer2", and does nothing for a boxer
    // it cannot find.
    GameObject& boxer = AddObject(scene, tuning.name, nullptr, {tuning.x, kBoxerStandingHeight});
    boxer.SetTag("Body");
    auto& body = boxer.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(kGravityScale);
    body.SetAngularDrag(kAngularDrag);
    kit::AddBox<engine::BoxCollider2D>(boxer, kTorsoSize).SetFriction(kBodyFriction);
    kit::AddOwnSprite(boxer, Shape2D::RoundedRectangle, kTorsoSize, palette::kSkin, order::kBoxer);
    AddSprite(scene, boxer, "trunks", Shape2D::RoundedRectangle, {1.06f, 0.6f}, {0, -0.5f}, tuning.trunks,
              order::kBoxerFront);

    auto& player = boxer.AddComponent<Player>();
    player.rg2d = body;
    player.manager = manager;
    player.playerIndex = tuning.playerIndex;
    player.isAI = tuning.isAI;
    player.jumpForce = tuning.jumpForce;
    player.moveForce = tuning.moveForce;
    SetLeans(tuning.forwardLean, tuning.backLean, tuning.facing, player.minInc, player.maxInc);
    // The push goes against the facing, away from the opponent: a boxer facing +x gets a negative
    // value, one facing -x a positive one.
    player.punchImpact = -tuning.facing * tuning.punchImpact;
    player.jumpSound = kit::AddSound(scene, boxer, "jumpSound", "jump", 0.6f);
    player.hitSound = kit::AddSound(scene, boxer, "hitSound", "punch");

    AddHead(scene, boxer, tuning, player, bloodPrefab);
    AddLegs(scene, boxer, tuning, player);
    AddGlove(scene, boxer, "guardGlove", kGuardAt, tuning, order::kBoxerBack);
    GameObject& jab =
        AddGlove(scene, boxer, "jabGlove", {tuning.reach, kJabHeight}, tuning, order::kBoxerFront);
    // A `computerReach` of zero means a boxer without the computer's advantage: it keeps its one
    // jab and the limits set above.
    if (tuning.computerReach > 0.0f) AddComputerEdge(scene, boxer, tuning, player, jab);
    return player;
}

GameObject& AddBloodTemplate(Scene& scene) {
    GameObject& blood = scene.CreateTemplate("blood");
    auto& particles = blood.AddComponent<engine::ParticleSystem>();
    particles.startColor = palette::kBlood;
    particles.startSize = 0.16f;
    particles.startSpeed = 4.0f;
    // Shorter than the two seconds after which bloodEffect destroys the clone, so the drops are
    // gone before their object is.
    particles.lifetime = 0.7f;
    particles.burstCount = 26;
    return blood;
}

}  // namespace duels::boxing::parts
