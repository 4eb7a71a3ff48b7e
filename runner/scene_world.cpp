/*
 * Builds everything that stands in the world: the selectable characters, the player with its burst
 * effect, the camera, and the road with its buildings, cars and gold. Meshes go through AddMesh,
 * and the road's parts share one set of bent-world materials. Cars and gold are made once as fixed
 * pools, parked inactive behind the start, and handed to the endless road along with the road
 * pieces. The characters, the player and its effect also start inactive, so at first just the road
 * and its surroundings are active. Measurements assume the road's top at height 0 and lanes 4 wide
 * centred on x = 0.
 */
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/components/camera.h"
#include "engine/components/particle_system.h"
#include "engine/physics/colliders3d.h"
#include "engine/physics/rigidbody3d.h"
#include "platform/runner_template/car_controller.h"
#include "platform/runner_template/endless_road.h"
#include "platform/runner_template/gold.h"
#include "runner/scene_parts.h"

namespace runner::parts {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Primitive;
using engine::Scene;
using engine::Vector3;
using MaterialRef = std::shared_ptr<engine::Material>;

namespace palette {
constexpr Color kSky{0.55f, 0.78f, 0.96f, 1};
constexpr Color kAsphalt{0.24f, 0.25f, 0.28f, 1};
constexpr Color kLaneMark{0.95f, 0.95f, 0.92f, 1};
constexpr Color kKerb{0.78f, 0.76f, 0.72f, 1};
constexpr Color kGrass{0.36f, 0.66f, 0.32f, 1};
constexpr Color kWindow{0.20f, 0.26f, 0.36f, 1};
constexpr Color kTyre{0.10f, 0.10f, 0.11f, 1};
constexpr Color kIndicator{1.0f, 0.62f, 0.10f, 1};
constexpr Color kGold{1.0f, 0.80f, 0.15f, 1};
constexpr Color kBurst{0.70f, 0.92f, 1.0f, 1};
constexpr std::array<Color, 4> kBuildings = {{
    {0.86f, 0.62f, 0.46f, 1},
    {0.70f, 0.74f, 0.82f, 1},
    {0.93f, 0.86f, 0.64f, 1},
    {0.62f, 0.50f, 0.58f, 1},
}};
constexpr std::array<Color, 5> kCars = {{
    {0.86f, 0.18f, 0.20f, 1},
    {0.18f, 0.45f, 0.86f, 1},
    {0.96f, 0.96f, 0.94f, 1},
    {0.98f, 0.76f, 0.16f, 1},
    {0.24f, 0.66f, 0.40f, 1},
}};
}  // namespace palette

namespace road {
constexpr int kPieces = 10;  // enough to reach from behind the camera to beyond the horizon
constexpr float kPieceLength = 24.0f;
constexpr float kWidth = 20.0f;        // five lanes of 4
constexpr float kGroundWidth = 70.0f;  // what a tumbling car or player lands on
constexpr float kThickness = 0.4f;
// The boundaries between five lanes centred at -8, -4, 0, 4 and 8. They have to agree with
// PlayerController's kLaneWidth of 4 and kOuterLane of 8, or a lane change would end on a painted
// line.
constexpr std::array<float, 4> kLaneLines = {-6.0f, -2.0f, 2.0f, 6.0f};
constexpr int kDashesPerPiece = 2;
constexpr float kDashLength = 3.0f;
constexpr int kCars = 44;  // as many as the thickest traffic puts out
constexpr int kGold = 50;
}  // namespace road

namespace car {
constexpr Vector3 kBody{2.0f, 0.9f, 4.2f};
constexpr Vector3 kCollider{2.0f, 1.3f, 4.2f};
constexpr Vector3 kColliderCentre{0.0f, 0.1f, 0.0f};
constexpr Vector3 kCabin{1.7f, 0.7f, 2.2f};
constexpr Vector3 kWheels{2.3f, 0.7f, 3.5f};  // from the outside of one tyre to the other's
constexpr float kMass = 12.0f;
}  // namespace car

namespace player {
constexpr Vector3 kStart{0.0f, 1.0f, 0.0f};  // a little above the road: it rides, it does not slide
// Centred at height 1, this spans 0.1 to 1.9, so it stays clear of the road for as long as the
// height is frozen. The one box serves whichever character is worn, so the choice changes the look
// and not the contacts.
constexpr Vector3 kCollider{0.9f, 1.8f, 0.9f};
constexpr float kMass = 12.0f;
// It keeps its height and stays upright while it runs; a crash frees it.
constexpr std::uint32_t kRunningConstraints = engine::kFreezePositionY | engine::kFreezeRotation;
}  // namespace player

struct Character {
    const char* name;
    Primitive primitive;
    Vector3 size;
    Color color;
};

constexpr std::array<Character, 4> kCharacters = {{
    {"Dash", Primitive::Capsule, {1.0f, 1.8f, 1.0f}, {0.95f, 0.45f, 0.15f, 1}},
    {"Bolt", Primitive::Box, {1.1f, 1.7f, 0.8f}, {0.25f, 0.55f, 0.95f, 1}},
    {"Blob", Primitive::Sphere, {1.6f, 1.6f, 1.6f}, {0.35f, 0.80f, 0.35f, 1}},
    {"Ruby", Primitive::Cylinder, {1.0f, 1.8f, 1.0f}, {0.85f, 0.20f, 0.45f, 1}},
}};

// The size goes into the mesh and the object's scale is left alone, so children such as a car's
// cabin are placed in plain units and are not stretched by their parent. With a null parent the
// object is a root, and the local position is its world position.
GameObject& AddMesh(Scene& scene, std::string name, GameObject* parent, Primitive primitive, Vector3 size,
                    Vector3 localPosition, const MaterialRef& material) {
    GameObject& object = scene.CreateObject(std::move(name), parent);
    object.SetLocalPosition(localPosition);
    object.AddComponent<engine::MeshFilter>().sharedMesh = {primitive, size};
    object.AddComponent<engine::MeshRenderer>(material);
    return object;
}

// Seventeen materials, eight single ones plus four for buildings and five for cars, made once per
// AddRoad call and shared by all the pieces, cars and gold. Calling WorldMaterial for each mesh
// instead would give every mesh a material of its own.
struct Materials {
    MaterialRef asphalt = WorldMaterial(palette::kAsphalt);
    MaterialRef laneMark = WorldMaterial(palette::kLaneMark);
    MaterialRef kerb = WorldMaterial(palette::kKerb);
    MaterialRef grass = WorldMaterial(palette::kGrass);
    MaterialRef window = WorldMaterial(palette::kWindow);
    MaterialRef tyre = WorldMaterial(palette::kTyre);
    MaterialRef indicator = WorldMaterial(palette::kIndicator);
    MaterialRef gold = WorldMaterial(palette::kGold);
    std::vector<MaterialRef> buildings;
    std::vector<MaterialRef> cars;

