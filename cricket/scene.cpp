#include "cricket/scene.h"

#include <memory>
#include <string>
#include <utility>

#include "ads/ad_service.h"
#include "ads/maxads.h"
#include "cricket/ball_camera.h"
#include "cricket/ball_flight.h"
#include "cricket/batscript.h"
#include "cricket/bot.h"
#include "cricket/boundaryyscript.h"
#include "cricket/bowlerscript.h"
#include "cricket/game_manager.h"
#include "cricket/pitch_script.h"
#include "cricket/player_script.h"
#include "cricket/time_manager.h"
#include "cricket/wicketscript.h"
#include "engine/components/animator.h"
#include "engine/components/camera.h"
#include "engine/components/particle_system.h"
#include "engine/components/renderers.h"
#include "engine/components/ui_build.h"
#include "engine/core/scene.h"
#include "engine/core/scene_registry.h"
#include "engine/physics/colliders3d.h"
#include "engine/physics/rigidbody3d.h"
#include "platform/floating_text/floating_text_display.h"
#include "platform/operations.h"
#include "platform/rate_popup.h"

namespace cricket {

namespace {

using engine::Color;
using engine::Vector3;

// The pitch runs along +z, from the batsman at the origin to the bowler; the camera looks down it
// from behind the batsman, so +x is to the right of the screen.
namespace layout {
constexpr Vector3 kBatsman{0.0f, 0.0f, 0.0f};
constexpr Vector3 kBowler{0.0f, 0.0f, 18.0f};
// One unit below the bowler's raised hand, where the ball appears.
constexpr Vector3 kReleasePointOnBowler{0.0f, 1.2f, 0.5f};
constexpr Vector3 kWicket{0.0f, 0.0f, -1.0f};
constexpr Vector3 kPitchCentre{0.0f, 0.0f, 9.0f};
constexpr Vector3 kPitchSize{3.05f, 0.02f, 22.0f};
constexpr float kPitchTriggerHeight = 0.15f;  // only a ball that touches the ground meets it
constexpr float kBoundaryRadius = 28.0f;      // half the side of the square of boundary walls
constexpr float kBoundaryHeight = 40.0f;      // tall, so that a lofted ball crosses it too
constexpr float kGroundSide = 140.0f;
}  // namespace layout

// The ball is bowled full: thrown with the bowler's force 2 x 18 m = 36 it flies at 30 m/s and,
// untouched, drops just enough on its way to hit the middle of the stumps, 0.6 s of scaled time
// after the release, well within the bowler's 1 s wait. (A ball bouncing on the pitch would
// be at the mercy of the contact solver at the 0.001 s step period: slow bounces lose their
// restitution.)
namespace delivery {
constexpr float kRadius = 0.11f;
constexpr float kMass = 1.2f;
constexpr float kBounciness = 1.0f;
constexpr float kGroundBounciness = 0.7f;
constexpr float kGroundFriction = 0.4f;
}  // namespace delivery

// The batsman stands left of the ball's line and swings the bat across it, the blade sloping down
// from the hands: at rest the bat points back past the wicket, at the end of the swing towards the
// bowler, and in between its trigger sweeps the line of the ball from 1.8 m behind the batsman to
// 1.1 m in front of him. Where it meets the ball decides where the ball goes: early to the far or
// right-hand boundary, late behind square.
namespace swing {
constexpr Vector3 kPivotOnBatsman{-0.45f, 0.8f, 0.0f};  // the hands
constexpr float kTilt = -25.0f;
constexpr float kRestYaw = 90.0f;
constexpr float kSwungYaw = -90.0f;
constexpr float kSeconds = 0.15f;  // from rest to the end of the swing, scaled time
constexpr float kBladeLength = 0.85f;
constexpr float kHandleLength = 0.25f;
// More generous than the blade: a little above and below it and in front of and behind its face.
constexpr Vector3 kTriggerSize{1.05f, 0.4f, 0.3f};
// The strike pushes by the distance from the grip (the bat object's origin) to the ball, under
// 1.1 m, against the ball's own 36: with the default 3 it would not even stop the ball.
constexpr int kStrikeForce = 100;
}  // namespace swing

namespace palette {
constexpr Color kSky{0.52f, 0.74f, 0.93f, 1};
constexpr Color kGrass{0.24f, 0.58f, 0.25f, 1};
constexpr Color kPitch{0.72f, 0.58f, 0.38f, 1};
constexpr Color kCrease{0.95f, 0.95f, 0.95f, 1};
constexpr Color kRope{1.0f, 1.0f, 1.0f, 1};
constexpr Color kWhiteKit{0.94f, 0.94f, 0.90f, 1};
constexpr Color kBlueKit{0.16f, 0.32f, 0.72f, 1};
constexpr Color kSkin{0.87f, 0.68f, 0.52f, 1};
constexpr Color kWillow{0.93f, 0.82f, 0.56f, 1};
constexpr Color kGrip{0.15f, 0.15f, 0.18f, 1};
constexpr Color kStumps{0.96f, 0.90f, 0.72f, 1};
constexpr Color kBall{0.78f, 0.10f, 0.10f, 1};
constexpr Color kPanel{0.07f, 0.20f, 0.10f, 0.85f};
constexpr Color kGold{1.0f, 0.84f, 0.22f, 1};
constexpr Color kGreenButton{0.22f, 0.62f, 0.29f, 1};
}  // namespace palette

// The references every contact component and the bowler share.
struct Shared {
    engine::Ref<TimeManager> TM;
    engine::Ref<engine::GameObject> batHitEffect;
    engine::Ref<engine::GameObject> pitchHitEffect;
    engine::Ref<engine::GameObject> boundaryHitEffect;
    engine::Ref<engine::GameObject> wicketHitEffect;
    engine::Ref<engine::GameObject> ball;
};

engine::GameObject& AddBlock(engine::Scene& scene, std::string name, engine::GameObject* parent,
                             engine::Primitive primitive, Vector3 size, Vector3 localPosition, Color color) {
    engine::GameObject& block = scene.CreateObject(std::move(name), parent);
    block.SetLocalPosition(localPosition);
    block.AddComponent<engine::MeshFilter>().sharedMesh = {primitive, size};
    block.AddComponent<engine::MeshRenderer>().material().color = color;
    return block;
}

engine::BoxCollider3D& AddBoxCollider(engine::GameObject& object, Vector3 size, Vector3 center,
                                      bool trigger) {
    auto& collider = object.AddComponent<engine::BoxCollider3D>();
    collider.SetSize(size);
    collider.SetCenter(center);
    collider.SetTrigger(trigger);
    return collider;
}

engine::GameObject& AddEffect(engine::Scene& scene, std::string name, Color color, int burst, float speed) {
    engine::GameObject& effect = scene.CreateTemplate(std::move(name));
    auto& particles = effect.AddComponent<engine::ParticleSystem>();
    particles.startColor = color;
    particles.burstCount = burst;
    particles.startSpeed = speed;
    particles.startSize = 0.12f;
    particles.lifetime = 0.8f;
    return effect;
}

void AddHitEffects(engine::Scene& scene, Shared& shared) {
    shared.batHitEffect = AddEffect(scene, "batHitEffect", palette::kGold, 30, 4.0f);
    shared.pitchHitEffect = AddEffect(scene, "pitchHitEffect", palette::kPitch, 12, 1.5f);
    shared.boundaryHitEffect = AddEffect(scene, "boundaryHitEffect", palette::kRope, 40, 5.0f);
    shared.wicketHitEffect = AddEffect(scene, "wicketHitEffect", palette::kStumps, 25, 3.0f);
}

void AddBallTemplate(engine::Scene& scene, Shared& shared) {
    engine::GameObject& delivery = scene.CreateTemplate("ball");
    delivery.SetTag("ball");
    const float diameter = 2.0f * delivery::kRadius;
    delivery.AddComponent<engine::MeshFilter>().sharedMesh = {engine::Primitive::Sphere,
                                                              {diameter, diameter, diameter}};
    delivery.AddComponent<engine::MeshRenderer>().material().color = palette::kBall;
    delivery.AddComponent<engine::Rigidbody3D>().SetMass(delivery::kMass);
    auto& collider = delivery.AddComponent<engine::SphereCollider3D>();
    collider.SetRadius(delivery::kRadius);
    collider.SetBounciness(delivery::kBounciness);
    delivery.AddComponent<BallFlight>();
    shared.ball = delivery;
}

// The menu shows the ground from high up beside the batsman; play moves the camera behind him.
engine::Animator& AddCamera(engine::Scene& scene) {
    engine::GameObject& rig = scene.CreateObject("Anim");
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera", &rig);
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = false;
    camera.fieldOfView = 55.0f;
    camera.backgroundColor = palette::kSky;
    const engine::Animator::Pose overview{{14.0f, 12.0f, -10.0f}, {28.0f, -35.0f, 0.0f}};
    const engine::Animator::Pose batting{{0.0f, 2.1f, -5.5f}, {8.0f, 0.0f, 0.0f}};
    cameraObject.SetLocalPosition(overview.localPosition);
    cameraObject.SetLocalEulerAngles(overview.localEulerAngles);
    auto& animator = rig.AddComponent<engine::Animator>();
    animator.AddPoseAnimation({"playGame", cameraObject, overview, batting, 1.5f});
    return animator;
}

void AddGround(engine::Scene& scene) {
    engine::GameObject& field = AddBlock(
        scene, "Field", nullptr, engine::Primitive::Box, {layout::kGroundSide, 1.0f, layout::kGroundSide},
        {layout::kPitchCentre.x, -0.5f, layout::kPitchCentre.z}, palette::kGrass);
    auto& ground = AddBoxCollider(field, {layout::kGroundSide, 1.0f, layout::kGroundSide}, {}, false);
    ground.SetBounciness(delivery::kGroundBounciness);
    ground.SetFriction(delivery::kGroundFriction);
}

void AddPitch(engine::Scene& scene, const Shared& shared) {
    const Vector3 surface = layout::kPitchCentre + Vector3{0.0f, 0.5f * layout::kPitchSize.y, 0.0f};
    engine::GameObject& pitch = AddBlock(scene, "Pitch", nullptr, engine::Primitive::Box, layout::kPitchSize,
                                         surface, palette::kPitch);
    const Vector3 trigger{layout::kPitchSize.x, layout::kPitchTriggerHeight, layout::kPitchSize.z};
    AddBoxCollider(pitch, trigger, {0.0f, 0.5f * layout::kPitchTriggerHeight, 0.0f}, true);
    pitch.AddComponent<pitchScript>().ballhitEffect = shared.pitchHitEffect;
    for (const float creaseZ : {layout::kBatsman.z + 1.2f, layout::kBowler.z - 1.2f}) {
        AddBlock(scene, "crease", &pitch, engine::Primitive::Box, {layout::kPitchSize.x, 0.005f, 0.06f},
                 {0.0f, 0.012f, creaseZ - surface.z}, palette::kCrease);
    }
}

// Four tall trigger walls on a square around the field, each marked on the ground by a rope.
void AddBoundary(engine::Scene& scene, const Shared& shared) {
    struct Wall {
        const char* name;
        Vector3 offset;
        bool alongX;
    };
    const float r = layout::kBoundaryRadius;
    const Wall walls[] = {{"boundaryFar", {0, 0, r}, true},
                          {"boundaryNear", {0, 0, -r}, true},
                          {"boundaryRight", {r, 0, 0}, false},
                          {"boundaryLeft", {-r, 0, 0}, false}};
    engine::GameObject& boundary = scene.CreateObject("Boundary");
    boundary.SetPosition(layout::kPitchCentre);
    for (const Wall& wall : walls) {
        const float side = 2.0f * r;
        const Vector3 rope = wall.alongX ? Vector3{side, 0.12f, 0.12f} : Vector3{0.12f, 0.12f, side};
        engine::GameObject& object = AddBlock(scene, wall.name, &boundary, engine::Primitive::Box, rope,
                                              wall.offset + Vector3{0, 0.06f, 0}, palette::kRope);
        const Vector3 size = wall.alongX ? Vector3{side, layout::kBoundaryHeight, 1.0f}
                                         : Vector3{1.0f, layout::kBoundaryHeight, side};
        AddBoxCollider(object, size, {0.0f, 0.5f * layout::kBoundaryHeight, 0.0f}, true);
        auto& script = object.AddComponent<boundaryyscript>();
        script.TM = shared.TM;
        script.ballhitEffect = shared.boundaryHitEffect;
    }
}

// The stumps are solid, so that a ball that hits them drops there instead of running on; the
// trigger around them is the wicket's.
void AddWicket(engine::Scene& scene, const Shared& shared) {
    constexpr float kStumpHeight = 0.71f;
    engine::GameObject& wicket = scene.CreateObject("Wicket");
    wicket.SetPosition(layout::kWicket);
    for (const float x : {-0.09f, 0.0f, 0.09f}) {
        engine::GameObject& stump =
            AddBlock(scene, "stump", &wicket, engine::Primitive::Cylinder, {0.04f, kStumpHeight, 0.04f},
                     {x, 0.5f * kStumpHeight, 0.0f}, palette::kStumps);
        AddBoxCollider(stump, {0.04f, kStumpHeight, 0.04f}, {}, false).SetBounciness(0.0f);
    }
    AddBlock(scene, "bails", &wicket, engine::Primitive::Box, {0.23f, 0.025f, 0.03f},
             {0.0f, kStumpHeight + 0.0125f, 0.0f}, palette::kStumps);
    AddBoxCollider(wicket, {0.26f, kStumpHeight + 0.03f, 0.1f}, {0.0f, 0.5f * (kStumpHeight + 0.03f), 0.0f},
                   true);
    auto& script = wicket.AddComponent<wicketscript>();
    script.TM = shared.TM;
    script.ballhitEffect = shared.wicketHitEffect;
}

void AddFigure(engine::Scene& scene, engine::GameObject& figure, Vector3 at, Color shirt) {
    AddBlock(scene, "legs", &figure, engine::Primitive::Box, {0.34f, 0.8f, 0.22f}, at + Vector3{0, 0.4f, 0},
             palette::kWhiteKit);
    AddBlock(scene, "torso", &figure, engine::Primitive::Box, {0.44f, 0.6f, 0.26f}, at + Vector3{0, 1.1f, 0},
             shirt);
    AddBlock(scene, "head", &figure, engine::Primitive::Sphere, {0.26f, 0.26f, 0.26f},
             at + Vector3{0, 1.55f, 0}, palette::kSkin);
}

// The bat hangs off the pivot held in the hands; the bat object's origin is the grip.
engine::GameObject& AddBat(engine::Scene& scene, engine::GameObject& batsman, const Shared& shared) {
    engine::GameObject& pivot = scene.CreateObject("batPivot", &batsman);
    pivot.SetLocalPosition(swing::kPivotOnBatsman);
    pivot.SetLocalEulerAngles({0.0f, swing::kRestYaw, swing::kTilt});
    engine::GameObject& bat = scene.CreateObject("bat", &pivot);
    const float bladeCentre = swing::kHandleLength + 0.5f * swing::kBladeLength;
    AddBlock(scene, "batHandle", &bat, engine::Primitive::Box, {swing::kHandleLength, 0.04f, 0.04f},
             {0.5f * swing::kHandleLength, 0, 0}, palette::kGrip);
    AddBlock(scene, "batBlade", &bat, engine::Primitive::Box, {swing::kBladeLength, 0.11f, 0.05f},
             {bladeCentre, 0, 0}, palette::kWillow);
    const float reach = swing::kHandleLength + swing::kBladeLength;
    AddBoxCollider(bat, swing::kTriggerSize, {reach - 0.5f * swing::kTriggerSize.x, 0, 0}, true);
    auto& script = bat.AddComponent<batscript>();
    script.ballhitEffect = shared.batHitEffect;
    script.TM = shared.TM;
    script.strikeForce = swing::kStrikeForce;
    return pivot;
}

playerScript& AddBatsman(engine::Scene& scene, const Shared& shared) {
    engine::GameObject& batsman = scene.CreateObject("Player");
    batsman.SetPosition(layout::kBatsman);
    AddFigure(scene, batsman, {swing::kPivotOnBatsman.x - 0.15f, 0, -0.1f}, palette::kWhiteKit);
    AddBlock(scene, "helmet", &batsman, engine::Primitive::Sphere, {0.3f, 0.3f, 0.3f},
             {swing::kPivotOnBatsman.x - 0.15f, 1.6f, -0.1f}, palette::kBlueKit);
    engine::GameObject& pivot = AddBat(scene, batsman, shared);
    auto& player = batsman.AddComponent<playerScript>();
    auto& animator = batsman.AddComponent<engine::Animator>();
    const Vector3 hands = swing::kPivotOnBatsman;
    animator.AddPoseAnimation({"strike",
                               pivot,
                               {hands, {0.0f, swing::kRestYaw, swing::kTilt}},
                               {hands, {0.0f, swing::kSwungYaw, swing::kTilt}},
                               swing::kSeconds});
    player.anim = animator;
    return player;
}

// The bowler faces the batsman; "throw" swings the bowling arm from his side back over the top.
bowlerscript& AddBowler(engine::Scene& scene, const Shared& shared, engine::GameObject& batsman) {
    engine::GameObject& bowler = scene.CreateObject("Bowler");
    bowler.SetPosition(layout::kBowler);
    bowler.SetEulerAngles({0.0f, 180.0f, 0.0f});
    AddFigure(scene, bowler, {}, palette::kBlueKit);
    constexpr Vector3 kShoulder{0.3f, 1.35f, 0.0f};
    engine::GameObject& arm = scene.CreateObject("bowlerArm", &bowler);
    arm.SetLocalPosition(kShoulder);
    AddBlock(scene, "armBlock", &arm, engine::Primitive::Box, {0.12f, 0.65f, 0.12f}, {0, -0.32f, 0},
             palette::kBlueKit);
    engine::GameObject& releasePoint = scene.CreateObject("ballPos", &bowler);
    releasePoint.SetLocalPosition(layout::kReleasePointOnBowler);
    auto& script = bowler.AddComponent<bowlerscript>();
    auto& animator = bowler.AddComponent<engine::Animator>();
    animator.AddPoseAnimation({"throw", arm, {kShoulder, {0, 0, 0}}, {kShoulder, {-200.0f, 0, 0}}, 0.25f});
    script.anim = animator;
    script.ball = shared.ball;
    script.Player = batsman;
    script.ballPos = releasePoint;
    script.TM = shared.TM;
    return script;
}

engine::Canvas& AddPanelCanvas(engine::Scene& scene, std::string name, const std::string& title,
                               const std::string& subtitle) {
    engine::Canvas& canvas = engine::AddCanvas(scene, std::move(name), 10);
    engine::GameObject& panel = canvas.gameObject();
    // Narrower than the narrowest phone held upright.
    engine::AddImage(scene, panel, "panel", {{0.5f, 0.5f}, {0, 40}, {940, 560}}, palette::kPanel)
        .cornerRadius = 32.0f;
    engine::Text& heading = engine::AddText(scene, panel, "title", title,
                                            {{0.5f, 0.5f}, {0, 210}, {900, 150}}, 120.0f, palette::kGold);
    heading.bold = true;
    engine::AddText(scene, panel, "subtitle", subtitle, {{0.5f, 0.5f}, {0, 90}, {900, 70}}, 44.0f);
    return canvas;
}

engine::GameObject& AddMenu(engine::Scene& scene, gameManager& manager) {
    engine::Canvas& menu = AddPanelCanvas(scene, "gameMenu", "Cricket", "Six balls. Tap to swing the bat!");
    engine::AddButton(scene, menu.gameObject(), "playButton", "Play", {{0.5f, 0.5f}, {0, -90}, {480, 130}},
                      engine::Bind(manager, &gameManager::PlayGame), 64.0f)
        .color = palette::kGreenButton;
    return menu.gameObject();
}

// Restart, and a rewarded video for the player who wants to watch one.
engine::GameObject& AddGameOverPanel(engine::Scene& scene, gameManager& manager, ads::maxads& adService) {
    engine::Canvas& over = AddPanelCanvas(scene, "gameOver", "Innings over", "That was six balls.");
    engine::AddButton(scene, over.gameObject(), "restartButton", "Restart",
                      {{0.5f, 0.5f}, {-220, -90}, {400, 130}},
                      engine::Bind(manager, &gameManager::restartGame), 64.0f);
    engine::AddButton(scene, over.gameObject(), "videoButton", "Watch a video",
                      {{0.5f, 0.5f}, {220, -90}, {400, 130}},
                      engine::Bind(adService, &ads::maxads::showVideoAd), 48.0f)
        .color = palette::kGreenButton;
    return over.gameObject();
}

void AddFloatingTexts(engine::Scene& scene) {
    auto& display = scene.CreateObject("FloatingTextDisplay").AddComponent<platform::FloatingTextDisplay>();
    display.styles = {platform::TextStyle{palette::kGold, 0.7f, 1.2f, 1.5f, true}};
}

}  // namespace

void BuildScene(engine::Scene& scene, const ads::AdSettings& adSettings) {
    Shared shared;
    shared.TM = scene.CreateObject("TM").AddComponent<TimeManager>();
    AddHitEffects(scene, shared);
    AddBallTemplate(scene, shared);

    engine::Animator& cameraAnimator = AddCamera(scene);
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    AddGround(scene);
    AddPitch(scene, shared);
    AddBoundary(scene, shared);
    AddWicket(scene, shared);
    playerScript& player = AddBatsman(scene, shared);
    bowlerscript& bowler = AddBowler(scene, shared, player.gameObject());

    auto& manager = scene.CreateObject("GM").AddComponent<gameManager>();
    manager.Anim = cameraAnimator;
    manager.Player = player;
    manager.Bowler = bowler;
    manager.gameMenu = AddMenu(scene, manager);
    manager.ADS = ads::AddAdService(scene, adSettings);
    manager.gameOver = AddGameOverPanel(scene, manager, *manager.ADS);
    bowler.GM = manager;

    auto& follow = scene.Find("Anim/Main Camera")->AddComponent<BallCamera>();
    follow.Bowler = bowler;
    shared.ball->GetComponent<BallFlight>()->camera = follow;

    AddFloatingTexts(scene);
    scene.CreateObject("RatePopup").AddComponent<platform::RatePopup>();
}

void Register(engine::SceneRegistry& registry, const ads::AdSettings& adSettings) {
    registry.Add("cricket", [adSettings](engine::Scene& scene) { BuildScene(scene, adSettings); },
                 {"launcher", "cricket"});
    registry.AddBot("cricket", [] { return std::make_unique<CricketBot>(); });
    registry.AddOperation("gameManager.PlayGame", &gameManager::PlayGame);
    registry.AddOperation("gameManager.restartGame", &gameManager::restartGame);
    ads::Register(registry);
    platform::Register(registry);
}

}  // namespace cricket
