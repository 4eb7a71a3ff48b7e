/*
 * Builds a level out of parts: each Add function creates objects, hangs colliders, sprites and
 * behaviour components on them, and copies the tuning into those components. Terrain and scenery
 * stand on their own, while the archers, the bow, the interface and the camera are wired together
 * by references. That wiring sets the order of calls: the player comes before its bow, and the
 * enemies come before the camera, which collects them once. Figures are laid out around the middle
 * of the torso and terrain by its top edge, so the constants below are shared by colliders,
 * sprites and the ragdoll and have to change together.
 */
#include "archer/scene_parts.h"

#include <cmath>
#include <string>

#include "archer/cam_follow.h"
#include "archer/death_effects.h"
#include "archer/fall_out_zone.h"
#include "archer/hit_zones.h"
#include "archer/level_manager.h"
#include "archer/platform.h"
#include "archer/view_fit.h"
#include "engine/components/animator.h"
#include "engine/components/camera.h"
#include "engine/components/ui_build.h"
#include "engine/physics/colliders2d.h"
#include "engine/physics/rigidbody2d.h"

namespace archer::parts {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Shape2D;
using engine::Vector2;

namespace palette {
constexpr Color kSky{0.56f, 0.82f, 0.96f};
// The fourth number is the opacity; a cloud lets a little of the sky through.
constexpr Color kCloud{1.0f, 1.0f, 1.0f, 0.92f};
constexpr Color kSun{1.0f, 0.87f, 0.35f};
constexpr Color kHillFar{0.60f, 0.80f, 0.55f};
constexpr Color kHillNear{0.47f, 0.73f, 0.42f};
constexpr Color kGrass{0.38f, 0.72f, 0.30f};
constexpr Color kGrassDark{0.29f, 0.58f, 0.23f};
constexpr Color kSoil{0.56f, 0.39f, 0.25f};
constexpr Color kSoilDark{0.45f, 0.31f, 0.20f};
constexpr Color kStone{0.60f, 0.60f, 0.64f};
constexpr Color kStoneDark{0.46f, 0.46f, 0.52f};
constexpr Color kWood{0.63f, 0.42f, 0.23f};
constexpr Color kWoodDark{0.43f, 0.28f, 0.15f};
constexpr Color kLeaves{0.25f, 0.55f, 0.25f};
constexpr Color kSkin{0.98f, 0.80f, 0.64f};
constexpr Color kEye{0.15f, 0.12f, 0.12f};
constexpr Color kTrousers{0.30f, 0.24f, 0.20f};
constexpr Color kPlayerTunic{0.15f, 0.45f, 0.80f};
constexpr Color kPlayerHood{0.09f, 0.27f, 0.55f};
constexpr Color kEnemyTunic{0.47f, 0.25f, 0.58f};
constexpr Color kEnemyHat{0.18f, 0.13f, 0.22f};
constexpr Color kBelt{0.35f, 0.22f, 0.12f};
constexpr Color kBowWood{0.55f, 0.31f, 0.12f};
constexpr Color kString{0.93f, 0.93f, 0.88f};
constexpr Color kSteel{0.68f, 0.70f, 0.75f};
constexpr Color kPlayerFletching{0.95f, 0.95f, 1.0f};
constexpr Color kEnemyFletching{0.75f, 0.12f, 0.15f};
constexpr Color kLift{1.0f, 0.82f, 0.25f};
constexpr Color kFlag{0.95f, 0.30f, 0.20f};
// At 0.45 the gate stays see-through, so the scenery behind it still shows.
constexpr Color kPortal{1.0f, 0.85f, 0.30f, 0.45f};
constexpr Color kButton{0.15f, 0.20f, 0.30f, 0.65f};
constexpr Color kArrowsText{1.0f, 0.97f, 0.85f};
}  // namespace palette

namespace order {
// Sorting runs from back to front, so a higher number is drawn over a lower one. The gaps leave
// room for new layers; moving a value past a neighbour changes what covers what.
constexpr int kSun = -10;
constexpr int kCloud = -9;
constexpr int kHillFar = -8;
constexpr int kHillNear = -7;
constexpr int kTree = -5;
constexpr int kStructureBack = -2;
constexpr int kTerrain = 0;
constexpr int kPlatform = 1;
constexpr int kExit = 2;
constexpr int kArcherBack = 4;
constexpr int kArcher = 5;
constexpr int kArcherFront = 6;
constexpr int kBow = 7;
constexpr int kArrow = 8;
// The railing lies in front of the archers, so an enemy on a watchtower stands behind its rail.
// The aiming line of the player's bow uses this layer too, which puts it over bows and arrows.
constexpr int kRailing = 9;
}  // namespace order

// The figure of an archer facing +x (the player) or -x (the enemy), around its torso's middle.
constexpr Vector2 kTorsoSize{0.8f, 1.2f};
// The face spans 0.65 to 1.45 above the torso's middle, just clear of the torso's top at 0.6.
constexpr Vector2 kHeadCentre{0.0f, 1.05f};
constexpr float kHeadDiameter = 0.8f;
// Slightly wider than the drawn head (0.40). The circle's lowest point is at 1.05 - 0.42 = 0.63,
// right above the body zone's top at 0.625, so the two zones meet without overlapping.
constexpr float kHeadRadius = 0.42f;
// The hit zones are the head and the torso; the legs are solid but cost nothing, so that an arrow
// lying at an archer's feet does not keep hurting it.
constexpr Vector2 kBodyCentre{0.0f, 0.0f};
constexpr Vector2 kBodySize{0.8f, 1.25f};
// With a height of 1.0 the box runs from -0.6 down to -1.6, so the soles are 1.6 below an archer's
// position: on ground at height 0 an archer stands at y = 1.6. The box also overlaps the body zone
// by 0.025, which leaves no slit between them.
constexpr Vector2 kLegsBoxCentre{0.0f, -1.1f};
constexpr Vector2 kLegsBoxSize{0.7f, 1.0f};
constexpr Vector2 kLegSize{0.24f, 1.0f};
constexpr float kLegY = -1.1f;
// Half the distance between the legs. A leg is 0.24 wide, so the legs cover 0.05 to 0.29 on either
// side and stay inside the legs box, which reaches 0.35.
constexpr float kLegX = 0.17f;
constexpr Vector2 kShoulder{-0.1f, 0.35f};
constexpr float kBowArmLength = 0.9f;
// Degrees counter-clockwise from +x, so the arm points towards -x and 30 degrees upwards. AddEnemy
// uses it twice, for the arm itself and for the point the ballistics start from.
constexpr float kEnemyBowArmAngle = 150.0f;
constexpr float kArrowMass = 0.2f;

// Adds a box collider of the given type with its full size and its offset from the object's
// middle. Returning the collider lets a caller chain a further setting, as the player's legs do
// with friction and the fall-out zone with its trigger flag.
template <class T>
T& AddBox(GameObject& object, Vector2 size, Vector2 offset = {}) {
    T& box = object.AddComponent<T>();
    box.SetSize(size);
    box.SetOffset(offset);
    return box;
}

// The scale multiplies the sizes and the offsets alike, so a cloud keeps its shape. The base is
// 5.0 * scale wide and reaches just past the side puffs: at 0.8 the cloud is 4.0 wide.
void AddCloud(Scene& scene, GameObject& parent, Vector2 at, float scale) {
    GameObject& cloud = AddObject(scene, "cloud", &parent, at);
    AddSprite(scene, cloud, "puff", Shape2D::Circle, Vector2{2.4f, 2.4f} * scale, {0, 0}, palette::kCloud,
              order::kCloud);
    AddSprite(scene, cloud, "puff", Shape2D::Circle, Vector2{1.8f, 1.8f} * scale,
              Vector2{-1.5f, -0.3f} * scale, palette::kCloud, order::kCloud);
    AddSprite(scene, cloud, "puff", Shape2D::Circle, Vector2{1.9f, 1.9f} * scale,
              Vector2{1.5f, -0.25f} * scale, palette::kCloud, order::kCloud);
    AddSprite(scene, cloud, "base", Shape2D::Capsule, Vector2{5.0f, 1.2f} * scale,
              Vector2{0.0f, -0.6f} * scale, palette::kCloud, order::kCloud);
}

void AddHill(Scene& scene, GameObject& parent, float x, float diameter, Color color, int sortingOrder) {
    AddSprite(scene, parent, "hill", Shape2D::Circle, {diameter, diameter}, {x, -diameter * 0.32f}, color,
              sortingOrder);
}

// The arrows of both sides: a shaft with the tip at local -x, so that the tip leads in flight.
GameObject& AddArrowTemplate(Scene& scene, std::string tag, float gravityScale, Color fletching) {
    // The tag doubles as the template's name and is still needed here, so it may be moved only on
    // the next line.
    GameObject& arrow = scene.CreateTemplate(tag);
    arrow.SetTag(std::move(tag));
    auto& body = arrow.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(gravityScale);
    // A set mass keeps the arrow falling while its collider is still off.
    body.SetMass(kArrowMass);
    // The box ends at -0.7, while the drawn tip, turned by 90 degrees, reaches -0.74 - 0.15 =
    // -0.89. The point has therefore sunk 0.19 into a target when the contact starts.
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
    // The bend is chosen to meet the string: the upper limb's end lies 0.55 from its middle, so 14
    // degrees move it back by 0.13 to gripX - 0.20 at a height of 1.03, where the 2.0 long string
    // ends. Change the bend, the limb length and the string together.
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

// The names given here are looked up by AddLegPoses, so both have to keep the same spelling.
void AddLegs(Scene& scene, GameObject& archer, Color trousers) {
    AddSprite(scene, archer, "legFront", Shape2D::Capsule, kLegSize, {kLegX, kLegY}, trousers,
              order::kArcher);
    AddSprite(scene, archer, "legBack", Shape2D::Capsule, kLegSize, {-kLegX, kLegY}, trousers,
              order::kArcherBack);
}

// The facing is 1 or -1 and only mirrors the eye's x: 0.2 looks towards +x, -0.2 towards -x.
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
        // Finds the leg by name among the archer's children, so AddLegs has to run first.
        pose.target = archer.FindChild(leg.leg);
        pose.whenSet = {{leg.x, kLegY, 0}, {0, 0, 0}};
        // The shift takes the sign of the tuck, so the legs spread away from each other: the front
        // one moves by 28 * 0.006 = 0.168 to x = 0.338, the back one by -0.132 to x = -0.302. Both
        // are lifted by 0.15 and turned so that the feet swing outwards.
        pose.whenClear = {{leg.x + leg.tuck * 0.006f, kLegY + 0.15f, 0}, {0, 0, leg.tuck}};
        pose.duration = 0.15f;
        animator.AddPoseAnimation(pose);
    }
}

