/*
 * Builds the objects of the fighter's scene piece by piece: camera, colour cycle, flash,
 * explosion, fighter, enemy template and spawner. The functions create objects, add components and
 * copy the tuning values into them. References handed back by one call feed the next, which fixes
 * the order: the camera before the colour cycle and the spawner, the fighter before the enemy
 * template, and the template before the spawner. The colours, drawing orders and sizes that the
 * pieces share are constants at the top.
 */
#include "fighter/scene_parts.h"

#include <cmath>
#include <string>

#include "engine/components/audio_source.h"
#include "engine/components/particle_system.h"
#include "engine/components/renderers.h"
#include "engine/components/sprite_build.h"
#include "engine/physics/colliders2d.h"
#include "engine/physics/rigidbody2d.h"
#include "fighter/arena_camera.h"
#include "fighter/color_manager.h"
#include "fighter/spawn_pace.h"
#include "fighter/spawn_ring.h"

namespace fighter::parts {

namespace {

using engine::AddObject;
using engine::AddSprite;
using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Shape2D;
using engine::Vector2;

namespace palette {
constexpr Color kSkin{0.96f, 0.78f, 0.62f};
constexpr Color kHair{0.22f, 0.13f, 0.08f};
constexpr Color kShirt{0.10f, 0.10f, 0.14f};
constexpr Color kGlove{0.90f, 0.12f, 0.16f};
constexpr Color kCuff{1.0f, 1.0f, 1.0f};
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.22f};
constexpr Color kHandPath{1.0f, 1.0f, 1.0f, 0.16f};
constexpr Color kEnemy{1.0f, 0.93f, 0.76f};
constexpr Color kTrail{1.0f, 1.0f, 1.0f, 0.55f};
constexpr Color kSpark{1.0f, 0.78f, 0.30f};
constexpr Color kFlashOff{1.0f, 1.0f, 1.0f, 0.0f};
}  // namespace palette

// Back to front. Trails and particles are drawn at order 0.
namespace order {
// Negative orders lie behind the trails and particles, positive ones in front. An enemy at 2
// therefore covers its own trails at 0 and passes under the fighter's sprites, which start at 5.
constexpr int kFlash = -20;
constexpr int kHandPath = -10;
constexpr int kShadow = -5;
constexpr int kEnemy = 2;
constexpr int kArms = 5;
constexpr int kTorso = 6;
constexpr int kCuff = 6;
constexpr int kGlove = 7;
constexpr int kHead = 7;
constexpr int kHair = 8;
}  // namespace order

// The order matters at the front: AddCamera takes the first entry as the starting background, and
// AddColorCycle hands over the whole list. The list must not be empty, since front() needs an
// entry.
const std::vector<Color> kPalette = {
    {0.13f, 0.27f, 0.55f},  // deep blue
    {0.36f, 0.18f, 0.52f},  // purple
    {0.04f, 0.42f, 0.45f},  // teal
    {0.60f, 0.14f, 0.24f},  // crimson
    {0.70f, 0.35f, 0.09f},  // burnt orange
    {0.12f, 0.43f, 0.24f},  // forest green
};

constexpr float kFlashSide = 200.0f;  // wider than any view
constexpr int kHandPathPoints = 64;
constexpr float kHandPathWidth = 0.06f;
constexpr float kTrailSeconds = 0.35f;
constexpr float kOtherTrailSeconds = 0.9f;

// A faint ring where the hands pass, so the player can judge where an enemy will meet them.
void AddHandPath(Scene& scene, GameObject& character, float radius) {
    auto& ring = scene.CreateObject("handPath", &character).AddComponent<engine::LineRenderer>();
    // One point more than there are segments: at i = 64 the angle is a full turn, so the last
    // point lands on the first and closes the ring.
    ring.SetPositionCount(kHandPathPoints + 1);
    for (int i = 0; i <= kHandPathPoints; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kHandPathPoints;
        ring.SetPosition(i, {radius * std::cos(angle), radius * std::sin(angle), 0.0f});
    }
    ring.startWidth = ring.endWidth = kHandPathWidth;
    ring.startColor = ring.endColor = palette::kHandPath;
    ring.sortingOrder = order::kHandPath;
}

// The sign of `x` picks the side, and its size is the hand's distance from the body's centre. The
// collider has the glove's radius, so what is drawn as the glove is what can be hit.
void AddHand(Scene& scene, GameObject& fighter, std::string name, float x, float radius) {
    GameObject& hand = AddObject(scene, std::move(name), &fighter, {x, 0.0f});
    hand.SetTag("hand");
    hand.AddComponent<engine::CircleCollider2D>().SetRadius(radius);
    const float diameter = 2.0f * radius;
    // The cuff is 12% wider than the glove and lies one order below it, so only its rim shows. The
    // offset of -0.06 times `x` moves it towards the body on either side: for `x` = 1.5 it is
    // -0.09, for `x` = -1.5 it is +0.09.
    AddSprite(scene, hand, "cuff", Shape2D::Circle, {diameter * 1.12f, diameter * 1.12f}, {-0.06f * x, 0},
              palette::kCuff, order::kCuff);
    AddSprite(scene, hand, "glove", Shape2D::Circle, {diameter, diameter}, {0, 0}, palette::kGlove,
              order::kGlove);
}

// Seen from above: the arms stretched out to both sides, the shoulders, the head with the hair at its
// back, and a boxing glove on each hand.
void AddFighterArt(Scene& scene, GameObject& fighter, const FighterTuning& tuning) {
    // The length is twice the hand distance, so the arms end at the hands' centres, under the
    // gloves: a distance of 1.5 gives a capsule 3.0 long.
    AddSprite(scene, fighter, "arms", Shape2D::Capsule, {2.0f * tuning.handDistance, 0.34f}, {0, 0},
              palette::kSkin, order::kArms);
    // Drawn 0.1 wider on each side than the body collider: a radius of 0.4 gives a torso 1.0 wide.
    AddSprite(scene, fighter, "torso", Shape2D::Capsule, {2.0f * tuning.bodyRadius + 0.2f, 0.72f}, {0, 0},
              palette::kShirt, order::kTorso);
    AddSprite(scene, fighter, "head", Shape2D::Circle, {0.62f, 0.62f}, {0, 0.04f}, palette::kSkin,
              order::kHead);
    // Drawn over the head and set further back. Along y the head spans -0.27 to 0.35 and the hair
    // -0.32 to 0.22, which leaves 0.13 of skin at the front and 0.05 of hair past the back.
    AddSprite(scene, fighter, "hair", Shape2D::Circle, {0.54f, 0.54f}, {0, -0.05f}, palette::kHair,
              order::kHair);
}

}  // namespace

