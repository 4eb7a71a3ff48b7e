#include "linedefence/scene_parts.h"

#include <string>
#include <utility>

#include "engine/components/camera.h"
#include "engine/components/particle_system.h"
#include "engine/components/renderers.h"
#include "engine/components/sprite_build.h"
#include "engine/components/ui.h"
#include "engine/physics/colliders2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "linedefence/enemy_moviment.h"
#include "linedefence/field_view.h"
#include "linedefence/maker.h"
#include "linedefence/pad_cursor.h"

namespace linedefence::parts {

namespace {

using engine::AddSprite;
using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vector2;

namespace palette {
constexpr Color kBackground{0.07f, 0.08f, 0.14f, 1};
constexpr Color kField{0.11f, 0.13f, 0.22f, 1};
constexpr Color kGrid{0.15f, 0.18f, 0.30f, 1};
constexpr Color kWall{0.36f, 0.42f, 0.62f, 1};
constexpr Color kLine{0.55f, 0.95f, 1.0f, 1};
constexpr Color kEyeWhite{0.97f, 0.97f, 1.0f, 1};
constexpr Color kPupil{0.08f, 0.08f, 0.12f, 1};
}  // namespace palette

// Back to front.
namespace order {
constexpr int kField = -20;
constexpr int kGrid = -19;
constexpr int kWall = -10;
constexpr int kLine = 2;
constexpr int kEnemy = 5;
constexpr int kEye = 6;
constexpr int kPupil = 7;
constexpr int kPadCursor = 8;
}  // namespace order

// Enemies pass through one another: only the walls and the lines stop them.
constexpr int kEnemyLayer = 8;

// Above the field, room for the score, budget and time displays (reference pixels).
constexpr float kHudBand = 200.0f;
constexpr float kViewMargin = 0.1f;

// Walls throw enemies back at full speed and without friction; lines take all of an enemy's speed
// into them and, with friction, most of its speed along them: an enemy that runs into a line stops.
constexpr float kWallBounciness = 1.0f;
constexpr float kLineFriction = 1.0f;
constexpr float kEnemyFriction = 1.0f;
constexpr float kLineWidth = 0.14f;

void AddWall(Scene& scene, GameObject& field, std::string name, Vector2 centre, Vector2 size) {
    engine::SpriteRenderer& sprite = AddSprite(scene, field, std::move(name), engine::Shape2D::Rectangle,
                                               size, centre, palette::kWall, order::kWall);
    auto& collider = sprite.gameObject().AddComponent<engine::BoxCollider2D>();
    collider.SetSize(size);
    collider.SetBounciness(kWallBounciness);
    collider.SetFriction(0.0f);
}

void AddGrid(Scene& scene, GameObject& field) {
    constexpr float kPitch = 1.2f;
    constexpr float kThin = 0.03f;
    for (float x = -2.4f; x <= 2.41f; x += kPitch)
        AddSprite(scene, field, "gridColumn", engine::Shape2D::Rectangle, {kThin, kFieldSize.y}, {x, 0},
                  palette::kGrid, order::kGrid);
    for (float y = -4.2f; y <= 4.21f; y += kPitch)
        AddSprite(scene, field, "gridRow", engine::Shape2D::Rectangle, {kFieldSize.x, kThin}, {0, y},
                  palette::kGrid, order::kGrid);
}

engine::ParticleSystem& AddBurstTemplate(Scene& scene, const EnemyKind& kind) {
    GameObject& burst = scene.CreateTemplate(std::string(kind.name) + "Burst");
    auto& particles = burst.AddComponent<engine::ParticleSystem>();
    particles.playOnCreate = false;
    particles.gravity = false;
    particles.startColor = kind.moving;
    particles.startSize = 0.16f;
    particles.startSpeed = 3.5f;
    particles.lifetime = 0.45f;
    // An enemy's clone is paused before it ever plays, and playing a paused system resumes it
    // without a burst: the puff is a stream for as long as a particle lives.
    particles.burstCount = 0;
    particles.emissionRate = 110.0f;
    return particles;
}

void AddEyes(Scene& scene, GameObject& enemy, float radius) {
    const float eye = 0.36f * radius;
    for (const float side : {-1.0f, 1.0f}) {
        const Vector2 at{side * 0.38f * radius, 0.22f * radius};
        AddSprite(scene, enemy, "eye", engine::Shape2D::Circle, {2 * eye, 2 * eye}, at, palette::kEyeWhite,
                  order::kEye);
        AddSprite(scene, enemy, "pupil", engine::Shape2D::Circle, {eye, eye},
                  at + Vector2{0, -0.05f * radius}, palette::kPupil, order::kPupil);
    }
}

GameObject& AddEnemyTemplate(Scene& scene, const EnemyKind& kind, const EnemyTuning& tuning) {
    GameObject& enemy = scene.CreateTemplate(kind.name);
    enemy.SetLayer(kEnemyLayer);
    auto& sprite = enemy.AddComponent<engine::SpriteRenderer>();
    sprite.shape = engine::Shape2D::Circle;
    sprite.size = {2 * kind.radius, 2 * kind.radius};
    sprite.sortingOrder = order::kEnemy;
    AddEyes(scene, enemy, kind.radius);

    auto& body = enemy.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetMass(tuning.mass);
    body.SetFreezeRotation(true);  // a rolling enemy would keep going along a line
    body.SetVelocity(kind.startVelocity);
    auto& collider = enemy.AddComponent<engine::CircleCollider2D>();
    collider.SetRadius(kind.radius);
    collider.SetFriction(kEnemyFriction);
    collider.SetBounciness(0.0f);

    auto& moviment = enemy.AddComponent<EnemyMoviment>();
    moviment.enemyRigibody = body;
    moviment.enemySprite = sprite;
    moviment.colors = {kind.moving, kind.still};
    moviment.particle = AddBurstTemplate(scene, kind);
    moviment.enemyVelocity = tuning.enemyVelocity;
    moviment.timeToDestroy = tuning.timeToDestroy;
    return enemy;
}

}  // namespace

void AddCamera(Scene& scene) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.backgroundColor = palette::kBackground;
    auto& view = cameraObject.AddComponent<FieldView>();
    const Vector2 outer =
        kFieldSize + Vector2{2 * (kWallThickness + kViewMargin), 2 * (kWallThickness + kViewMargin)};
    view.size = outer;
    view.topBand = kHudBand;
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
}

