/*
 * Builds small duel scenes from engine objects: a manager with its canvases, a floor, boxers,
 * gunmen and probes, and reads back what a scene shows. A builder creates the objects, wires the
 * references between them by hand and returns the component or struct that a test goes on with.
 * The manager has to exist before a boxer or gunman, since both take it by reference. Shared
 * helpers for points, sounds and bodies keep the two kinds of fighter alike in size and mass.
 */
#include "duels_fixtures.h"

#include "duels/gangster/bullet.h"
#include "duels/gangster/shoulder_joint.h"
#include "engine/components/audio_source.h"
#include "engine/components/particle_system.h"
#include "engine/components/ui_build.h"
#include "engine/physics/colliders2d.h"

namespace duels_test {

namespace {

// `at` is an offset from the parent, so the point moves and turns with it.
GameObject& AddPoint(Scene& scene, const std::string& name, GameObject& parent, Vector2 at) {
    GameObject& point = scene.CreateObject(name, &parent);
    point.SetLocalPosition({at.x, at.y, 0});
    return point;
}

engine::AudioSource& AddSound(Scene& scene, const std::string& name, GameObject& parent) {
    return scene.CreateObject(name, &parent).AddComponent<engine::AudioSource>();
}

// `at` is in world space here, unlike in AddPoint. The box is 2 high about its middle, so a
// fighter placed at y = 1 has its underside exactly on the top of AddFloor's floor.
engine::Rigidbody2D& AddBody(GameObject& object, Vector2 at, float gravityScale) {
    object.SetPosition({at.x, at.y, 0});
    auto& body = object.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(gravityScale);
    body.SetMass(2.0f);
    object.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 2.0f});
    return body;
}

}  // namespace

template <class Manager>
Manager& AddManager(Scene& scene, int maxScore) {
    auto& manager = scene.CreateObject("manager").AddComponent<Manager>();
    manager.maxScore = maxScore;
    GameObject& play = engine::AddCanvas(scene, "playCanvas").gameObject();
    GameObject& game = engine::AddCanvas(scene, "gameCanvas").gameObject();
    GameObject& end = engine::AddCanvas(scene, "endCanvas").gameObject();
    manager.playCanvas = play;
    manager.gameCanvas = game;
    manager.endCanvas = end;
    // Starting from a placeholder lets a test tell a score the manager wrote from one it never
    // touched.
    manager.scoreText1 = engine::AddText(scene, game, "scoreText1", "editor text", {});
    manager.scoreText2 = engine::AddText(scene, game, "scoreText2", "editor text", {});
    manager.winnerText = engine::AddText(scene, end, "winnerText", "", {});
    manager.finalScoreText = engine::AddText(scene, end, "finalScoreText", "", {});
    return manager;
}

// The template's body is in this source file, so other files can link only to the instantiations
// named here; a further manager type needs a line of its own.
template duels::boxing::BoxingManager& AddManager<duels::boxing::BoxingManager>(Scene&, int);
template duels::gangster::GManager& AddManager<duels::gangster::GManager>(Scene&, int);

GameObject& AddFloor(Scene& scene, const std::string& tag) {
    GameObject& floor = scene.CreateObject("floor");
    floor.SetTag(tag);
    // A height of 2 about y = -1 puts the top at 0, and the width of 200 runs from x = -100 to
    // 100.
    floor.SetPosition({0, -1.0f, 0});
    floor.AddComponent<engine::BoxCollider2D>().SetSize({200.0f, 2.0f});
    return floor;
}

duels::boxing::Player& AddBoxer(Scene& scene, duels::boxing::BoxingManager& manager,
                                const BoxerSetup& setup) {
    GameObject& boxer = scene.CreateObject(setup.name);
    boxer.SetTag("Body");
    auto& body = AddBody(boxer, setup.at, setup.gravityScale);
    // Facing 1 puts the glove at x = 0.8 and facing -1 at -0.8. With its radius of 0.3 it spans
    // 0.5 to 1.1, so it begins at the side of the body.
    GameObject& glove = AddPoint(scene, "glove", boxer, {0.8f * setup.facing, 0.3f});
    glove.SetTag("Glove");
    glove.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
    auto& player = boxer.AddComponent<duels::boxing::Player>();
    player.rg2d = body;
    player.manager = manager;
    player.playerIndex = setup.playerIndex;
    player.isAI = setup.isAI;
    player.jumpForce = 100.0f;
    player.maxInc = 30.0f;
    player.minInc = -30.0f;
    // The sign is opposite to the facing: -50 for a boxer facing right, 50 for one facing left.
    player.punchImpact = -50.0f * setup.facing;
    player.shoe = AddPoint(scene, "shoe", boxer, {0, -1});
    player.head = AddPoint(scene, "head", boxer, {0, 1});
    player.jumpSound = AddSound(scene, "jumpSound", boxer);
    player.hitSound = AddSound(scene, "hitSound", boxer);
    return player;
}

