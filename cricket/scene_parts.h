#pragma once

#include <string>

#include "ads/maxads.h"
#include "cricket/bowlerscript.h"
#include "cricket/game_manager.h"
#include "cricket/player_script.h"
#include "cricket/time_manager.h"
#include "engine/components/animator.h"
#include "engine/components/renderers.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders3d.h"

// The pieces the cricket scene is built from: the field and the ball (scene_field.cpp), the
// batsman and the bowler (scene_players.cpp), and the panels over them (scene_panels.cpp). Lengths
// are metres.
namespace cricket::parts {

using engine::Color;
using engine::Vector3;

// The pitch runs along +z, from the batsman at the origin to the bowler; the camera looks down it
// from behind the batsman, so +x is to the right of the screen.
namespace layout {
inline constexpr Vector3 kBatsman{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 kBowler{0.0f, 0.0f, 18.0f};
// One unit below the bowler's raised hand, where the ball appears.
inline constexpr Vector3 kReleasePointOnBowler{0.0f, 1.2f, 0.5f};
inline constexpr Vector3 kWicket{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 kPitchCentre{0.0f, 0.0f, 9.0f};
inline constexpr Vector3 kPitchSize{3.05f, 0.02f, 22.0f};
inline constexpr float kPitchTriggerHeight = 0.15f;  // only a ball that touches the ground meets it
inline constexpr float kBoundaryRadius = 28.0f;      // half the side of the square of boundary walls
inline constexpr float kBoundaryHeight = 40.0f;      // tall, so that a lofted ball crosses it too
inline constexpr float kGroundSide = 140.0f;
}  // namespace layout

// The ball is bowled full: thrown with the bowler's force 2 x 18 m = 36 it flies at 30 m/s and,
// untouched, drops just enough on its way to hit the middle of the stumps, 0.6 s of scaled time
// after the release, well within the bowler's 1 s wait. (A ball bouncing on the pitch would
// be at the mercy of the contact solver at the 0.001 s step period: slow bounces lose their
// restitution.)
namespace delivery {
inline constexpr float kRadius = 0.11f;
inline constexpr float kMass = 1.2f;
inline constexpr float kBounciness = 1.0f;
inline constexpr float kGroundBounciness = 0.7f;
inline constexpr float kGroundFriction = 0.4f;
}  // namespace delivery

// The batsman stands left of the ball's line and swings the bat across it, the blade sloping down
// from the hands: at rest the bat points back past the wicket, at the end of the swing towards the
// bowler, and in between its trigger sweeps the line of the ball from 1.8 m behind the batsman to
// 1.1 m in front of him. Where it meets the ball decides where the ball goes: early to the far or
// right-hand boundary, late behind square.
namespace swing {
inline constexpr Vector3 kPivotOnBatsman{-0.45f, 0.8f, 0.0f};  // the hands
inline constexpr float kTilt = -25.0f;
inline constexpr float kRestYaw = 90.0f;
inline constexpr float kSwungYaw = -90.0f;
inline constexpr float kSeconds = 0.15f;  // from rest to the end of the swing, scaled time
inline constexpr float kBladeLength = 0.85f;
inline constexpr float kHandleLength = 0.25f;
// More generous than the blade: a little above and below it and in front of and behind its face.
inline constexpr Vector3 kTriggerSize{1.05f, 0.4f, 0.3f};
// The strike pushes by the distance from the grip (the bat object's origin) to the ball, under
// 1.1 m, against the ball's own 36: with the default 3 it would not even stop the ball.
inline constexpr int kStrikeForce = 100;
}  // namespace swing

namespace palette {
inline constexpr Color kSky{0.52f, 0.74f, 0.93f, 1};
inline constexpr Color kGrass{0.24f, 0.58f, 0.25f, 1};
inline constexpr Color kPitch{0.72f, 0.58f, 0.38f, 1};
inline constexpr Color kCrease{0.95f, 0.95f, 0.95f, 1};
inline constexpr Color kRope{1.0f, 1.0f, 1.0f, 1};
inline constexpr Color kWhiteKit{0.94f, 0.94f, 0.90f, 1};
inline constexpr Color kBlueKit{0.16f, 0.32f, 0.72f, 1};
inline constexpr Color kSkin{0.87f, 0.68f, 0.52f, 1};
inline constexpr Color kWillow{0.93f, 0.82f, 0.56f, 1};
inline constexpr Color kGrip{0.15f, 0.15f, 0.18f, 1};
inline constexpr Color kStumps{0.96f, 0.90f, 0.72f, 1};
inline constexpr Color kBall{0.78f, 0.10f, 0.10f, 1};
inline constexpr Color kPanel{0.07f, 0.20f, 0.10f, 0.85f};
inline constexpr Color kGold{1.0f, 0.84f, 0.22f, 1};
// Pale buttons with dark labels, which stand out from the dark panels.
inline constexpr Color kGreenButton{0.62f, 0.90f, 0.60f, 1};
inline constexpr Color kGoldButton{1.0f, 0.88f, 0.55f, 1};
inline constexpr Color kDarkLabel{0.06f, 0.13f, 0.07f, 1};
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

// A block of the given primitive and colour under `parent`, and a box collider on an object.
engine::GameObject& AddBlock(engine::Scene& scene, std::string name, engine::GameObject* parent,
                             engine::Primitive primitive, Vector3 size, Vector3 localPosition, Color color);
engine::BoxCollider3D& AddBoxCollider(engine::GameObject& object, Vector3 size, Vector3 center, bool trigger);

// The field, the ball and the camera.
void AddHitEffects(engine::Scene& scene, Shared& shared);
void AddBallTemplate(engine::Scene& scene, Shared& shared);
engine::Animator& AddCamera(engine::Scene& scene);
void AddGround(engine::Scene& scene);
void AddPitch(engine::Scene& scene, const Shared& shared);
void AddBoundary(engine::Scene& scene, const Shared& shared);
void AddWicket(engine::Scene& scene, const Shared& shared);

// The players.
playerScript& AddBatsman(engine::Scene& scene, const Shared& shared);
bowlerscript& AddBowler(engine::Scene& scene, const Shared& shared, engine::GameObject& batsman);

// The panels and the texts over the play.
engine::GameObject& AddMenu(engine::Scene& scene, gameManager& manager);
engine::GameObject& AddGameOverPanel(engine::Scene& scene, gameManager& manager, ads::maxads& adService);
void AddFloatingTexts(engine::Scene& scene);

}  // namespace cricket::parts