    Materials() {
        for (const Color& color : palette::kBuildings) buildings.push_back(WorldMaterial(color));
        for (const Color& color : palette::kCars) cars.push_back(WorldMaterial(color));
    }
};

// Houses along both sides, of heights that vary from piece to piece.
void AddBuildings(Scene& scene, GameObject& piece, int index, const Materials& materials) {
    constexpr std::array<float, 7> kHeights = {7.0f, 12.0f, 5.0f, 16.0f, 9.0f, 6.0f, 13.0f};
    for (int side = -1; side <= 1; side += 2) {
        for (int slot = 0; slot < 2; ++slot) {
            // Mixes piece, slot and side into one number that selects height, width and colour.
            // Piece 2, right side, second slot gives 6 + 2 + 1 = 9: height kHeights[2] = 5, width
            // 7 and building colour 1. The index must not be negative, since the remainders below
            // are used as array positions.
            const int pick = index * 3 + slot * 2 + (side > 0 ? 1 : 0);
            const float height = kHeights[pick % kHeights.size()];
            const float width = 7.0f + static_cast<float>(pick % 3);
            // Adding half the width keeps the face towards the road at 19 from the middle, whether
            // the house is 7, 8 or 9 wide; half the height stands it on height 0. Houses 9 deep at
            // z -6 and 6 leave gaps of 3, also across the joint between two pieces.
            const Vector3 at{static_cast<float>(side) * (19.0f + 0.5f * width), 0.5f * height,
                             (slot == 0 ? -6.0f : 6.0f)};
            AddMesh(scene, "building", &piece, Primitive::Box, {width, height, 9.0f}, at,
                    materials.buildings[pick % materials.buildings.size()]);
        }
    }
}

void AddLaneMarks(Scene& scene, GameObject& piece, const Materials& materials) {
    const float spacing = road::kPieceLength / road::kDashesPerPiece;
    for (const float x : road::kLaneLines) {
        for (int i = 0; i < road::kDashesPerPiece; ++i) {
            // Centres each dash in its share of the piece: with a spacing of 12 they lie at -6 and
            // 6. The next piece's first dash is then at 18, so the rhythm carries on over the
            // joint. That holds for any whole number of dashes per piece.
            const float z = -0.5f * road::kPieceLength + spacing * (static_cast<float>(i) + 0.5f);
            AddMesh(scene, "laneMark", &piece, Primitive::Box, {0.22f, 0.02f, road::kDashLength},
                    {x, 0.01f, z}, materials.laneMark);
        }
    }
}

// A piece's origin is its middle, on the road's top.
GameObject& AddRoadPiece(Scene& scene, int index, const Materials& materials) {
    const float length = road::kPieceLength;
    GameObject& piece = scene.CreateObject("roadPiece");
    // Index 0 lies one piece behind the origin. The ten pieces are centred from z -24 to 192 and
    // cover -36 to 204 without gaps, since neighbours are exactly one length apart.
    piece.SetPosition({0.0f, 0.0f, length * (static_cast<float>(index) - 1.0f)});
    // The piece's only collider, with its top at height 0 like the asphalt's. It is 70 wide
    // against the road's 20, so it also carries whatever is knocked onto the verge; the buildings
    // have no colliders.
    auto& ground = piece.AddComponent<engine::BoxCollider3D>();
    ground.SetSize({road::kGroundWidth, road::kThickness, length});
    ground.SetCenter({0.0f, -0.5f * road::kThickness, 0.0f});
    AddMesh(scene, "asphalt", &piece, Primitive::Box, {road::kWidth, road::kThickness, length},
            {0.0f, -0.5f * road::kThickness, 0.0f}, materials.asphalt);
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        // The kerb covers 10 to 10.6 from the middle, starting where the asphalt ends, and its top
        // stands 0.125 above the road.
        AddMesh(scene, "kerb", &piece, Primitive::Box, {0.6f, 0.25f, length}, {s * 10.3f, 0.0f, 0.0f},
                materials.kerb);
        // Takes over at 10.6 where the kerb stops and runs to 34.6, just inside the ground
        // collider's edge at 35. Its top is 0.05 below the road's.
        AddMesh(scene, "verge", &piece, Primitive::Box, {24.0f, 0.3f, length}, {s * 22.6f, -0.2f, 0.0f},
                materials.grass);
    }
    AddLaneMarks(scene, piece, materials);
    AddBuildings(scene, piece, index, materials);
    return piece;
}