// A loose piece of the ragdoll, thrown off with its own spin when the ragdoll is shown.
GameObject& AddRagdollPiece(Scene& scene, GameObject& ragdoll, std::string name, Vector2 at, Vector2 velocity,
                            float spin) {
    // The piece is a child of the ragdoll only for placement. It gets a body of its own and no
    // joint, so the pieces fly apart instead of hanging together.
    GameObject& piece = AddObject(scene, std::move(name), &ragdoll, at);
    auto& body = piece.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(2.0f);
    body.SetVelocity(velocity);
    body.SetAngularVelocity(spin);
    return piece;
}

// A root object rather than a child of the player, so it does not move along with the player. The
// pieces use the same centres and sizes as the living figure and so line up with it. They carry
// colliders but no hit zones, so an arrow striking them costs no health through HeadColl or
// BodyColl.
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
    // Copies the tag as it is now, so the archer has to be tagged before its zones are added; a
    // later change of the archer's tag would not reach them.
    zone.SetTag(archer.tag());
    zone.AddComponent<Zone>();
    // The collider still has its default shape here. It is returned so that the caller can set the
    // size or radius.
    return zone.AddComponent<Collider>();
}

// The legs on the player's own object, the head and the torso as hit zones; frictionless, so that
// running is not slowed by the ground. Gives the head.
GameObject& AddPlayerColliders(Scene& scene, GameObject& player) {
    // This box sits on the object that carries the rigid body and has no HeadColl or BodyColl
    // beside it, which is why a hit on the legs takes no health. Friction is a setting of the
    // single collider, so it is cleared again on the two zones below.
    AddBox<engine::BoxCollider2D>(player, kLegsBoxSize, kLegsBoxCentre).SetFriction(0.0f);
    auto& head = AddHitZone<HeadColl, engine::CircleCollider2D>(scene, player, "head", kHeadCentre);
    head.SetRadius(kHeadRadius);
    head.SetFriction(0.0f);
    auto& body = AddHitZone<BodyColl, engine::BoxCollider2D>(scene, player, "body", kBodyCentre);
    body.SetSize(kBodySize);
    body.SetFriction(0.0f);
    // The face, the hood and the eye are then attached to this object, so they move with the head
    // zone.
    return head.gameObject();
}