const std::vector<Color>& Palette() { return kPalette; }

engine::Camera& AddCamera(Scene& scene, float viewRadius) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    // Stands back from the plane z = 0 that the scene is laid out on. The orthographic size is not
    // set here; ArenaCamera gets the camera and the radius instead.
    cameraObject.SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.backgroundColor = kPalette.front();
    auto& fit = cameraObject.AddComponent<ArenaCamera>();
    fit.view = camera;
    fit.viewRadius = viewRadius;
    return camera;
}

void AddColorCycle(Scene& scene, engine::Camera& camera, float secondsPerChange) {
    auto& cycle = scene.CreateObject("colorManager").AddComponent<ColorManager>();
    cycle.colors = kPalette;
    cycle.timeToChangeColor = secondsPerChange;
    cycle.cam = camera;
}

// A white sheet behind the whole arena, clear until a point makes it flash.
engine::SpriteRenderer& AddFlash(Scene& scene) {
    auto& flash = scene.CreateObject("effects").AddComponent<engine::SpriteRenderer>();
    flash.size = {kFlashSide, kFlashSide};
    // Alpha is 0, so the sheet is present but invisible until its colour is changed through the
    // returned renderer.
    flash.color = palette::kFlashOff;
    flash.sortingOrder = order::kFlash;
    return flash;
}

engine::ParticleSystem& AddExplosion(Scene& scene) {
    auto& burst = scene.CreateObject("explosion").AddComponent<engine::ParticleSystem>();
    burst.startColor = palette::kSpark;
    burst.startSize = 0.35f;
    burst.startSpeed = 9.0f;
    burst.lifetime = 0.9f;
    burst.burstCount = 80;
    burst.gravity = false;
    // Nothing bursts when the scene is built; the caller keeps the returned reference to play it
    // later.
    burst.playOnCreate = false;
    return burst;
}

