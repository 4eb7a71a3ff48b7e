/*
 * Boils the scene down to a snapshot that the rest of the bot can read without touching game
 * objects. Look fills a fresh Sight from the camera, the archer, the enemy, the goal and the arrow
 * counter, stores it in sight_, and rebuilds terrain_ beside it. Remember then pushes the
 * positions in sight_ onto the trails, so it records whatever the latest Look saw and has to
 * follow it.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "archer/bot.h"
#include "engine/components/camera.h"
#include "engine/components/renderers.h"
#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

// The bot's eyes: what it reads of the scene each frame, and what it keeps of the frames before.
namespace archer {

namespace {

using bot::Box;
using common::Vector2;
using engine::GameObject;

constexpr float kLegsStraight = 2.0f;  // degrees
constexpr float kViewMargin = 0.015f;  // of the screen's width, kept clear around the enemy
// Solid things in the way of arrows and feet, as drawn (the tower's posts and the trees are not).
constexpr const char* kTerrain[] = {"plateau", "watchtower/deck", "ledge",    "platform",
                                    "lowWall", "leftWall",        "rightWall"};

// The box that an object's shown sprites cover, its own and its descendants', turns ignored.
void Cover(const GameObject& object, std::optional<Box>& box) {
    // An inactive object ends the walk here, so nothing below it adds to the box.
    if (!object.ActiveInHierarchy()) return;
    const engine::SpriteRenderer* sprite = object.GetComponent<engine::SpriteRenderer>();
    if (sprite && sprite->enabled()) {
        const Vector2 at = object.position().XY();
        const Box own{at.x - sprite->size.x / 2.0f, at.x + sprite->size.x / 2.0f,
                      at.y - sprite->size.y / 2.0f, at.y + sprite->size.y / 2.0f};
        // The first shown sprite seeds the box. Starting from a zero box instead would stretch
        // every result to the world's origin.
        if (!box) {
            box = own;
        } else {
            box = Box{std::min(box->left, own.left), std::max(box->right, own.right),
                      std::min(box->bottom, own.bottom), std::max(box->top, own.top)};
        }
    }
    for (const GameObject* child : object.children()) Cover(*child, box);
}

// Empty both when the object is missing and when it shows no sprite, so callers need only one
// test.
std::optional<Box> Cover(const GameObject* object) {
    std::optional<Box> box;
    if (object) Cover(*object, box);
    return box;
}

// The archer tucks its legs in the air.
bool LegsStraight(const GameObject& archer) {
    const GameObject* leg = archer.FindChild("legFront");
    if (!leg) return true;
    // Folds the angle into -180 to 180, so a leg at 359 degrees reads as -1 and counts as
    // straight, where a plain comparison would call it bent.
    const float angle = std::remainder(leg->localEulerAngles().z, 360.0f);
    return std::abs(angle) < kLegsStraight;
}

// "Arrows: 12" on the shown canvas.
int ArrowsLeft(const engine::Scene& scene) {
    for (const char* path :
         {"inGameCanvas_PC/displayNumArrows_PC", "inGameCanvas_Mobile/displayNumArrows_Mobile"}) {
        const auto* text = dynamic_cast<const engine::Text*>(engine::ShownWidget(scene, path));
        if (!text) continue;
        // The first canvas that yields a text decides. In "Arrows: 12" the first digit is at index
        // 8 and atoi reads 12 from there; a text without digits counts as 0.
        const std::size_t digits = text->text.find_first_of("0123456789");
        return digits == std::string::npos ? 0 : std::atoi(text->text.c_str() + digits);
    }
    return 0;
}

}  // namespace

namespace bot {

bool OnScreen(const engine::Camera& camera, const engine::Input& input, Vector2 world) {
    const engine::Vector3 screen = camera.WorldToScreenPoint({world.x, world.y, 0.0f});
    // The margin comes from the width and is used on both axes: at 1000 pixels wide, 15 pixels are
    // kept clear on all four sides. A point exactly on the margin is out.
    const float margin = kViewMargin * static_cast<float>(input.ScreenWidth());
    return screen.x > margin && screen.x < static_cast<float>(input.ScreenWidth()) - margin &&
           screen.y > margin && screen.y < static_cast<float>(input.ScreenHeight()) - margin;
}

}  // namespace bot

void ArcherBot::Look(const engine::Scene& scene, const engine::Input& input) {
    Sight sight;
    sight.time = scene.engine().time().time;
    sight.stepped = scene.engine().time().fixedTime;
    sight.camera = engine::Camera::Main(scene);
    if (sight.camera) sight.cameraAt = sight.camera->gameObject().position().XY();
    if (const GameObject* archer = scene.Find("player")) {
        sight.archerUp = true;
        sight.archer = archer->position().XY();
        sight.feet = Cover(archer).value_or(Box{}).bottom;
        sight.grounded = LegsStraight(*archer);
    }
    const GameObject* enemy = scene.Find("enemy");
    const GameObject* head = scene.Find("enemy/head");
    // Enemy, head and bow must all be found; otherwise the enemy's position, box and view flag
    // keep their defaults.
    sight.enemyArmed = enemy && head && scene.Find("enemy/bow");
    if (sight.enemyArmed && sight.camera) {
        sight.enemyHead = head->position().XY();
        const Box body = Cover(enemy).value_or(Box{});
        sight.enemyBox = {{body.left, body.bottom}, {body.right, body.top}};
        // Two opposite corners stand for the whole box, which holds as long as the camera is not
        // turned.
        sight.enemyInView = bot::OnScreen(*sight.camera, input, sight.enemyBox.first) &&
                            bot::OnScreen(*sight.camera, input, sight.enemyBox.second);
    }
    sight.platform = Cover(scene.Find("platform"));
    sight.exit = Cover(scene.Find("levelExit"));
    sight.arrowsLeft = ArrowsLeft(scene);
    sight_ = sight;
    terrain_.clear();
    for (const char* name : kTerrain) {
        // Pieces that show nothing are skipped, so an index in terrain_ does not match one in
        // kTerrain.
        if (const std::optional<Box> box = Cover(scene.Find(name))) terrain_.push_back(*box);
    }
}

void ArcherBot::Remember() {
    // Rotating through reverse iterators moves each entry one place back and brings the oldest to
    // the front, where it is overwritten: a, b, c becomes c, a, b and then new, a, b. Index 0 is
    // thus the latest frame.
    std::rotate(archerTrail_.rbegin(), archerTrail_.rbegin() + 1, archerTrail_.rend());
    archerTrail_[0] = sight_.archer;
    std::rotate(cameraTrail_.rbegin(), cameraTrail_.rbegin() + 1, cameraTrail_.rend());
    cameraTrail_[0] = sight_.cameraAt;
    ++framesSeen_;
}

}  // namespace archer
