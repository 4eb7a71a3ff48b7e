#include "swordarena/scene_parts.h"

#include <string>
#include <utility>

#include "engine/components/camera.h"
#include "engine/components/renderers.h"
#include "engine/components/ui_build.h"
#include "engine/physics/colliders3d.h"
#include "engine/physics/physics3d.h"
#include "engine/physics/rigidbody3d.h"
#include "platform/floating_text/floating_text_display.h"
#include "swordarena/arena_camera.h"
#include "swordarena/combo.h"
#include "swordarena/damage.h"
#include "swordarena/enemy.h"
#include "swordarena/enemy_spawner.h"
#include "swordarena/keep_in_arena.h"
#include "swordarena/kill_counter.h"
#include "swordarena/move_stick.h"
#include "swordarena/player.h"
#include "swordarena/sword.h"
#include "swordarena/whirl.h"

namespace swordarena::parts {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Primitive;
using engine::Scene;
using engine::Vector3;

namespace palette {
constexpr Color kSky{0.53f, 0.68f, 0.84f, 1};
constexpr Color kSand{0.82f, 0.71f, 0.50f, 1};
constexpr Color kInnerSand{0.74f, 0.61f, 0.42f, 1};
constexpr Color kFence{0.46f, 0.31f, 0.18f, 1};
constexpr Color kStone{0.63f, 0.63f, 0.68f, 1};
constexpr Color kOrb{1.0f, 0.83f, 0.28f, 1};
constexpr Color kTunic{0.18f, 0.40f, 0.86f, 1};
constexpr Color kSkin{0.98f, 0.80f, 0.64f, 1};
constexpr Color kBlade{0.86f, 0.88f, 0.93f, 1};
constexpr Color kGuard{0.95f, 0.74f, 0.22f, 1};
constexpr Color kGrip{0.30f, 0.20f, 0.14f, 1};
constexpr Color kHitText{1.0f, 1.0f, 1.0f, 1};
constexpr Color kCriticalText{1.0f, 0.80f, 0.16f, 1};
constexpr Color kMissText{0.72f, 0.84f, 1.0f, 1};
constexpr Color kComboText{1.0f, 0.38f, 0.78f, 1};
constexpr Color kCriticalSpark{0.96f, 0.26f, 0.14f, 1};
constexpr Color kCriticalFlame{1.0f, 0.58f, 0.10f, 1};
// The panels are solid, so that nothing flying behind them shows through, and dark, so that their
// light texts stand well over 4.5:1 against them; the stick's pad is dark enough to stand out from
// the sand, and its knob light on the pad.
constexpr Color kPanel{0.10f, 0.08f, 0.07f, 1.0f};
constexpr Color kLabel{1.0f, 0.93f, 0.80f, 1};
constexpr Color kHintBacking{0.0f, 0.0f, 0.0f, 0.72f};
constexpr Color kHint{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kStickPad{0.0f, 0.0f, 0.0f, 0.70f};
constexpr Color kStickKnob{1.0f, 1.0f, 1.0f, 0.92f};
}  // namespace palette

// The enemies are balls one unit across, so that one spawned at the spawner's height of 0.5 stands
// on the floor. The air is thick for them: a knock sends one a unit or so away, so that it lands
// within the sword's next sweeps instead of far off, and the hits go to the few enemies round the
// character rather than spread over the whole crowd; the sweeps that catch it rising lift it two or
// three units high.
namespace enemy {
constexpr float kDiameter = 1.0f;
constexpr float kDrag = 20.0f;
}  // namespace enemy

// Gravity twice the earth's brings a knocked enemy down within a second or so.
constexpr float kGravityScale = 2.0f;

// The sword whirls round the character at enemy height, one and a half turns a second; its trigger is
// a little larger than the blade, from the floor to above an enemy's head.
namespace sword {
constexpr float kDegreesPerSecond = 540.0f;
constexpr Vector3 kPivotOnCharacter{0.0f, 0.55f, 0.0f};
constexpr Vector3 kBladeOnPivot{1.5f, 0.0f, 0.0f};
constexpr Vector3 kBladeSize{2.0f, 0.1f, 0.26f};
// Centred on the blade, 1.5 from the pivot, the trigger reaches from 0.4 to 2.6 units out, against
// 0.5 to 2.5 for the blade itself.
constexpr Vector3 kTriggerSize{2.2f, 1.1f, 0.7f};
}  // namespace sword

// The block gets no collider, so it stops nothing unless the caller adds one. Its size goes into
// the mesh rather than into a scale on the object, so children such as the guard and grip on the
// blade are sized and placed in plain units.
GameObject& AddBlock(Scene& scene, std::string name, GameObject* parent, Primitive primitive, Vector3 size,
                     Vector3 localPosition, const std::shared_ptr<engine::Material>& material) {
    GameObject& block = scene.CreateObject(std::move(name), parent);
    block.SetLocalPosition(localPosition);
    block.AddComponent<engine::MeshFilter>().sharedMesh = {primitive, size};
    block.AddComponent<engine::MeshRenderer>().sharedMaterial = material;
    return block;
}

// Each call makes a new material, so blocks meant to share one must keep the result, as the fence
// does for its four sides.
std::shared_ptr<engine::Material> Paint(std::string name, Color color, std::string shader = "lit") {
    return std::make_shared<engine::Material>(engine::Material{std::move(name), color, std::move(shader)});
}

// A wall is a collider without a mesh, so it stops the enemies but is not seen.
void AddWall(Scene& scene, Vector3 centre, Vector3 size) {
    GameObject& wall = scene.CreateObject("wall");
    wall.SetPosition(centre);
    wall.AddComponent<engine::BoxCollider3D>().SetSize(size);
}

// The counters' panel, at the top right, with a margin inside it round its rows.
namespace counters {
constexpr float kPanelWidth = 600.0f;
constexpr float kPanelHeight = 180.0f;
constexpr float kFromTheCorner = 30.0f;
constexpr float kMargin = 24.0f;
constexpr float kLabelWidth = 176.0f;
constexpr float kCounterWidth = kPanelWidth - 2.0f * kMargin - kLabelWidth;
constexpr float kRight = -kFromTheCorner - kMargin;  // the rows' right edge
}  // namespace counters

engine::Text& AddCounterRow(Scene& scene, GameObject& row, const std::string& label, std::string counterName,
                            float y) {
    using namespace counters;
    engine::AddText(scene, row, label + "Label", label,
                    {{1, 1}, {kRight - kCounterWidth - 0.5f * kLabelWidth, y}, {kLabelWidth, 60}}, 40.0f,
                    palette::kLabel)
        .align = engine::TextAlign::Left;
    engine::Text& counter =
        engine::AddText(scene, row, std::move(counterName), "0",
                        {{1, 1}, {kRight - 0.5f * kCounterWidth, y}, {kCounterWidth, 60}}, 46.0f);
    counter.align = engine::TextAlign::Right;
    counter.bold = true;
    return counter;
}

}  // namespace

void SetUpGravity(Scene& scene) {
    auto& physics = scene.System<engine::Physics3D>();
    physics.SetGravity(physics.Gravity() * kGravityScale);
}

void SetUpCollisionLayers(Scene& scene) {
    auto& physics = scene.System<engine::Physics3D>();
    // The loop also reaches the enemies' own layer, so the crowd does not collide with itself. The
    // floor and the walls are given no layer in this code, so kArena has to be the one new objects
    // start on, or the enemies would fall through the floor.
    for (int other = 0; other < engine::GameObject::kLayerCount; ++other) {
        if (other != layer::kArena && other != layer::kSword)
            physics.IgnoreLayerCollision(layer::kEnemies, other);
    }
}

// Style 0 a normal hit, 1 a critical hit (and the damage a miss stacks), 2 a miss, 3 the combo. A
// critical hit stands out from the many normal ones: gold, twice their size, and rising faster.
void AddFloatingTexts(Scene& scene) {
    auto& display = scene.CreateObject("FloatingTextDisplay").AddComponent<platform::FloatingTextDisplay>();
    display.styles = {
        {palette::kHitText, 0.75f, 2.0f, 0.7f, true},
        {palette::kCriticalText, 1.5f, 2.8f, 1.0f, true},
        {palette::kMissText, 0.7f, 1.5f, 0.6f, false},
        {palette::kComboText, 2.6f, 1.0f, 2.0f, true},
    };
}

// The walls stand tall behind the fence, so that an enemy knocked over it drops back inside.
void AddArena(Scene& scene) {
    // The floor runs 5 units past the fence on each side. It is 1 unit thick with its middle at
    // -0.5, which puts its top at height 0, where everything else expects to stand.
    constexpr float kFloorSide = 2.0f * kArenaHalfSize + 10.0f;
    GameObject& floor = AddBlock(scene, "floor", nullptr, Primitive::Box, {kFloorSide, 1.0f, kFloorSide},
                                 {0, -0.5f, 0}, Paint("sand", palette::kSand));
    floor.AddComponent<engine::BoxCollider3D>().SetSize({kFloorSide, 1.0f, kFloorSide});
    // The disc reaches from height 0 to 0.02, so it shows just above the sand instead of sharing
    // its surface.
    AddBlock(scene, "ring", nullptr, Primitive::Cylinder, {34.0f, 0.02f, 34.0f}, {0, 0.01f, 0},
             Paint("inner sand", palette::kInnerSand));

    const auto fence = Paint("fence", palette::kFence);
    // The extra 0.4 is the fence's own thickness: each side runs 0.2 past the corner, so that the
    // sides close there.
    constexpr float kFenceLength = 2.0f * kArenaHalfSize + 0.4f;
    constexpr float kWallHeight = 40.0f;
    for (const float side : {-1.0f, 1.0f}) {
        const float at = side * kArenaHalfSize;
        AddBlock(scene, "fence", nullptr, Primitive::Box, {kFenceLength, 1.0f, 0.4f}, {0, 0.5f, at}, fence);
        AddBlock(scene, "fence", nullptr, Primitive::Box, {0.4f, 1.0f, kFenceLength}, {at, 0.5f, 0}, fence);
        // Each wall is 1 unit thick and its middle is half a unit further out than the fence's, so
        // its inner face lies on the fence's middle line. The 2 units of extra length make
        // neighbouring walls overlap at the corners and leave no gap.
        AddWall(scene, {0, 0.5f * kWallHeight, at + side * 0.5f}, {kFenceLength + 2.0f, kWallHeight, 1.0f});
        AddWall(scene, {at + side * 0.5f, 0.5f * kWallHeight, 0}, {1.0f, kWallHeight, kFenceLength + 2.0f});
    }
}

// The target's origin is at the enemies' height, so that they walk level towards it. Its pillar is
// low, so that it hides little of a character behind it.
GameObject& AddTarget(Scene& scene) {
    GameObject& target = scene.CreateObject("target");
    target.SetPosition({0, EnemySpawner::kSpawnHeight, 0});
    // Offsets count from the target's origin at height 0.5. The pillar, 1.6 high with its middle
    // at 0.8, stands on the floor; the orb's middle is at 2.1, so its underside at 1.55 sinks
    // slightly into the pillar's top at 1.6.
    AddBlock(scene, "pillar", &target, Primitive::Cylinder, {2.0f, 1.6f, 2.0f}, {0, 0.3f, 0},
             Paint("stone", palette::kStone));
    AddBlock(scene, "orb", &target, Primitive::Sphere, {1.1f, 1.1f, 1.1f}, {0, 1.6f, 0},
             Paint("orb", palette::kOrb, "unlit"));
    return target;
}

// Balls that keep their turn, as one piece of mesh each, which the window draws fastest; the clones
// share the tint's few materials.
GameObject& AddEnemyTemplate(Scene& scene, const std::shared_ptr<Stats>& stats) {
    GameObject& enemy = scene.CreateTemplate("enemy");
    enemy.SetLayer(layer::kEnemies);
    enemy.AddComponent<engine::MeshFilter>().sharedMesh = {Primitive::Sphere,
                                                           Vector3::One() * enemy::kDiameter};
    auto tint = std::make_shared<const HealthTint>();
    enemy.AddComponent<engine::MeshRenderer>().sharedMaterial = tint->For(1.0f);
    auto& body = enemy.AddComponent<engine::Rigidbody3D>();
    body.SetConstraints(engine::kFreezeRotation);
    body.SetDrag(enemy::kDrag);
    enemy.AddComponent<engine::SphereCollider3D>().SetRadius(0.5f * enemy::kDiameter);
    auto& script = enemy.AddComponent<Enemy>();
    script.Stats = stats;
    script.Tint = std::move(tint);
    return enemy;
}

// Leaves the wave settings at their defaults: 100 enemies every 2.5 seconds, on rings 5, 10 and 15
// units from the target. Those on the first ring appear about where an enemy stops anyway, so they
// hardly walk.
void AddSpawner(Scene& scene, GameObject& target, GameObject& enemy) {
    auto& spawner = scene.CreateObject("spawner").AddComponent<EnemySpawner>();
    spawner.EnemyTarget = target;
    spawner.Enemy = enemy;
}

GameObject& AddPlayer(Scene& scene, GameObject& target, const std::shared_ptr<Stats>& stats) {
    GameObject& player = scene.CreateObject("player");
    player.SetPosition({0, 0, -20.0f});
    player.AddComponent<Player>();
    auto& bounds = player.AddComponent<KeepInArena>();
    bounds.halfSize = kArenaHalfSize - 2.0f;
    bounds.pillar = target;
    bounds.pillarRadius = 1.5f;
    AddBlock(scene, "body", &player, Primitive::Capsule, {0.9f, 1.5f, 0.9f}, {0, 0.75f, 0},
             Paint("tunic", palette::kTunic));
    AddBlock(scene, "head", &player, Primitive::Sphere, {0.6f, 0.6f, 0.6f}, {0, 1.75f, 0},
             Paint("skin", palette::kSkin));

    GameObject& pivot = scene.CreateObject("swordPivot", &player);
    pivot.SetLocalPosition(sword::kPivotOnCharacter);
    pivot.AddComponent<Whirl>().degreesPerSecond = sword::kDegreesPerSecond;
    GameObject& blade = AddBlock(scene, "sword", &pivot, Primitive::Box, sword::kBladeSize,
                                 sword::kBladeOnPivot, Paint("blade", palette::kBlade));
    AddBlock(scene, "guard", &blade, Primitive::Box, {0.14f, 0.16f, 0.6f}, {-1.05f, 0, 0},
             Paint("guard", palette::kGuard));
    AddBlock(scene, "grip", &blade, Primitive::Box, {0.4f, 0.1f, 0.1f}, {-1.3f, 0, 0},
             Paint("grip", palette::kGrip));
    blade.SetLayer(layer::kSword);
    auto& trigger = blade.AddComponent<engine::BoxCollider3D>();
    trigger.SetSize(sword::kTriggerSize);
    trigger.SetTrigger(true);
    auto& swordScript = blade.AddComponent<Sword>();
    swordScript.Stats = stats;
    swordScript.m_icon = {{engine::Shape2D::Triangle, palette::kCriticalSpark},
                          {engine::Shape2D::Circle, palette::kCriticalFlame}};
    return player;
}

void AddCamera(Scene& scene, GameObject& character) {
    GameObject& object = scene.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographic = false;
    camera.fieldOfView = 50.0f;
    camera.backgroundColor = palette::kSky;
    object.AddComponent<ArenaCamera>().character = character;
}

// The combo text comes first: enabled after the kill counter, it would drop the counter's handler.
void AddDisplays(Scene& scene, const std::shared_ptr<Stats>& stats) {
    scene.CreateObject("combo").AddComponent<Combo>().Stats = stats;

    engine::Canvas& canvas = engine::AddCanvas(scene, "hud");
    GameObject& hud = canvas.gameObject();
    using namespace counters;
    engine::Image& panel =
        engine::AddImage(scene, hud, "counterPanel",
                         {{1, 1},
                          {-kFromTheCorner - 0.5f * kPanelWidth, -20.0f - 0.5f * kPanelHeight},
                          {kPanelWidth, kPanelHeight}},
                         palette::kPanel);
    panel.blocksPointer = false;
    panel.cornerRadius = 18.0f;
    GameObject& kills = scene.CreateObject("kills", &hud);
    auto& killCounter = kills.AddComponent<KillCounter>();
    killCounter.Stats = stats;
    killCounter.Counter = AddCounterRow(scene, kills, "Kills", "killCounter", -70);
    GameObject& damage = scene.CreateObject("damage", &hud);
    auto& damageCounter = damage.AddComponent<Damage>();
    damageCounter.Stats = stats;
    damageCounter.Counter = AddCounterRow(scene, damage, "Damage", "damageCounter", -150);
}

void AddControls(Scene& scene, GameObject& character) {
    engine::Canvas& hintCanvas = engine::AddCanvas(scene, "hintCanvas");
    engine::Image& backing = engine::AddImage(scene, hintCanvas.gameObject(), "keysHint",
                                              {{0.5f, 0}, {0, 60}, {640, 64}}, palette::kHintBacking);
    backing.blocksPointer = false;
    backing.cornerRadius = 32.0f;

    engine::AddText(scene, backing.gameObject(), "keysHintText", "Walk with WASD or the arrow keys",
                    {{0.5f, 0.5f}, {}, {620, 60}}, 36.0f, palette::kHint);

    engine::Canvas& stickCanvas = engine::AddCanvas(scene, "stickCanvas", 5);
    engine::Button& pad = engine::AddButton(scene, stickCanvas.gameObject(), "stickPad", "",
                                            {{0, 0}, {300, 300}, {340, 340}}, {});
    pad.color = palette::kStickPad;
    pad.cornerRadius = 170.0f;
    pad.focusable = false;  // a touch control of play: the keys and the left stick walk
    engine::Image& knob = engine::AddImage(scene, pad.gameObject(), "stickKnob",
                                           {{0.5f, 0.5f}, {}, {150, 150}}, palette::kStickKnob);
    knob.cornerRadius = 75.0f;
    knob.blocksPointer = false;  // the pad takes the press wherever the knob is

    auto& stick = scene.CreateObject("stick").AddComponent<MoveStick>();
    stick.stickCanvas = stickCanvas.gameObject();
    stick.keysHint = backing.gameObject();
    stick.pad = pad;
    stick.knob = knob;
    if (auto* walker = character.GetComponent<Player>()) walker->stick = stick;
}

}  // namespace swordarena::parts