void AddField(Scene& scene) {
    GameObject& field = scene.CreateObject("field");
    AddSprite(scene, field, "floor", engine::Shape2D::Rectangle, kFieldSize, {}, palette::kField,
              order::kField);
    AddGrid(scene, field);
    const float t = kWallThickness;
    const Vector2 half = kFieldSize / 2.0f;
    const float across = kFieldSize.x + 2 * t;
    AddWall(scene, field, "wallTop", {0, half.y + t / 2}, {across, t});
    AddWall(scene, field, "wallBottom", {0, -half.y - t / 2}, {across, t});
    AddWall(scene, field, "wallLeft", {-half.x - t / 2, 0}, {t, kFieldSize.y});
    AddWall(scene, field, "wallRight", {half.x + t / 2, 0}, {t, kFieldSize.y});
}

PadCursor& AddPadCursor(Scene& scene) {
    GameObject& cursor = scene.CreateObject("padCursor");
    auto& mark = cursor.AddComponent<engine::SpriteRenderer>();
    mark.shape = engine::Shape2D::Circle;
    mark.size = {3 * kLineWidth, 3 * kLineWidth};
    mark.color = palette::kLine;
    mark.sortingOrder = order::kPadCursor;
    auto& follower = cursor.AddComponent<PadCursor>();
    follower.mark = mark;
    return follower;
}

// At the origin, unturned and at unit scale, so that the world points given to the edge collider
// lie on the drawn stroke. Its collider has no points of its own: a line blocks from its second point.
GameObject& AddLineTemplate(Scene& scene) {
    GameObject& line = scene.CreateTemplate("line");
    auto& renderer = line.AddComponent<engine::LineRenderer>();
    renderer.startWidth = kLineWidth;
    renderer.endWidth = kLineWidth;
    renderer.startColor = palette::kLine;
    renderer.endColor = palette::kLine;
    renderer.sortingOrder = order::kLine;
    auto& collider = line.AddComponent<engine::EdgeCollider2D>();
    collider.SetPoints({});
    collider.SetFriction(kLineFriction);
    collider.SetBounciness(0.0f);
    auto& maker = line.AddComponent<Maker>();
    maker.lineRenderer = renderer;
    maker.edgeCol = collider;
    return line;
}

std::vector<engine::Ref<GameObject>> AddEnemyTemplates(Scene& scene, const std::vector<EnemyKind>& kinds,
                                                       const EnemyTuning& tuning) {
    scene.System<engine::Physics2D>().IgnoreLayerCollision(kEnemyLayer, kEnemyLayer, true);
    std::vector<engine::Ref<GameObject>> templates;
    for (const EnemyKind& kind : kinds) templates.emplace_back(AddEnemyTemplate(scene, kind, tuning));
    return templates;
}

}  // namespace linedefence::parts
