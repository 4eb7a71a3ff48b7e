/*
 * Fills a scene with the static and moving surroundings of a level. Each builder makes a root
 * object, then hangs sprites and, where something must block or detect bodies, box colliders on it
 * at offsets from that root, so a shape moves as one when its root position changes. Walls,
 * plateaus and watchtowers measure their height from the ground's top at 0, while trees and exits
 * take the height they stand on and so fit on a plateau too. Nothing is kept between calls; the
 * scene passed in holds the result. Many sprites have no collider and are only drawn.
 */
#include <cmath>
#include <string>

#include "archer/fall_out_zone.h"
#include "archer/level_manager.h"
#include "archer/platform.h"
#include "archer/scene_parts.h"
#include "archer/scene_style.h"
#include "engine/physics/colliders2d.h"

// The scenery: the sky and the ground, the level's bounds, and the terrain and structures on it.
namespace archer::parts {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Shape2D;
using engine::Vector2;

// Sizes and offsets are both multiplied by the scale, so the puffs keep their overlap at any size.
// Scaling only one of the two would pull the cloud apart or bunch it up.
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

}  // namespace

void AddSky(Scene& scene, float left, float right) {
    GameObject& sky = AddObject(scene, "sky", nullptr, {0, 0});
    AddSprite(scene, sky, "sun", Shape2D::Circle, {4.0f, 4.0f}, {left + 30.0f, 17.0f}, palette::kSun,
              order::kSun);
    // The step count varies the clouds without random numbers: heights cycle through 13, 15.2 and
    // 17.4 and scales alternate between 0.8 and 0.95, so the same pairing returns after six
    // clouds.
    int step = 0;
    for (float x = left + 8.0f; x < right; x += 17.0f, ++step) {
        AddCloud(scene, sky, {x, 13.0f + static_cast<float>(step % 3) * 2.2f}, 0.8f + 0.15f * (step % 2));
    }
    // A far hill is about 23 units wide at height 0 but they stand 26 apart; the near hill, 13
    // units further on, covers the gap. The loop runs 20 units past the right end so that the row
    // does not stop short of it.
    for (float x = left; x < right + 20.0f; x += 26.0f) {
        AddHill(scene, sky, x, 30.0f, palette::kHillFar, order::kHillFar);
        AddHill(scene, sky, x + 13.0f, 20.0f, palette::kHillNear, order::kHillNear);
    }
}

GameObject& AddGround(Scene& scene, float left, float right) {
    const float width = right - left;
    GameObject& ground = AddObject(scene, "ground", nullptr, {(left + right) / 2.0f, 0.0f});
    // The root sits on the surface, so the box is shifted down by half its thickness to put its
    // top at exactly 0. Changing the thickness means changing the offset with it.
    AddBox<engine::BoxCollider2D>(ground, {width, 20.0f}, {0, -10.0f});
    // The soil reaches below the lowest view of a tall portrait screen.
    AddSprite(scene, ground, "soil", Shape2D::Rectangle, {width, 60.0f}, {0, -30.0f}, palette::kSoil,
              order::kTerrain);
    AddSprite(scene, ground, "grass", Shape2D::Rectangle, {width, 0.7f}, {0, -0.35f}, palette::kGrass,
              order::kTerrain);
    AddSprite(scene, ground, "grassEdge", Shape2D::Rectangle, {width, 0.15f}, {0, -0.75f},
              palette::kGrassDark, order::kTerrain);
    return ground;
}

void AddWall(Scene& scene, std::string name, float x, float height) {
    // The root is at half height, which makes the wall stand on height 0. Its x is the middle, so
    // the inner face is one unit nearer the level than x.
    GameObject& wall = AddObject(scene, std::move(name), nullptr, {x, height / 2.0f});
    AddBox<engine::BoxCollider2D>(wall, {2.0f, height});
    AddSprite(scene, wall, "stone", Shape2D::Rectangle, {2.0f, height}, {0, 0}, palette::kStone,
              order::kTerrain);
    // The cap is only drawn: it juts 0.2 out on both sides and 0.3 above the collider.
    AddSprite(scene, wall, "cap", Shape2D::Rectangle, {2.4f, 0.6f}, {0, height / 2.0f}, palette::kStoneDark,
              order::kTerrain);
}