Gunman AddGunman(Scene& scene, duels::gangster::GManager& manager, const GunmanSetup& setup) {
    GameObject& gunman = scene.CreateObject(setup.name);
    auto& body = AddBody(gunman, setup.at, setup.gravityScale);
    auto& player = gunman.AddComponent<duels::gangster::GPlayer>();
    player.rg2d = body;
    player.manager = manager;
    player.playerIndex = setup.playerIndex;
    player.isAI = setup.isAI;
    player.jumpForce = 100.0f;
    player.armForce = 30.0f;
    player.maxInc = 30.0f;
    player.minInc = -30.0f;
    player.bulletImpact = 40.0f;
    player.shoe = AddPoint(scene, "shoe", gunman, {0, -1});
    player.head = AddPoint(scene, "head", gunman, {0, 1});
    // The blood is no child of the gunman, so it does not move along with him.
    auto& blood = scene.CreateObject("blood").AddComponent<engine::ParticleSystem>();
    blood.playOnCreate = false;
    player.blood = blood;

    // Shoulder and arm start at the same point, so the joint has no gap to close at first.
    GameObject& shoulder = AddPoint(scene, "shoulder", gunman, {0, 0.5f});
    GameObject& arm = AddPoint(scene, "arm", gunman, {0, 0.5f});
    auto& armBody = arm.AddComponent<engine::Rigidbody2D>();
    armBody.SetGravityScale(0.0f);
    auto& pivot = arm.AddComponent<engine::CircleCollider2D>();
    pivot.SetRadius(0.3f);
    // As a trigger the pivot can overlap the gunman's own box without the two being pushed apart.
    pivot.SetTrigger(true);
    auto& joint = arm.AddComponent<duels::gangster::ShoulderJoint>();
    joint.shoulder = shoulder;
    joint.body = body;
    joint.armBody = armBody;
    player.armRg = armBody;

    GameObject& gunObject = scene.CreateObject("gun", &arm);
    auto& gun = gunObject.AddComponent<duels::gangster::Gun>();
    gun.arm = arm;
    gun.hand = AddPoint(scene, "hand", arm, {1, 0});
    gun.bulletInitialPosition = AddPoint(scene, "muzzle", gunObject, {1.5f, 0});
    gun.manager = manager;
    gun.player = player;
    gun.shootForce = 0.5f;
    gun.shootSound = AddSound(scene, "shootSound", gunObject);
    // The bullets wait at (100, -100), (200, -100) and so on, away from the fighters and from one
    // another. Their order in the pool is the order of creation, which tests rely on when they
    // index it.
    for (int i = 1; i <= setup.bullets; ++i) {
        GameObject& bullet = scene.CreateObject(std::string(setup.name) + "Bullet" + std::to_string(i));
        bullet.SetTag("Bullet");
        bullet.SetPosition({100.0f * static_cast<float>(i), -100.0f, 0});
        bullet.AddComponent<engine::CircleCollider2D>().SetRadius(0.1f);
        bullet.GetComponent<engine::CircleCollider2D>()->SetTrigger(true);
        gun.projectiles.push_back(bullet.AddComponent<duels::gangster::Bullet>());
    }
    // Both pointers refer to components in the scene, so the result must not be used after the
    // scene is gone.
    return {&player, &gun};
}

engine::Rigidbody2D& AddProbe(Scene& scene, const std::string& tag, Vector2 at, Vector2 velocity,
                              bool trigger) {
    GameObject& probe = scene.CreateObject("probe");
    probe.SetTag(tag);
    probe.SetPosition({at.x, at.y, 0});
    auto& body = probe.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    auto& collider = probe.AddComponent<engine::CircleCollider2D>();
    collider.SetRadius(0.2f);
    collider.SetTrigger(trigger);
    body.SetVelocity(velocity);
    return body;
}

// A path that finds nothing gives false, the same answer as an object that is off or sits under
// one that is off.
bool Shown(Scene& scene, const std::string& path) {
    GameObject* object = scene.FindIncludingInactive(path);
    return object && object->ActiveInHierarchy();
}

// A missing text yields a string naming the path, so a failed comparison tells what was not found.
std::string TextOf(Scene& scene, const std::string& path) {
    auto* text = Find<engine::Text>(scene, path);
    return text ? text->text : "<missing " + path + ">";
}

}  // namespace duels_test
