#include "cricket/ball_flight.h"

#include "cricket/ball_contact.h"
#include "cricket/batscript.h"
#include "cricket/boundaryyscript.h"
#include "cricket/wicketscript.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider3d.h"
#include "engine/physics/rigidbody3d.h"

namespace cricket {

void BallFlight::OnTriggerEnter3D(const engine::Collider3D& other) {
    if (!gameObject().CompareTag(kBallTag)) return;
    const engine::GameObject& object = other.gameObject();
    if (object.GetComponent<batscript>()) {
        camera->Follow(gameObject());
    } else if (object.GetComponent<boundaryyscript>()) {
        camera->HoldAt(gameObject().position());
    } else if (object.GetComponent<wicketscript>()) {
        StartRoutine(StopAtTheStumps());
    }
}

// After the step that met the wicket, so that every handler of that step still saw a live ball.
engine::Routine BallFlight::StopAtTheStumps() {
    co_await engine::NextPhysicsStep();
    gameObject().SetTag(kDeadBallTag);
    if (auto* body = GetComponent<engine::Rigidbody3D>()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
}

}  // namespace cricket