// The walls reach an unseen ceiling, so that an archer jumping along a wall (every contact counts
// as ground) cannot climb out; under everything a fall-out zone ends whatever still gets out.
void AddBounds(Scene& scene, float leftWallX, float rightWallX, float height) {
    // Must match the width used in AddWall, since the ceiling's span is worked out from it.
    constexpr float kWallWidth = 2.0f;
    constexpr float kCeilingThickness = 2.0f;
    constexpr float kFallOutDepth = 45.0f;
    constexpr float kFallOutMargin = 200.0f;
    AddWall(scene, "leftWall", leftWallX, height);
    AddWall(scene, "rightWall", rightWallX, height);
    const float middle = (leftWallX + rightWallX) / 2.0f;
    // Runs from outer face to outer face, leaving no gap at the corners. Walls at -10 and 50 give
    // 62, centred on 20, which covers -11 to 51.
    const float span = rightWallX - leftWallX + kWallWidth;
    GameObject& ceiling = AddObject(scene, "ceiling", nullptr, {middle, height + kCeilingThickness / 2.0f});
    AddBox<engine::BoxCollider2D>(ceiling, {span, kCeilingThickness});
    GameObject& fallOut = AddObject(scene, "fallOutZone", nullptr, {middle, -kFallOutDepth});
    // A trigger detects bodies without holding them up. It fills the heights from -60 to -30,
    // below the ground's box, which ends at -20, and reaches 200 units beyond the walls on either
    // side to catch a body that drifts sideways while falling.
    AddBox<engine::BoxCollider2D>(fallOut, {span + 2.0f * kFallOutMargin, 30.0f}).SetTrigger(true);
    fallOut.AddComponent<FallOutZone>();
}

void AddPlateau(Scene& scene, float left, float right, float top) {
    const float width = right - left;
    // With the root at half height, the box spans 0 to top, and the grass offset below keeps its
    // upper edge flush with the surface that is walked on.
    GameObject& plateau = AddObject(scene, "plateau", nullptr, {(left + right) / 2.0f, top / 2.0f});
    AddBox<engine::BoxCollider2D>(plateau, {width, top});
    AddSprite(scene, plateau, "soil", Shape2D::Rectangle, {width, top}, {0, 0}, palette::kSoilDark,
              order::kTerrain);
    AddSprite(scene, plateau, "grass", Shape2D::Rectangle, {width, 0.7f}, {0, top / 2.0f - 0.35f},
              palette::kGrass, order::kTerrain);
}

// A wooden tower the enemy stands on; only its deck is solid, so the path runs under it.
void AddWatchtower(Scene& scene, float x, float deckTop) {
    // The root is the deck's centre, half the deck's thickness under the requested top, so feet
    // rest at deckTop. All other offsets here are measured from it.
    GameObject& tower = AddObject(scene, "watchtower", nullptr, {x, deckTop - 0.2f});
    AddBox<engine::BoxCollider2D>(tower, {5.0f, 0.4f});
    AddSprite(scene, tower, "deck", Shape2D::Rectangle, {5.0f, 0.4f}, {0, 0}, palette::kWood,
              order::kTerrain);
    // This is the height of the deck's underside, so deckTop must be greater than 0.4 for the
    // posts and braces to have a positive length.
    const float postHeight = deckTop - 0.4f;
    for (float side : {-1.0f, 1.0f}) {
        AddSprite(scene, tower, "post", Shape2D::Rectangle, {0.35f, postHeight},
                  {2.0f * side, -postHeight / 2.0f}, palette::kWoodDark, order::kStructureBack);
        AddSprite(scene, tower, "railPost", Shape2D::Rectangle, {0.2f, 1.1f}, {2.3f * side, 0.7f},
                  palette::kWoodDark, order::kRailing);
    }
    // The brace is the diagonal of the rectangle between the post centres, 4 wide and postHeight
    // high. With a deckTop of 3.4, postHeight is 3, the brace is 5 long and its angle is about
    // 36.9 degrees; the factor converts radians to the degrees AddSprite takes. The second brace
    // uses the opposite angle to form a cross.
    const float brace = std::hypot(4.0f, postHeight);
    const float braceAngle = std::atan2(postHeight, 4.0f) * 57.29578f;
    AddSprite(scene, tower, "brace", Shape2D::Rectangle, {brace, 0.18f}, {0, -postHeight / 2.0f},
              palette::kWoodDark, order::kStructureBack, braceAngle);
    AddSprite(scene, tower, "brace", Shape2D::Rectangle, {brace, 0.18f}, {0, -postHeight / 2.0f},
              palette::kWoodDark, order::kStructureBack, -braceAngle);
    AddSprite(scene, tower, "rail", Shape2D::Rectangle, {4.8f, 0.16f}, {0, 1.15f}, palette::kWood,
              order::kRailing);
}