void AddTextLine(Scene& scene, GameObject& canvas, std::string name, std::string text, engine::Layout layout,
                 float fontSize, engine::TextAlign align, Color color = Color::White()) {
    engine::Text& line =
        engine::AddText(scene, canvas, std::move(name), std::move(text), layout, fontSize, color);
    line.align = align;
    line.bold = true;
}

// The word Arrows is only the starting text. The returned component is stored in the UI controller
// by the canvas that asked for it, so the PC and the mobile canvas each have their own display.
engine::Text& AddArrowsText(Scene& scene, GameObject& canvas, std::string name) {
    engine::Text& text = engine::AddText(scene, canvas, std::move(name), "Arrows",
                                         {{0, 1}, {360, -60}, {380, 80}}, 52.0f, palette::kArrowsText);
    text.align = engine::TextAlign::Left;
    text.bold = true;
    return text;
}

// At the top right, clear of the arrows text at the top left even on a portrait phone.
void AddLevelTitle(Scene& scene, GameObject& canvas, const std::string& levelTitle) {
    // The position is the middle of the box, measured from the top right corner, so the title
    // covers 420 to 40 units left of that edge. The arrows text ends 550 units from the left edge,
    // so the two stay apart on a canvas at least 970 units wide.
    AddTextLine(scene, canvas, "levelTitle", levelTitle, {{1, 1}, {-230, -60}, {380, 80}}, 52.0f,
                engine::TextAlign::Right);
}

// A button that acts while it is held: one operation on the press, one on the release.
engine::Button& AddHoldButton(Scene& scene, GameObject& canvas, std::string name, std::string label,
                              engine::Layout layout, std::function<void()> down, std::function<void()> up) {
    // The empty argument is the click action, which the restart button does use. A hold button
    // leaves it out and works through the press and release handlers set below.
    engine::Button& button =
        engine::AddButton(scene, canvas, std::move(name), std::move(label), layout, {}, 72.0f);
    button.onPointerDown = std::move(down);
    button.onPointerUp = std::move(up);
    button.color = palette::kButton;
    button.cornerRadius = 40.0f;
    return button;
}

// Writes its arrows display into the controller while it builds, so the controller has to exist
// first. The mobile canvas does the same with its own field.
engine::Canvas& AddPcCanvas(Scene& scene, const std::string& levelTitle, UIController& ui) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "inGameCanvas_PC");
    GameObject& root = canvas.gameObject();
    ui.displayNumArrows_PC = AddArrowsText(scene, root, "displayNumArrows_PC");
    AddLevelTitle(scene, root, levelTitle);
    AddTextLine(scene, root, "controls", "A/D: run   W: jump   drag, release: shoot   Esc: leave",
                {{0.5f, 0}, {0, 40}, {940, 50}}, 30.0f, engine::TextAlign::Center, {1, 1, 1, 0.85f});
    return canvas;
}

