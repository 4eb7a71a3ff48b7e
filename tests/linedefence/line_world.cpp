/*
 * Builds a small scene in code and plays it frame by frame for the tests. The constructor
 * registers Build as the maker of the "field" scene, connects the log, and loads the scene. Build
 * runs again on every later load, making fresh objects from the same setup_, while linesMade_, log
 * and loads carry on. Pointer methods turn world points into screen input and queue it, and Frames
 * then lets the game act on it.
 */
#include "line_world.h"

#include "engine/components/camera.h"
#include "engine/components/particle_system.h"
#include "engine/components/ui_build.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

namespace ld_test {

namespace {

// Shared by all enemy templates, so that Build can switch off collisions between enemies with one
// call.
constexpr int kEnemyLayer = 3;

// Counts the lines made from the template: each clone counts itself once.
class MadeCounter : public engine::Component {
public:
    // Null until the last line of Build sets it on the template, which must happen before the
    // first clone. Clones share the pointer and not a number, so they all add to one total.
    std::shared_ptr<int> made;
    void OnCreate() override { *made += 1; }
};

// The Maker is wired to the renderer and collider of its own object. The collider starts with
// kTemplatePoints, so a test can tell a collider that has not been updated yet from one that
// follows the drawing.
engine::GameObject& AddLineTemplate(engine::Scene& scene) {
    engine::GameObject& line = scene.CreateTemplate("line");
    auto& maker = line.AddComponent<linedefence::Maker>();
    maker.lineRenderer = line.AddComponent<engine::LineRenderer>();
    auto& collider = line.AddComponent<engine::EdgeCollider2D>();
    collider.SetPoints(kTemplatePoints);
    maker.edgeCol = collider;
    line.AddComponent<MadeCounter>();
    return line;
}

// Zero gravity and zero velocity keep an enemy where a test puts it. The burst is a separate
// template that does not play on creation. The index only makes the name differ, "enemy0" to
// "enemy3" in Build.
engine::GameObject& AddEnemyTemplate(engine::Scene& scene, int index, float timeToDestroy) {
    engine::GameObject& enemy = scene.CreateTemplate("enemy" + std::to_string(index));
    enemy.SetLayer(kEnemyLayer);
    auto& moviment = enemy.AddComponent<linedefence::EnemyMoviment>();
    moviment.enemySprite = enemy.AddComponent<engine::SpriteRenderer>();
    auto& body = enemy.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    enemy.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
    moviment.enemyRigibody = body;
    moviment.colors = {kMoving, kStill};
    engine::GameObject& burst = scene.CreateTemplate("burst");
    burst.AddComponent<engine::ParticleSystem>().playOnCreate = false;
    moviment.particle = burst.GetComponent<engine::ParticleSystem>();
    moviment.enemyVelocity = 0;
    moviment.timeToDestroy = timeToDestroy;
    return enemy;
}

}  // namespace

// The counter must exist before LoadSceneNow, because Build hands it to the line template. The
// lambdas capture this, so a World must stay at its address while its engine lives. engine_ is the
// last member and is destroyed first, while the log, registry and interface handler still exist.
World::World(Setup setup) : setup_(setup) {
    linesMade_ = std::make_shared<int>(0);
    registry_.Add("field", [this](engine::Scene& scene) { Build(scene); }, {"launcher", "field"});
    engine_ = std::make_unique<engine::Engine>(registry_);
    // Set before the load, so messages from the first build are kept too. Errors get the prefix
    // "error: "; other levels are stored unchanged.
    engine_->log().SetSink([this](engine::LogLevel level, std::string_view message) {
        log.push_back((level == engine::LogLevel::Error ? "error: " : "") + std::string(message));
    });
    engine_->SetInterfaceHandler(&interface_);
    engine_->input().SetScreenSize(1280, 720);
    engine_->LoadSceneNow("field");
    // Set after the first load, so loads stays empty until the game itself loads a scene.
    engine_->SetSceneLoadedObserver([this](engine::Scene& scene) { loads.push_back(scene.name()); });
}

void World::Build(engine::Scene& scene) {
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>().orthographicSize = 5.0f;
    scene.System<engine::Physics2D>().IgnoreLayerCollision(kEnemyLayer, kEnemyLayer, true);

    engine::Canvas& gameplay = engine::AddCanvas(scene, "gameplayCanvas");
    engine::Canvas& over = engine::AddCanvas(scene, "gameOverCanvas");
    engine::GameObject& panel =
        engine::AddImage(scene, over.gameObject(), "panel", {{0.5f, 0.5f}, {0, -300}, {400, 300}},
                         engine::Color::White())
            .gameObject();
    // No field set here refers to this object, so other code can reach it only through the scene;
    // keep its name and parent.
    scene.CreateObject("UICenter", &over.gameObject()).AddComponent<engine::Widget>().position = {0, 0};

    auto& creator = scene.CreateObject("Creator").AddComponent<linedefence::Creator>();
    engine::GameObject& line = AddLineTemplate(scene);
    creator.linePrefab = line;
    creator.maxPoints = setup_.maxPoints;
    creator.maxObjects = setup_.maxObjects;
    creator.timeToDestroy = setup_.lineLifetime;
    creator.destroyImediately = setup_.destroyImediately;
    creator.infiniteLine = setup_.infiniteLine;
    creator.showPoints = engine::AddText(scene, gameplay.gameObject(), "showPoints", "", {});
    creator.lineRewardText = engine::AddText(scene, gameplay.gameObject(), "lineRewardText", "", {});
    // Hidden after the reference is stored, so Shown gives false until the game activates it.
    creator.lineRewardText->gameObject().SetActive(false);

    auto& manager = scene.CreateObject("MGameManager").AddComponent<linedefence::MGameManager>();
    manager.numberOfInitialEnemys = setup_.numberOfInitialEnemys;
    manager.timeToInstantiateEachEnemy = setup_.timeToInstantiateEachEnemy;
    for (int index = 0; index < 4; ++index)
        manager.Prefabs.emplace_back(AddEnemyTemplate(scene, index, setup_.enemyTimeToDestroy));
    manager.gameplayCanvas = gameplay;
    manager.gameOverCanvas = over;
    manager.panel = panel;
    manager.gameOverText = engine::AddText(scene, panel, "gameOverText", "", {});
    manager.finalScore = engine::AddText(scene, panel, "finalScore", "", {});
    manager.showHighscore = engine::AddText(scene, panel, "showHighscore", "", {});
    // Starts as "0", unlike the other texts, which start empty.
    manager.showScore = engine::AddText(scene, gameplay.gameObject(), "showScore", "0", {});

    auto& timer = scene.CreateObject("TimeLimited").AddComponent<linedefence::TimeLimited>();
    timer.maxTime = setup_.maxTime;
    timer.timeReward = setup_.timeReward;
    timer.showTime = engine::AddText(scene, gameplay.gameObject(), "showTime", "", {});
    timer.rewardText = engine::AddText(scene, gameplay.gameObject(), "rewardText", "", {});
    timer.rewardText->gameObject().SetActive(false);
    // Every load hands over the same counter, so LinesMade keeps counting across a restart.
    line.GetComponent<MadeCounter>()->made = linesMade_;
}

// Time moves only here, by kStep a frame: 50 frames make one second of game time.
void World::Frames(int count) {
    for (int i = 0; i < count; ++i) engine_->RunFrame(kStep);
}

// The camera shows 10 world units over 720 pixels, 72 pixels a unit, so world (1, 0) lands on
// screen (712, 360).
Vector2 World::ScreenPoint(Vector2 world) {
    const engine::Vector3 screen =
        engine::Camera::Main(scene())->WorldToScreenPoint({world.x, world.y, 0.0f});
    return {screen.x, screen.y};
}

void World::Press(Vector2 at) { engine_->input().QueuePointerDown(ScreenPoint(at)); }
void World::Move(Vector2 to) { engine_->input().QueuePointerMove(ScreenPoint(to)); }
void World::Release(Vector2 at) { engine_->input().QueuePointerUp(ScreenPoint(at)); }

// Needs at least one point, since front() on an empty vector is undefined. Each move gets a frame
// of its own, so three points take four frames: the press, two moves, and a release at the last
// point.
void World::Stroke(const std::vector<Vector2>& points) {
    Press(points.front());
    Frames(1);
    for (std::size_t i = 1; i < points.size(); ++i) {
        Move(points[i]);
        Frames(1);
    }
    Release(points.back());
    Frames(1);
}

// The scene owns these components, so fetch the pointers again after frames that may destroy a
// line or reload the scene.
std::vector<linedefence::Maker*> World::Lines() { return scene().FindObjectsOfType<linedefence::Maker>(); }

// Drops z, so the result can be compared directly with ColliderPoints.
std::vector<Vector2> World::RendererPoints(const linedefence::Maker& line) {
    std::vector<Vector2> points;
    for (const engine::Vector3& p : line.lineRenderer->positions) points.push_back({p.x, p.y});
    return points;
}

// Returns a copy, which stays as it was while the line goes on growing.
std::vector<Vector2> World::ColliderPoints(const linedefence::Maker& line) { return line.edgeCol->points(); }

// Takes its template from the manager's list, so the active scene must have a manager. The clone's
// timeToDestroy comes from Setup's enemyTimeToDestroy.
engine::GameObject& World::AddEnemy(Vector2 at) {
    const engine::GameObject& original = *manager().Prefabs.front();
    return scene().Instantiate(original, {at.x, at.y, 0.0f}, engine::Quaternion::Identity());
}

}  // namespace ld_test
