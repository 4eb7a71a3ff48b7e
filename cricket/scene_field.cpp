/*
 * Builds the scenery, the ball and the camera out of plain blocks and colliders. The hit effects
 * and the ball are templates whose references are left in Shared; the pitch, the boundary and the
 * wicket take their effects from there, so AddHitEffects has to run before them. Solid colliders
 * stop or bounce the ball, while trigger colliders let it through and report it to the script on
 * the same object.
 */
#include <string>
#include <utility>

#include "cricket/ball_flight.h"
#include "cricket/boundaryyscript.h"
#include "cricket/pitch_script.h"
#include "cricket/scene_parts.h"
#include "cricket/wicketscript.h"
#include "engine/components/camera.h"
#include "engine/components/particle_system.h"
#include "engine/physics/rigidbody3d.h"

// The field and what stands on it: the ground, the pitch, the boundary and the wicket, with the
// ball, the hit effects and the camera.
namespace cricket::parts {

namespace {

// The effects share their particle size and lifetime and differ in colour, burst and speed, from
// 12 slow particles off the pitch to 40 fast ones at the boundary.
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

}  // namespace

// The size goes into the mesh and not into the object's scale, so children and colliders added to
// a block are still measured in plain metres. A block has no collider of its own: the ball passes
// through it unless the caller adds one.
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

void AddHitEffects(engine::Scene& scene, Shared& shared) {
    shared.batHitEffect = AddEffect(scene, "batHitEffect", palette::kGold, 30, 4.0f);
    shared.pitchHitEffect = AddEffect(scene, "pitchHitEffect", palette::kPitch, 12, 1.5f);
    shared.boundaryHitEffect = AddEffect(scene, "boundaryHitEffect", palette::kRope, 40, 5.0f);
    shared.wicketHitEffect = AddEffect(scene, "wicketHitEffect", palette::kStumps, 25, 3.0f);
}

void AddBallTemplate(engine::Scene& scene, Shared& shared) {
    engine::GameObject& delivery = scene.CreateTemplate("ball");
    delivery.SetTag("ball");
    // The mesh is sized by the diameter, 0.22 m, and the collider by the radius, 0.11 m; both come
    // from kRadius so that the ball looks as big as it bounces.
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
    // The camera starts in the pose that the animation starts from, so that it does not jump when
    // play begins.
    cameraObject.SetLocalPosition(overview.localPosition);
    cameraObject.SetLocalEulerAngles(overview.localEulerAngles);
    // The animator sits on the rig but moves the child camera; the manager sets "playGame" on it
    // to start the 1.5 s move.
    auto& animator = rig.AddComponent<engine::Animator>();
    animator.AddPoseAnimation({"playGame", cameraObject, overview, batting, 1.5f});
    return animator;
}

void AddGround(engine::Scene& scene) {
    // The slab is 1 m thick and centred half a metre down, which puts its top at y = 0, the height
    // the players stand at.
    engine::GameObject& field = AddBlock(
        scene, "Field", nullptr, engine::Primitive::Box, {layout::kGroundSide, 1.0f, layout::kGroundSide},
        {layout::kPitchCentre.x, -0.5f, layout::kPitchCentre.z}, palette::kGrass);
    auto& ground = AddBoxCollider(field, {layout::kGroundSide, 1.0f, layout::kGroundSide}, {}, false);
    ground.SetBounciness(delivery::kGroundBounciness);
    ground.SetFriction(delivery::kGroundFriction);
}

void AddPitch(engine::Scene& scene, const Shared& shared) {
    // The strip is 0.02 m thick, so lifting its centre by 0.01 m rests it on the ground.
    const Vector3 surface = layout::kPitchCentre + Vector3{0.0f, 0.5f * layout::kPitchSize.y, 0.0f};
    engine::GameObject& pitch = AddBlock(scene, "Pitch", nullptr, engine::Primitive::Box, layout::kPitchSize,
                                         surface, palette::kPitch);
    // The trigger stands on the centre of the strip and spans y = 0.01 to 0.16. It only notices
    // the ball; the bounce comes from the solid ground below.
    const Vector3 trigger{layout::kPitchSize.x, layout::kPitchTriggerHeight, layout::kPitchSize.z};
    AddBoxCollider(pitch, trigger, {0.0f, 0.5f * layout::kPitchTriggerHeight, 0.0f}, true);
    pitch.AddComponent<pitchScript>().ballhitEffect = shared.pitchHitEffect;
    // Creases lie 1.2 m in front of each player, at z = 1.2 and 16.8. As children of the pitch,
    // which is centred at z = 9, they get local offsets of -7.8 and 7.8. Their height leaves them
    // 4.5 mm proud of the strip, so that the two surfaces do not coincide.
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
    // The walls are placed around the middle of the pitch, not around the batsman: with r = 28 the
    // far one stands at z = 37 and the near one at z = -19.
    boundary.SetPosition(layout::kPitchCentre);
    for (const Wall& wall : walls) {
        // Each wall runs the full side of the square, 56 m, so that neighbours meet at the corners
        // and leave no gap.
        const float side = 2.0f * r;
        const Vector3 rope = wall.alongX ? Vector3{side, 0.12f, 0.12f} : Vector3{0.12f, 0.12f, side};
        engine::GameObject& object = AddBlock(scene, wall.name, &boundary, engine::Primitive::Box, rope,
                                              wall.offset + Vector3{0, 0.06f, 0}, palette::kRope);
        const Vector3 size = wall.alongX ? Vector3{side, layout::kBoundaryHeight, 1.0f}
                                         : Vector3{1.0f, layout::kBoundaryHeight, side};
        // The collider is raised by half its height, so it starts at the rope and reaches up 40 m
        // instead of being half buried.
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
        // The stump's origin is already its middle, so the collider needs no offset.
        AddBoxCollider(stump, {0.04f, kStumpHeight, 0.04f}, {}, false).SetBounciness(0.0f);
    }
    AddBlock(scene, "bails", &wicket, engine::Primitive::Box, {0.23f, 0.025f, 0.03f},
             {0.0f, kStumpHeight + 0.0125f, 0.0f}, palette::kStumps);
    // The trigger runs from the ground to 0.74 m, over stumps and bails. It reaches 0.05 m to the
    // front and back against the stumps' 0.02 m, so the ball enters it before a solid stump stops
    // it.
    AddBoxCollider(wicket, {0.26f, kStumpHeight + 0.03f, 0.1f}, {0.0f, 0.5f * (kStumpHeight + 0.03f), 0.0f},
                   true);
    auto& script = wicket.AddComponent<wicketscript>();
    script.TM = shared.TM;
    script.ballhitEffect = shared.wicketHitEffect;
}

}  // namespace cricket::parts