engine::Canvas& AddMobileCanvas(Scene& scene, const std::string& levelTitle, ArcherControl& archer,
                                UIController& ui) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "inGameCanvas_Mobile");
    GameObject& root = canvas.gameObject();
    ui.displayNumArrows_Mobile = AddArrowsText(scene, root, "displayNumArrows_Mobile");
    AddLevelTitle(scene, root, levelTitle);
    // Press and release come as a pair for running: Down starts what Up has to end, so a direction
    // bound to only one of them would be left half handled.
    AddHoldButton(scene, root, "leftButton", "<", {{0, 0}, {170, 170}, {220, 220}},
                  engine::Bind(archer, &ArcherControl::DownLeft),
                  engine::Bind(archer, &ArcherControl::UpLeft));
    AddHoldButton(scene, root, "rightButton", ">", {{0, 0}, {430, 170}, {220, 220}},
                  engine::Bind(archer, &ArcherControl::DownRight),
                  engine::Bind(archer, &ArcherControl::UpRight));
    // Jumping needs nothing on release, so the second operation is an empty function.
    AddHoldButton(scene, root, "jumpButton", "Jump", {{1, 0}, {-190, 170}, {260, 220}},
                  engine::Bind(archer, &ArcherControl::MobileJumpInput), {});
    return canvas;
}

engine::Canvas& AddGameOverCanvas(Scene& scene, UIController& ui) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "gameOverCanvas", 5);
    GameObject& root = canvas.gameObject();
    // Far larger than the panel, so that it dims the level around it on wide and tall screens; at
    // an opacity of 0.55 the level stays visible.
    engine::AddImage(scene, root, "shade", {{0.5f, 0.5f}, {}, {4000, 4000}}, {0.05f, 0.05f, 0.1f, 0.55f});
    engine::Image& panel =
        engine::AddImage(scene, root, "panel", {{0.5f, 0.5f}, {}, {820, 460}}, {0.13f, 0.16f, 0.24f, 0.95f});
    panel.cornerRadius = 30.0f;
    // The text covers 50 to 170 above the panel's middle and the button 35 to 145 below it, so
    // both keep inside the panel, which reaches 230 either way.
    AddTextLine(scene, root, "gameOverText", "Game Over", {{0.5f, 0.5f}, {0, 110}, {760, 120}}, 96.0f,
                engine::TextAlign::Center, {1.0f, 0.45f, 0.35f, 1});
    engine::Button& restart =
        engine::AddButton(scene, root, "restartButton", "Restart", {{0.5f, 0.5f}, {0, -90}, {380, 110}},
                          engine::Bind(ui, &UIController::Restart), 52.0f);
    restart.color = {0.30f, 0.65f, 0.30f, 1};
    return canvas;
}

}  // namespace

void AddSky(Scene& scene, float left, float right) {
    GameObject& sky = AddObject(scene, "sky", nullptr, {0, 0});
    AddSprite(scene, sky, "sun", Shape2D::Circle, {4.0f, 4.0f}, {left + 30.0f, 17.0f}, palette::kSun,
              order::kSun);
    // The step varies the clouds without randomness: heights cycle through 13.0, 15.2 and 17.4 and
    // scales alternate between 0.8 and 0.95, so the pattern repeats after six clouds. The fourth
    // cloud (step 3) is back at height 13.0 but has the larger scale.
    int step = 0;
    for (float x = left + 8.0f; x < right; x += 17.0f, ++step) {
        AddCloud(scene, sky, {x, 13.0f + static_cast<float>(step % 3) * 2.2f}, 0.8f + 0.15f * (step % 2));
    }
    // Far hills stand 26 apart and show about 23 units of width at the base, which leaves a gap of
    // about 3 between them. The near hill, set 13 further on and about 15 wide there, covers that
    // gap. Running 20 past the right end keeps the skyline closed at the edge of the level.
    for (float x = left; x < right + 20.0f; x += 26.0f) {
        AddHill(scene, sky, x, 30.0f, palette::kHillFar, order::kHillFar);
        AddHill(scene, sky, x + 13.0f, 20.0f, palette::kHillNear, order::kHillNear);
    }
}

// The object's own y is the walking surface, at height 0, and its colliders and sprites hang below
// it. Walls and plateaus are built up from the same height. The right end has to be greater than
// the left, since the width is their difference.
GameObject& AddGround(Scene& scene, float left, float right) {
    const float width = right - left;
    GameObject& ground = AddObject(scene, "ground", nullptr, {(left + right) / 2.0f, 0.0f});
    // Only the top 20 units are solid; the deeper soil below is just a picture.
    AddBox<engine::BoxCollider2D>(ground, {width, 20.0f}, {0, -10.0f});
    // The soil reaches below the lowest view of a tall portrait screen.
    AddSprite(scene, ground, "soil", Shape2D::Rectangle, {width, 60.0f}, {0, -30.0f}, palette::kSoil,
              order::kTerrain);
    AddSprite(scene, ground, "grass", Shape2D::Rectangle, {width, 0.7f}, {0, -0.35f}, palette::kGrass,
              order::kTerrain);
    // The edge runs from -0.675 to -0.825 and so overlaps the bottom of the grass at -0.7, which
    // leaves no seam of soil between them.
    AddSprite(scene, ground, "grassEdge", Shape2D::Rectangle, {width, 0.15f}, {0, -0.75f},
              palette::kGrassDark, order::kTerrain);
    return ground;
}