// Out of sight and inactive until the road puts it out.
rt::CarController& AddCar(Scene& scene, int index, const Materials& materials) {
    // The index cycles through the five colours, so car 7 gets colour 2 and the pool of 44 is
    // spread almost evenly.
    GameObject& body = AddMesh(scene, "car", nullptr, Primitive::Box, car::kBody, {0.0f, 0.75f, -100.0f},
                               materials.cars[index % materials.cars.size()]);
    body.SetTag("Car");
    auto& rigid = body.AddComponent<engine::Rigidbody3D>();
    rigid.SetMass(car::kMass);
    rigid.SetConstraints(rt::CarController::kDrivingConstraints);
    auto& collider = body.AddComponent<engine::BoxCollider3D>();
    collider.SetSize(car::kCollider);
    collider.SetCenter(car::kColliderCentre);
    collider.SetFriction(0.3f);
    AddMesh(scene, "cabin", &body, Primitive::Box, car::kCabin, {0.0f, 0.75f, -0.3f}, materials.window);
    // One dark block under the body shows the tyres on either side, front and back.
    AddMesh(scene, "wheels", &body, Primitive::Box, car::kWheels, {0.0f, -0.35f, 0.0f}, materials.tyre);
    // Straddles the body's +x side, which is at 1.0, and sticks out to 1.15 near the +z end. The
    // controller gets a reference to it below.
    GameObject& indicator = AddMesh(scene, "indicator", &body, Primitive::Box, {0.2f, 0.3f, 0.5f},
                                    {1.05f, 0.2f, 1.8f}, materials.indicator);
    auto& controller = body.AddComponent<rt::CarController>();
    controller.indicator = indicator;
    // Switched off last, once the body, collider, children and controller are all in place.
    body.SetActive(false);
    return controller;
}

GameObject& AddGold(Scene& scene, const Materials& materials) {
    GameObject& coin = AddMesh(scene, "gold", nullptr, Primitive::Cylinder, {1.0f, 0.15f, 1.0f},
                               {0.0f, 1.0f, -100.0f}, materials.gold);
    coin.SetTag(rt::Gold::kTag);
    auto& trigger = coin.AddComponent<engine::SphereCollider3D>();
    // Wider than the coin, whose radius is 0.5, so a near pass still collects it. With the
    // player's half width of 0.45 the reach sideways is about 1.35, well short of the next lane 4
    // away.
    trigger.SetRadius(0.9f);
    // As a trigger it reports the overlap without pushing the player, which receives it in
    // OnTriggerEnter3D rather than as a collision.
    trigger.SetTrigger(true);
    coin.AddComponent<rt::Gold>();
    coin.SetActive(false);
    return coin;
}