// A rock shelf in the air: the path runs under it.
void AddLedge(Scene& scene, float left, float right, float top) {
    const float width = right - left;
    // The rock is 1.2 thick, so the collider's underside, which sets the headroom of the path, is
    // at top - 1.2.
    GameObject& ledge = AddObject(scene, "ledge", nullptr, {(left + right) / 2.0f, top - 0.6f});
    AddBox<engine::BoxCollider2D>(ledge, {width, 1.2f});
    AddSprite(scene, ledge, "rock", Shape2D::RoundedRectangle, {width, 1.2f}, {0, 0}, palette::kStone,
              order::kTerrain);
    AddSprite(scene, ledge, "grass", Shape2D::Rectangle, {width, 0.4f}, {0, 0.4f}, palette::kGrass,
              order::kTerrain);
    // Positions and widths are shares of the ledge's width, so the rocks stay within its ends: at
    // width 10 they are 2.2 wide and centred on -3, 0.5 and 3.2. Turned by 180 degrees, they start
    // inside the ledge and hang 1.15 below it, without a collider.
    for (float at : {-0.3f, 0.05f, 0.32f}) {
        AddSprite(scene, ledge, "hangingRock", Shape2D::Triangle, {width * 0.22f, 1.3f}, {width * at, -1.1f},
                  palette::kStoneDark, order::kTerrain, 180.0f);
    }
}

void AddTree(Scene& scene, float x, float groundTop) {
    // The root is at the foot of the trunk. There is no collider, so archers pass in front of or
    // behind a tree unhindered.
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
    // The given top is that of the sensor, not of the planks. For a top of 2 the root is at 1.65,
    // the planks fill 1.4 to 1.9 and the sensor 1.9 to 2.
    GameObject& lift = AddObject(scene, "platform", nullptr, {x, top - 0.35f});
    lift.AddComponent<PlatformMovement>().speed = speed;
    AddBox<engine::BoxCollider2D>(lift, {4.0f, 0.5f});
    AddSprite(scene, lift, "planks", Shape2D::RoundedRectangle, {4.0f, 0.5f}, {0, 0}, palette::kWood,
              order::kPlatform);
    for (float at : {-1.2f, 0.0f, 1.2f}) {
        AddSprite(scene, lift, "upSign", Shape2D::Triangle, {0.4f, 0.3f}, {at, 0}, palette::kLift,
                  order::kPlatform);
    }
    // As a child of the platform, the sensor travels with it. It is a separate object so that its
    // check is tied to its own thin box, which ends 0.1 short of the planks on each side, leaving
    // the planks to meet a body that comes from the side.
    GameObject& sensor = AddObject(scene, "sensor", &lift, {0, 0.3f});
    sensor.AddComponent<PlatformCollCheck>();
    AddBox<engine::BoxCollider2D>(sensor, {3.8f, 0.1f});
    AddSprite(scene, sensor, "stripe", Shape2D::Rectangle, {3.8f, 0.1f}, {0, 0}, palette::kLift,
              order::kPlatform);
}

// A flag with a golden gate: walking into the gate leaves the level.
void AddLevelExit(Scene& scene, float x, float groundTop, int nextLevelIndex) {
    GameObject& exit = AddObject(scene, "levelExit", nullptr, {x, groundTop});
    exit.AddComponent<LevelManager>().nextLevelIndex = nextLevelIndex;
    // The box is narrower than the drawn gate, 1.6 against 2.2, so an archer is already 0.3 inside
    // the picture on contact. The offset puts its bottom at groundTop.
    AddBox<engine::BoxCollider2D>(exit, {1.6f, 5.0f}, {0, 2.5f});
    AddSprite(scene, exit, "gate", Shape2D::RoundedRectangle, {2.2f, 4.2f}, {0, 2.1f}, palette::kPortal,
              order::kExit);
    AddSprite(scene, exit, "pole", Shape2D::Rectangle, {0.2f, 6.0f}, {0, 3.0f}, palette::kStoneDark,
              order::kExit);
    // The turn of -90 degrees lays the triangle on its side, making it 2 long and 1.3 high, with
    // its base against the pole and its tip pointing away.
    AddSprite(scene, exit, "flag", Shape2D::Triangle, {1.3f, 2.0f}, {1.05f, 5.3f}, palette::kFlag,
              order::kExit, -90.0f);
    auto& label = AddObject(scene, "exitLabel", &exit, {0, 6.8f}).AddComponent<engine::WorldText>();
    label.text = "EXIT";
    label.height = 0.9f;
    label.color = palette::kFlag;
}

}  // namespace archer::parts