// The root "character" holds the hand path, the shadow and the body side by side. The hands and
// the art hang under the body, so turning the body carries the gloves and their colliders along,
// while the path ring stays still.
Fighter& AddFighter(Scene& scene, const FighterTuning& tuning) {
    GameObject& character = scene.CreateObject("character");
    AddHandPath(scene, character, tuning.handDistance);
    GameObject& shadow = AddObject(scene, "shadow", &character, {0, 0});
    auto& shade = shadow.AddComponent<engine::SpriteRenderer>();
    shade.shape = Shape2D::RoundedRectangle;
    shade.size = {1.9f, 1.9f};
    shade.color = palette::kShadow;
    shade.sortingOrder = order::kShadow;

    GameObject& body = AddObject(scene, "fighter", &character, {0, 0});
    body.SetTag("Player");
    // Kinematic, so an enemy running into the fighter cannot push or spin it; it moves only as
    // code tells it to.
    body.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::BodyType2D::Kinematic);
    body.AddComponent<engine::CircleCollider2D>().SetRadius(tuning.bodyRadius);
    auto& tap = body.AddComponent<engine::AudioSource>();
    tap.clip = "tap";
    auto& fighter = body.AddComponent<Fighter>();
    fighter.rotSpeed = tuning.rotSpeed;
    // The shadow is the body's sibling and does not follow its turning, so the fighter needs its
    // own reference to it.
    fighter.shadow = shadow;
    fighter.tapSound = tap;
    AddHand(scene, body, "leftHand", -tuning.handDistance, tuning.handRadius);
    AddHand(scene, body, "rightHand", tuning.handDistance, tuning.handRadius);
    AddFighterArt(scene, body, tuning);
    return fighter;
}

// Inactive, out of the way: only its clones take part.
GameObject& AddEnemyTemplate(Scene& scene, const EnemyTuning& tuning, Fighter& target) {
    GameObject& enemy = AddObject(scene, "enemy", nullptr, {0.0f, 100.0f});
    enemy.SetTag("enemy");
    auto& body = enemy.AddComponent<engine::Rigidbody2D>();
    // With no gravity and no rotation, an enemy keeps to the velocity it is given, and a glancing
    // contact cannot set it spinning.
    body.SetGravityScale(0.0f);
    body.SetFreezeRotation(true);
    const float diameter = 2.0f * tuning.radius;
    auto& sprite = enemy.AddComponent<engine::SpriteRenderer>();
    sprite.shape = Shape2D::Circle;
    sprite.size = {diameter, diameter};
    sprite.color = palette::kEnemy;
    sprite.sortingOrder = order::kEnemy;
    enemy.AddComponent<engine::CircleCollider2D>().SetRadius(tuning.radius);

    auto& trail = AddObject(scene, "trail", &enemy, {0, 0}).AddComponent<engine::TrailRenderer>();
    trail.time = kTrailSeconds;
    trail.startWidth = diameter * 0.8f;
    trail.startColor = palette::kTrail;
    auto& otherTrail = AddObject(scene, "otherTrail", &enemy, {0, 0}).AddComponent<engine::TrailRenderer>();
    otherTrail.time = kOtherTrailSeconds;
    // The longer-lived trail is also twice as wide as the first at its start: a radius of 0.25
    // gives widths of 0.4 for the first and 0.8 for this one, narrowing to 0.2.
    otherTrail.startWidth = diameter * 1.6f;
    otherTrail.endWidth = diameter * 0.4f;

    auto& homing = enemy.AddComponent<Enemy>();
    homing.velocity = tuning.velocity;
    homing.fighter = target;
    homing.trail = trail;
    homing.otherTrail = otherTrail;
    // Switched off once its parts are linked. Spawner::ReleaseEnemy activates each clone itself,
    // so the template can stay inactive.
    enemy.SetActive(false);
    return enemy;
}

GameObject& AddSpawner(Scene& scene, engine::Camera& camera, GameObject& enemyTemplate,
                       const SpawnTuning& tuning) {
    GameObject& object = scene.CreateObject("spawner");
    auto& spawner = object.AddComponent<Spawner>();
    spawner.enemyPrefab = enemyTemplate;
    // Equal half-widths make the box square. The spawner normalises each draw, so the size of the
    // range does not change the release distance: a draw of (3, 4) becomes the direction (0.6,
    // 0.8).
    spawner.range = {tuning.range, tuning.range};
    spawner.spawnRate = tuning.firstSpawnRate;
    // Before the spawner's own frame, after the camera has fitted the view.
    auto& ring = camera.gameObject().AddComponent<SpawnRing>();
    ring.view = camera;
    ring.spawner = spawner;
    ring.margin = tuning.ringMargin;
    auto& pace = object.AddComponent<SpawnPace>();
    pace.spawner = spawner;
    // The template must carry an Enemy, as AddEnemyTemplate gives it. The pace writes to the
    // template alone, so a new velocity reaches later clones and not enemies already in flight.
    pace.enemyTemplate = enemyTemplate.GetComponent<Enemy>();
    pace.firstSpawnRate = tuning.firstSpawnRate;
    pace.lastSpawnRate = tuning.lastSpawnRate;
    pace.firstVelocity = tuning.firstVelocity;
    pace.lastVelocity = tuning.lastVelocity;
    pace.rampSeconds = tuning.rampSeconds;
    return object;
}

}  // namespace fighter::parts