// Sparks thrown off around the player, left behind as it runs on: a trail that shows the burst
// without covering the cars ahead.
engine::ParticleSystem& AddSpeedEffect(Scene& scene) {
    // Created without a parent, so nothing here makes it follow the player; the player controller
    // gets the reference and has to place it.
    GameObject& effect = scene.CreateObject("speedEffect");
    effect.SetPosition(player::kStart);
    auto& particles = effect.AddComponent<engine::ParticleSystem>();
    particles.startColor = palette::kBurst;
    particles.startSize = 0.35f;
    particles.startSpeed = 4.0f;
    particles.lifetime = 0.5f;
    // No initial burst: the sparks come purely from the steady rate. At 110 a second and half a
    // second of life about 55 are alive at once, well under the limit of 200. Raising rate or
    // lifetime beyond that limit would thin the trail.
    particles.burstCount = 0;
    particles.emissionRate = 110.0f;
    particles.looping = true;
    particles.gravity = false;
    particles.maxParticles = 200;
    effect.SetActive(false);
    return particles;
}

}  // namespace

// Makes a new material on each call, so sharing depends on the caller keeping the result, as
// Materials does.
std::shared_ptr<engine::Material> WorldMaterial(engine::Color color) {
    auto material = std::make_shared<engine::Material>();
    material->color = color;
    material->shader = kCurvedWorld;
    material->curvature = kCurvature;
    return material;
}

// The characters stand at the start in turn, as the chooser shows them. Their materials are plain
// lit ones, bent as the world is only once the player wears them; so close to the camera the
// difference does not show.
rt::CharacterManager& AddCharacters(Scene& scene) {
    auto& manager = scene.CreateObject("CharacterManager").AddComponent<rt::CharacterManager>();
    for (const Character& character : kCharacters) {
        auto material = std::make_shared<engine::Material>();
        material->color = character.color;
        // The curvature is set although no shader is, so a character's material already carries
        // the world's bend when the player gives it the curved shader.
        material->curvature = kCurvature;
        GameObject& object = AddMesh(scene, character.name, nullptr, character.primitive, character.size,
                                     player::kStart, material);
        // All the characters occupy the same spot, so no more than one may be active at a time.
        object.SetActive(false);
        manager.characters.emplace_back(object);
    }
    return manager;
}

rt::CameraController& AddCamera(Scene& scene, GameObject& followed) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = false;
    camera.fieldOfView = 60.0f;
    // Well beyond the far end of the road as first laid, at 204, so pieces vanish by bending below
    // the horizon and not by being clipped.
    camera.farClip = 400.0f;
    camera.backgroundColor = palette::kSky;
    auto& controller = cameraObject.AddComponent<rt::CameraController>();
    controller.target = followed;
    // The event is a static member, so its address stays valid however often the scene is rebuilt.
    controller.playerDied = &PlayerController::PlayerDied;
    return controller;
}

// Inactive until the run starts, when it takes the chosen character's look.
PlayerController& AddPlayer(Scene& scene) {
    GameObject& object = scene.CreateObject("player");
    object.SetPosition(player::kStart);
    // The filter and renderer stay empty here and are filled from the chosen character. They must
    // exist by then, as must the rigid body and collider added below.
    object.AddComponent<engine::MeshFilter>();
    object.AddComponent<engine::MeshRenderer>();
    auto& rigid = object.AddComponent<engine::Rigidbody3D>();
    rigid.SetMass(player::kMass);
    rigid.SetConstraints(player::kRunningConstraints);
    auto& collider = object.AddComponent<engine::BoxCollider3D>();
    collider.SetSize(player::kCollider);
    collider.SetFriction(0.0f);
    auto& controller = object.AddComponent<PlayerController>();
    // The camera reference is not set here, because the camera is built after the player and needs
    // it as its target; BuildScene completes the link.
    controller.particle = AddSpeedEffect(scene);
    controller.curvedWorld = kCurvedWorld;
    object.SetActive(false);
    return controller;
}

void AddRoad(Scene& scene, GameObject& followed, rt::CoinManager& coins) {
    const Materials materials;
    // This variable shares its name with the constants' namespace. Lookup before :: ignores
    // variables, so road::kPieceLength still means the constant while road.pieceLength is the
    // component's field.
    auto& road = scene.CreateObject("road").AddComponent<rt::EndlessRoad>();
    road.player = followed;
    road.coinManager = coins;
    road.pieceLength = road::kPieceLength;
    // Pieces are added from the rearmost to the farthest, so the list starts out sorted by z.
    for (int i = 0; i < road::kPieces; ++i) road.pieces.emplace_back(AddRoadPiece(scene, i, materials));
    for (int i = 0; i < road::kCars; ++i) road.cars.emplace_back(AddCar(scene, i, materials));
    for (int i = 0; i < road::kGold; ++i) road.gold.emplace_back(AddGold(scene, materials));
}

}  // namespace runner::parts
