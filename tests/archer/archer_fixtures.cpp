/*
 * Builds the objects of a small archer duel in a scene the test supplies, and wires the components
 * to each other. The two side builders make their own arrow templates and hand back plain pointers
 * to the parts a test works with. The enemy needs a target that already exists, such as the player
 * from AddPlayerSide, which also brings the camera; neither side adds a floor.
 */
#include "archer_fixtures.h"

#include "archer/death_effects.h"
#include "engine/components/renderers.h"
#include "engine/components/ui_build.h"

namespace archer_test {

GameObject& AddFloor(Scene& scene, float top) {
    GameObject& floor = scene.CreateObject("floor");
    // The box is 2 high and centred on the object, so its centre lies 1 below the wanted top: for
    // top 0 it sits at -1 and spans -2 to 0.
    floor.SetPosition({0, top - 1.0f, 0});
    floor.AddComponent<engine::BoxCollider2D>().SetSize({400.0f, 2.0f});
    return floor;
}

engine::Camera& AddCamera(Scene& scene, Vector2 at, float orthographicSize) {
    GameObject& object = scene.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.SetPosition({at.x, at.y, -10.0f});
    auto& camera = object.AddComponent<engine::Camera>();
    // This is half the height of the view: 5 shows 10 units from bottom to top.
    camera.orthographicSize = orthographicSize;
    return camera;
}

GameObject& AddArrowTemplate(Scene& scene, const std::string& tag, float gravityScale) {
    GameObject& arrow = scene.CreateTemplate(tag);
    arrow.SetTag(tag);
    auto& body = arrow.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(gravityScale);
    body.SetMass(0.2f);
    arrow.AddComponent<engine::BoxCollider2D>().SetSize({1.4f, 0.14f});
    return arrow;
}

engine::Rigidbody2D& AddCrate(Scene& scene, const std::string& name, const std::string& tag, Vector2 at) {
    GameObject& crate = scene.CreateObject(name);
    crate.SetTag(tag);
    crate.SetPosition({at.x, at.y, 0});
    crate.AddComponent<engine::BoxCollider2D>();
    return crate.AddComponent<engine::Rigidbody2D>();
}

PlayerSide AddPlayerSide(Scene& scene, int numberOfArrows, bool withEventSystem) {
    PlayerSide side;
    AddCamera(scene);
    if (withEventSystem) scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();

    auto& ui = scene.CreateObject("uiController").AddComponent<archer::UIController>();
    ui.inGameCanvas_PC = engine::AddCanvas(scene, "inGameCanvas_PC");
    ui.inGameCanvas_Mobile = engine::AddCanvas(scene, "inGameCanvas_Mobile");
    ui.gameOverCanvas = engine::AddCanvas(scene, "gameOverCanvas");
    // Both texts start with a filler, so an arrow count read from them later must have been
    // written during the test.
    ui.displayNumArrows_PC =
        engine::AddText(scene, ui.inGameCanvas_PC->gameObject(), "displayNumArrows_PC", "editor text", {});
    ui.displayNumArrows_Mobile = engine::AddText(scene, ui.inGameCanvas_Mobile->gameObject(),
                                                 "displayNumArrows_Mobile", "editor text", {});

    GameObject& player = scene.CreateObject("player");
    player.SetTag("Player");
    auto& health = player.AddComponent<archer::HealthSystem>();
    // Two head hits (2 * 50) or five body hits (5 * 20) add up to the full health.
    health.startHealth = 100;
    health.headDamage = 50;
    health.bodyDamage = 20;
    GameObject& ragdoll = scene.CreateObject("ragdoll");
    health.ragdoll = ragdoll;

    GameObject& bow = scene.CreateObject("bow");
    auto& shooter = bow.AddComponent<archer::BowPlayer>();
    shooter.bow = bow;
    shooter.player = player;
    // Without gravity the player's arrow keeps a straight path, while the enemy's template below
    // has the full scale of 1.
    shooter.arrowPrefab = AddArrowTemplate(scene, "playerArrow", 0.0f);
    // As a child of the bow, the line is found under the path "bow/line".
    shooter.line = scene.CreateObject("line", &bow).AddComponent<engine::LineRenderer>();
    shooter.maxForce = 2.0f;
    shooter.maxVelocity = 10.0f;
    shooter.numberOfArrows = numberOfArrows;

    // The scene owns these objects, so the pointers hold only as long as the scene keeps them.
    side.player = &player;
    side.ragdoll = &ragdoll;
    side.health = &health;
    side.bow = &shooter;
    side.ui = &ui;
    return side;
}

EnemySide AddEnemySide(Scene& scene, GameObject& target) {
    EnemySide side;
    GameObject& enemy = scene.CreateObject("enemy");
    enemy.SetTag("enemy");
    auto& health = enemy.AddComponent<archer::HealthSystem>();
    health.startHealth = 100;
    health.headDamage = 50;
    health.bodyDamage = 20;
    auto& controller = enemy.AddComponent<archer::EnemyController>();

    // The order in which the children are created is their order in the hierarchy, so a new child
    // belongs after these unless the tests' expectations change too.
    GameObject& bow = scene.CreateObject("bow", &enemy);
    auto& shooter = bow.AddComponent<archer::EnemyBow>();
    bow.AddComponent<engine::SpriteRenderer>().color = engine::Color::White();
    scene.CreateObject("tunic", &enemy).AddComponent<engine::SpriteRenderer>().color = {0.5f, 0.2f, 0.6f, 1};
    GameObject& bowArm = scene.CreateObject("bowArm", &enemy);
    // The arm hangs under bowArm rather than the enemy itself, so it moves along when bowArm
    // turns.
    GameObject& arm = scene.CreateObject("arm", &bowArm);
    GameObject& origin = scene.CreateObject("origin", &enemy);
    GameObject& ragdollArm = scene.CreateObject("ragdollArm", &enemy);
    ragdollArm.AddComponent<engine::SpriteRenderer>();
    ragdollArm.AddComponent<archer::RagdollArmsLogic>();
    controller.bowArm = bowArm;

    shooter.target = target;
    shooter.origin = origin;
    shooter.arm = arm;
    shooter.arrowPrefab = AddArrowTemplate(scene, "enemyArrow", 1.0f);
    shooter.maxDistance2Shoot = 1000.0f;
    shooter.time2Anothershoot = 1000.0f;

    side.enemy = &enemy;
    side.health = &health;
    side.bow = &shooter;
    return side;
}

}  // namespace archer_test