void AddWall(Scene& scene, std::string name, float x, float height) {
    GameObject& wall = AddObject(scene, std::move(name), nullptr, {x, height / 2.0f});
    AddBox<engine::BoxCollider2D>(wall, {2.0f, height});
    AddSprite(scene, wall, "stone", Shape2D::Rectangle, {2.0f, height}, {0, 0}, palette::kStone,
              order::kTerrain);
    // The cap is only drawn: it sticks out by 0.2 on both sides and 0.3 above the top without
    // being solid.
    AddSprite(scene, wall, "cap", Shape2D::Rectangle, {2.4f, 0.6f}, {0, height / 2.0f}, palette::kStoneDark,
              order::kTerrain);
}

// The walls reach an unseen ceiling, so that an archer jumping along a wall (every contact counts
// as ground) cannot climb out; under everything a fall-out zone ends whatever still gets out.
void AddBounds(Scene& scene, float leftWallX, float rightWallX, float height) {
    // Has to match the width built into AddWall; otherwise the ceiling would end short of the
    // walls' outer faces or reach past them.
    constexpr float kWallWidth = 2.0f;
    constexpr float kCeilingThickness = 2.0f;
    constexpr float kFallOutDepth = 45.0f;
    constexpr float kFallOutMargin = 200.0f;
    AddWall(scene, "leftWall", leftWallX, height);
    AddWall(scene, "rightWall", rightWallX, height);
    const float middle = (leftWallX + rightWallX) / 2.0f;
    // From outer face to outer face. Walls at -10 and 50 give a middle of 20 and a span of 62, so
    // the ceiling runs from -11 to 51 and leaves no gap at the corners.
    const float span = rightWallX - leftWallX + kWallWidth;
    // Raised by half its thickness, so its underside lies exactly on top of the walls.
    GameObject& ceiling = AddObject(scene, "ceiling", nullptr, {middle, height + kCeilingThickness / 2.0f});
    AddBox<engine::BoxCollider2D>(ceiling, {span, kCeilingThickness});
    GameObject& fallOut = AddObject(scene, "fallOutZone", nullptr, {middle, -kFallOutDepth});
    // The zone covers heights -60 to -30, below the ground's collider, which ends at -20, so
    // nothing standing on the ground touches it. It reaches 200 past the walls on both sides for
    // bodies that drift away while falling. As a trigger it reports them without stopping them.
    AddBox<engine::BoxCollider2D>(fallOut, {span + 2.0f * kFallOutMargin, 30.0f}).SetTrigger(true);
    fallOut.AddComponent<FallOutZone>();
}

void AddPlateau(Scene& scene, float left, float right, float top) {
    const float width = right - left;
    // The block fills the space from height 0 to its top, so the top has to be above 0. With a top
    // of 4 its middle is at 2 and the grass covers 3.3 to 4.0, inside the block rather than on it,
    // so that feet do not sink into the picture.
    GameObject& plateau = AddObject(scene, "plateau", nullptr, {(left + right) / 2.0f, top / 2.0f});
    AddBox<engine::BoxCollider2D>(plateau, {width, top});
    AddSprite(scene, plateau, "soil", Shape2D::Rectangle, {width, top}, {0, 0}, palette::kSoilDark,
              order::kTerrain);
    AddSprite(scene, plateau, "grass", Shape2D::Rectangle, {width, 0.7f}, {0, top / 2.0f - 0.35f},
              palette::kGrass, order::kTerrain);
}

// A wooden tower the enemy stands on; only its deck is solid, so the path runs under it.
void AddWatchtower(Scene& scene, float x, float deckTop) {
    // Half the deck's thickness below deckTop, so that the walking surface is at deckTop itself.
    // An archer placed on it belongs at deckTop + 1.6.
    GameObject& tower = AddObject(scene, "watchtower", nullptr, {x, deckTop - 0.2f});
    AddBox<engine::BoxCollider2D>(tower, {5.0f, 0.4f});
    AddSprite(scene, tower, "deck", Shape2D::Rectangle, {5.0f, 0.4f}, {0, 0}, palette::kWood,
              order::kTerrain);
    const float postHeight = deckTop - 0.4f;
    for (float side : {-1.0f, 1.0f}) {
        AddSprite(scene, tower, "post", Shape2D::Rectangle, {0.35f, postHeight},
                  {2.0f * side, -postHeight / 2.0f}, palette::kWoodDark, order::kStructureBack);
        // The rail and its posts have no collider, so arrows pass through them.
        AddSprite(scene, tower, "railPost", Shape2D::Rectangle, {0.2f, 1.1f}, {2.3f * side, 0.7f},
                  palette::kWoodDark, order::kRailing);
    }
    // The diagonal of a rectangle as wide as the distance between the posts (4.0). With a deckTop
    // of 3.4 the posts are 3.0 high, the brace is 5.0 long and the angle is about 36.9 degrees;
    // the factor turns radians into degrees.
    const float brace = std::hypot(4.0f, postHeight);
    const float braceAngle = std::atan2(postHeight, 4.0f) * 57.29578f;
    AddSprite(scene, tower, "brace", Shape2D::Rectangle, {brace, 0.18f}, {0, -postHeight / 2.0f},
              palette::kWoodDark, order::kStructureBack, braceAngle);
    // The same beam tilted the other way, which completes the cross.
    AddSprite(scene, tower, "brace", Shape2D::Rectangle, {brace, 0.18f}, {0, -postHeight / 2.0f},
              palette::kWoodDark, order::kStructureBack, -braceAngle);
    AddSprite(scene, tower, "rail", Shape2D::Rectangle, {4.8f, 0.16f}, {0, 1.15f}, palette::kWood,
              order::kRailing);
}

