/*
 * Puts the two players together from blocks and gives each an Animator with one pose animation,
 * named after the flag that its script sets. The moving parts hang under empty pivots, so that
 * turning the hands or the shoulder carries the whole bat or arm. Only the bat gets a collider
 * here; the ball passes through the bodies.
 */
#include "cricket/batscript.h"
#include "cricket/scene_parts.h"

// The batsman with his bat, and the bowler with his arm and the ball's release point.
namespace cricket::parts {

namespace {

// `at` is the point between the feet, relative to the figure's object. The legs fill 0 to 0.8 m,
// the torso 0.8 to 1.4 m, and the head is centred at 1.55 m.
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
    // This has to match the first pose of "strike" in AddBatsman, or the bat would jump when a
    // swing begins.
    pivot.SetLocalEulerAngles({0.0f, swing::kRestYaw, swing::kTilt});
    engine::GameObject& bat = scene.CreateObject("bat", &pivot);
    const float bladeCentre = swing::kHandleLength + 0.5f * swing::kBladeLength;
    AddBlock(scene, "batHandle", &bat, engine::Primitive::Box, {swing::kHandleLength, 0.04f, 0.04f},
             {0.5f * swing::kHandleLength, 0, 0}, palette::kGrip);
    AddBlock(scene, "batBlade", &bat, engine::Primitive::Box, {swing::kBladeLength, 0.11f, 0.05f},
             {bladeCentre, 0, 0}, palette::kWillow);
    const float reach = swing::kHandleLength + swing::kBladeLength;
    // The bat reaches 0.25 + 0.85 = 1.1 m from the grip. Centring the 1.05 m trigger at 0.575 m
    // makes it end exactly at the tip and cover all but the first 0.05 m of the handle.
    AddBoxCollider(bat, swing::kTriggerSize, {reach - 0.5f * swing::kTriggerSize.x, 0, 0}, true);
    auto& script = bat.AddComponent<batscript>();
    script.ballhitEffect = shared.batHitEffect;
    script.TM = shared.TM;
    script.strikeForce = swing::kStrikeForce;
    return pivot;
}

}  // namespace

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
    // Both poses keep the hands in place and the tilt unchanged; only the yaw turns, by 180
    // degrees, which sweeps the blade across the ball's line.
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
    // The half turn makes local +z point at the batsman, so the release point, 0.5 m ahead of the
    // bowler, lies at z = 17.5.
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
    // A turn of 180 degrees would bring the hanging arm upright; the other 20 carry it past the
    // top.
    animator.AddPoseAnimation({"throw", arm, {kShoulder, {0, 0, 0}}, {kShoulder, {-200.0f, 0, 0}}, 0.25f});
    script.anim = animator;
    script.ball = shared.ball;
    script.Player = batsman;
    script.ballPos = releasePoint;
    script.TM = shared.TM;
    // GM is still unset here, because the manager is created later; BuildScene fills it in.
    return script;
}

}  // namespace cricket::parts