// A rock shelf in the air: the path runs under it.
void AddLedge(Scene& scene, float left, float right, float top) {
    const float width = right - left;
    // Half the thickness below the top, so that the walking surface is at the given height. The
    // solid part ends 1.2 below the top, and that is the height that limits the path underneath.
    GameObject& ledge = AddObject(scene, "ledge", nullptr, {(left + right) / 2.0f, top - 0.6f});
    AddBox<engine::BoxCollider2D>(ledge, {width, 1.2f});
    AddSprite(scene, ledge, "rock", Shape2D::RoundedRectangle, {width, 1.2f}, {0, 0}, palette::kStone,
              order::kTerrain);
    AddSprite(scene, ledge, "grass", Shape2D::Rectangle, {width, 0.4f}, {0, 0.4f}, palette::kGrass,
              order::kTerrain);
    // Places and widths are shares of the ledge's width, so the rocks spread with it: on a ledge
    // 10 wide they sit at -3.0, 0.5 and 3.2 and are 2.2 wide. Turned by 180 degrees they point
    // down, with their upper ends hidden in the ledge, and they have no collider.
    for (float at : {-0.3f, 0.05f, 0.32f}) {
        AddSprite(scene, ledge, "hangingRock", Shape2D::Triangle, {width * 0.22f, 1.3f}, {width * at, -1.1f},
                  palette::kStoneDark, order::kTerrain, 180.0f);
    }
}

// Scenery only, with no collider, so archers and arrows pass in front of it. It grows from
// groundTop to 5.5 above it.
void AddTree(Scene& scene, float x, float groundTop) {
    GameObject& tree = AddObject(scene, "tree", nullptr, {x, groundTop});
    AddSprite(scene, tree, "trunk", Shape2D::Rectangle, {0.6f, 3.2f}, {0, 1.6f}, palette::kWoodDark,
              order::kTree);
    AddSprite(scene, tree, "leaves", Shape2D::Circle, {3.0f, 3.0f}, {0, 4.0f}, palette::kLeaves,
              order::kTree);
    AddSprite(scene, tree, "leaves", Shape2D::Circle, {2.2f, 2.2f}, {-1.1f, 3.2f}, palette::kLeaves,
              order::kTree);
    AddSprite(scene, tree, "leaves", Shape2D::Circle, {2.2f, 2.2f}, {1.1f, 3.3f}, palette::kLeaves,
              order::kTree);
}

// The platform carries a thin sensor on its top, which the archer stands on.
void AddRisingPlatform(Scene& scene, float x, float top, float speed) {
    // The solid box ends 0.25 above the platform's middle and the sensor fills the next 0.1, so
    // the surface the archer stands on is at the given top.
    GameObject& lift = AddObject(scene, "platform", nullptr, {x, top - 0.35f});
    lift.AddComponent<PlatformMovement>().speed = speed;
    AddBox<engine::BoxCollider2D>(lift, {4.0f, 0.5f});
    AddSprite(scene, lift, "planks", Shape2D::RoundedRectangle, {4.0f, 0.5f}, {0, 0}, palette::kWood,
              order::kPlatform);
    for (float at : {-1.2f, 0.0f, 1.2f}) {
        AddSprite(scene, lift, "upSign", Shape2D::Triangle, {0.4f, 0.3f}, {at, 0}, palette::kLift,
                  order::kPlatform);
    }
    // As a child the sensor rises with the platform and keeps touching the archer on the way up.
    // If it stayed behind, the contact would end and the platform would stop.
    GameObject& sensor = AddObject(scene, "sensor", &lift, {0, 0.3f});
    sensor.AddComponent<PlatformCollCheck>();
    // Solid and not a trigger, because PlatformCollCheck listens for collisions. It is 0.1
    // narrower than the platform at both ends, so bumping into the platform's side does not start
    // it.
    AddBox<engine::BoxCollider2D>(sensor, {3.8f, 0.1f});
    AddSprite(scene, sensor, "stripe", Shape2D::Rectangle, {3.8f, 0.1f}, {0, 0}, palette::kLift,
              order::kPlatform);
}

// A flag with a golden gate: walking into the gate leaves the level.
void AddLevelExit(Scene& scene, float x, float groundTop, int nextLevelIndex) {
    GameObject& exit = AddObject(scene, "levelExit", nullptr, {x, groundTop});
    exit.AddComponent<LevelManager>().nextLevelIndex = nextLevelIndex;
    // The collider is solid, since LevelManager reacts to the start of a collision. It is 1.6 wide
    // against the gate's 2.2, so the player is 0.3 inside the glow before the level changes. Its
    // offset of half its height stands it on the ground.
    AddBox<engine::BoxCollider2D>(exit, {1.6f, 5.0f}, {0, 2.5f});
    AddSprite(scene, exit, "gate", Shape2D::RoundedRectangle, {2.2f, 4.2f}, {0, 2.1f}, palette::kPortal,
              order::kExit);
    AddSprite(scene, exit, "pole", Shape2D::Rectangle, {0.2f, 6.0f}, {0, 3.0f}, palette::kStoneDark,
              order::kExit);
    // Turned by -90 degrees the triangle points to +x and is 2.0 long and 1.3 high, with its broad
    // side against the pole just below the top.
    AddSprite(scene, exit, "flag", Shape2D::Triangle, {1.3f, 2.0f}, {1.05f, 5.3f}, palette::kFlag,
              order::kExit, -90.0f);
    auto& label = AddObject(scene, "exitLabel", &exit, {0, 6.8f}).AddComponent<engine::WorldText>();
    label.text = "EXIT";
    label.height = 0.9f;
    label.color = palette::kFlag;
}

// The position is the middle of the torso, so on a surface at height h the player belongs at h +
// 1.6.
GameObject& AddPlayer(Scene& scene, Vector2 position, const PlayerTuning& tuning) {
    GameObject& player = AddObject(scene, "player", nullptr, position);
    // Set before the colliders are added, because the hit zones copy it. The exit and the lift's
    // sensor look for exactly this tag.
    player.SetTag("Player");
    auto& body = player.AddComponent<engine::Rigidbody2D>();
    // Without this the upright body could tip over when it lands on an edge or is struck off
    // centre.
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
    // Has to follow AddLegs, which creates the children that the poses move.
    AddLegPoses(animator, player);

    // Built together with the level, at the player's starting point, and handed to the health
    // component, which holds the reference to it.
    health.ragdoll = AddRagdoll(scene, position);
    return player;
}

BowPlayer& AddPlayerBow(Scene& scene, GameObject& player, const BowTuning& tuning) {
    // The bow is an object of its own and not a child of the player; the two are tied only by the
    // reference below. It starts at the player's present position, so the player has to be placed
    // first.
    GameObject& bow = AddObject(scene, "bow", nullptr, player.position().XY());
    auto& shooter = bow.AddComponent<BowPlayer>();
    shooter.bow = bow;
    shooter.player = player;
    shooter.arrowPrefab = AddArrowTemplate(scene, "playerArrow", 1.0f, palette::kPlayerFletching);
    shooter.numberOfArrows = tuning.numberOfArrows;
    shooter.maxForce = tuning.maxForce;
    shooter.maxVelocity = tuning.maxVelocity;
    // The grip lies 0.62 in front of the bow object's origin, so turning the object carries the
    // bow around the archer's middle instead of spinning it on the spot.
    AddBowArt(scene, bow, 0.62f);
    // As a child of the bow the line's object moves and turns with it. It narrows from 0.12 to
    // 0.06 and shifts from white to yellow towards its end.
    auto& line = AddObject(scene, "line", &bow, {0, 0}).AddComponent<engine::LineRenderer>();
    line.startWidth = 0.12f;
    line.endWidth = 0.06f;
    line.startColor = {1, 1, 1, 0.9f};
    line.endColor = {1.0f, 0.85f, 0.3f, 0.9f};
    line.sortingOrder = order::kRailing;
    shooter.line = line;
    return shooter;
}

// The enemy gets the same zones and proportions as the player but no rigid body and no
// ArcherControl here. The target is the object its bow shoots at, so that object has to exist
// before the enemy.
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
    // The grip is only 0.12 from the bow's origin, against 0.62 for the player, since this bow is
    // held at the hand and not swung around the body.
    AddBowArt(scene, bow, 0.12f);

    auto& head = AddHitZone<HeadColl, engine::CircleCollider2D>(scene, enemy, "head", kHeadCentre);
    head.SetRadius(kHeadRadius);
    AddSprite(scene, head.gameObject(), "face", Shape2D::Circle, {kHeadDiameter, kHeadDiameter}, {0, 0},
              palette::kSkin, order::kArcher);
    AddSprite(scene, head.gameObject(), "hat", Shape2D::Triangle, {1.0f, 0.6f}, {0.05f, 0.48f},
              palette::kEnemyHat, order::kArcherFront);
    AddFace(scene, head.gameObject(), -1.0f);
    AddHitZone<BodyColl, engine::BoxCollider2D>(scene, enemy, "body", kBodyCentre).SetSize(kBodySize);
    // On the enemy's own object and without a damage component, like the player's legs; friction
    // keeps its default here.
    AddBox<engine::BoxCollider2D>(enemy, kLegsBoxSize, kLegsBoxCentre);
    AddSprite(scene, enemy, "belt", Shape2D::Rectangle, {0.84f, 0.13f}, {0, -0.35f}, palette::kBelt,
              order::kArcherFront);
    AddLegs(scene, enemy, palette::kTrousers);

    // The arm's parts and the hand are laid out along this object's local x, starting at the
    // shoulder, so a single rotation of it swings them together. The controller receives it below.
    GameObject& bowArm = AddObject(scene, "bowArm", &enemy, kShoulder);
    bowArm.SetLocalEulerAngles({0, 0, kEnemyBowArmAngle});
    AddSprite(scene, bowArm, "upperArm", Shape2D::Capsule, {kBowArmLength, 0.2f}, {kBowArmLength / 2.0f, 0},
              palette::kSkin, order::kArcherFront);
    AddSprite(scene, bowArm, "drawArm", Shape2D::Capsule, {0.55f, 0.2f}, {0.3f, -0.12f}, palette::kSkin,
              order::kArcherFront);
    // An empty marker at the far end of the arm, 0.9 from the shoulder. It follows the arm's
    // rotation, and the shooter uses it as its arm.
    GameObject& hand = AddObject(scene, "arm", &bowArm, {kBowArmLength, 0});
    controller.bowArm = bowArm;

    // The ballistics are measured from the hand, where the bow is, so the shots pass through the target.
    const float armAngle = kEnemyBowArmAngle * 0.017453292f;
    // Polar to Cartesian from the shoulder: -0.1 + 0.9 * cos 150° = -0.88 and 0.35 + 0.9 * sin
    // 150° = 0.80, the same place as the hand marker.
    const Vector2 handOffset{kShoulder.x + kBowArmLength * std::cos(armAngle),
                             kShoulder.y + kBowArmLength * std::sin(armAngle)};
    // A child of the enemy and not of the arm, so this point stays put when the arm turns.
    GameObject& origin = AddObject(scene, "origin", &enemy, handOffset);

    // The side mirrors both the place and the tilt: -1 gives x = -0.47 and 12 degrees, 1 gives x =
    // 0.47 and -12 degrees.
    for (float side : {-1.0f, 1.0f}) {
        auto& arm = AddSprite(scene, enemy, side < 0 ? "ragdollArmFront" : "ragdollArmBack", Shape2D::Capsule,
                              {0.2f, 0.95f}, {0.47f * side, -0.12f}, palette::kSkin, order::kArcherFront,
                              -12.0f * side);
        arm.gameObject().AddComponent<RagdollArmsLogic>();
    }

    shooter.target = target;
    shooter.origin = origin;
    shooter.arm = hand;
    // A gravity scale of 2.0 pulls these arrows down twice as hard as the player's, so their arcs
    // are steeper at the same speed.
    shooter.arrowPrefab = AddArrowTemplate(scene, "enemyArrow", 2.0f, palette::kEnemyFletching);
    shooter.maxDistance2Shoot = tuning.maxDistance2Shoot;
    shooter.time2Anothershoot = tuning.time2Anothershoot;
    return enemy;
}

UIController& AddInterface(Scene& scene, ArcherControl& archer, std::string levelTitle) {
    // The controller comes first because the canvases store their texts in it and the restart
    // button is bound to it.
    auto& ui = scene.CreateObject("uiController").AddComponent<UIController>();
    ui.inGameCanvas_PC = AddPcCanvas(scene, levelTitle, ui);
    // Both canvases are built whatever the platform, and the controller holds a reference to each.
    ui.inGameCanvas_Mobile = AddMobileCanvas(scene, levelTitle, archer, ui);
    ui.gameOverCanvas = AddGameOverCanvas(scene, ui);
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    return ui;
}

// The camera starts where it would settle (the view's fit places it), so the level opens at rest. It
// keeps the level's enemies in the frame when they can shoot: add them before the camera.
void AddCamera(Scene& scene, GameObject& player, GameObject& ground, const CameraTuning& tuning) {
    GameObject& cameraObject = AddObject(scene, "Main Camera", nullptr, {});
    cameraObject.SetTag("MainCamera");
    // Set back along z from the plane the level is built in. The view is orthographic, so this
    // distance does not change the size of anything.
    cameraObject.SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = tuning.orthographicSize;
    camera.backgroundColor = palette::kSky;
    auto& fit = cameraObject.AddComponent<ViewFit>();
    auto& follow = cameraObject.AddComponent<CamFollow>();
    fit.view = camera;
    fit.follow = follow;
    // The tuned size serves twice, as the camera's starting size and as the smallest half height
    // the fit is given.
    fit.minHalfHeight = tuning.orthographicSize;
    fit.minHalfWidth = tuning.minHalfWidth;
    fit.leadShare = tuning.leadShare;
    fit.liftShare = tuning.liftShare;
    // A snapshot of the bows present now; with no enemies in the level the list simply stays
    // empty.
    for (EnemyBow* bow : scene.FindObjectsOfType<EnemyBow>()) fit.enemies.emplace_back(*bow);
    follow.player = player;
    follow.ground = ground;
    follow.xoff = tuning.xoff;
    follow.yoff = tuning.yoff;
    follow.yoffHigh = tuning.yoffHigh;
    follow.cameraSpeed = tuning.cameraSpeed;
    follow.maxDistanceFromGround = tuning.maxDistanceFromGround;
    follow.minDistanceFromGround = tuning.minDistanceFromGround;
}

}  // namespace archer::parts
