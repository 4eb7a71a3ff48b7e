#pragma once

#include <vector>

#include "engine/components/renderers.h"
#include "engine/core/component.h"

namespace archer {

// The player's bow: press off the interface, drag and release to loose an arrow opposite to the
// drag, as fast as the drag is long up to a cap, from a limited stock. Arrows turn along their path,
// can hit only once clear of the archer, and vanish after a few seconds.
// On a pad the right stick pulls the bow as a drag from the archer would, a full pull giving the
// fastest arrow; letting the stick go looses the arrow.
class BowPlayer : public engine::Component {
public:
    engine::Ref<engine::GameObject> arrowPrefab;
    engine::Ref<engine::GameObject> bow;
    engine::Ref<engine::GameObject> player;
    float maxForce = 0.0f;
    float maxVelocity = 0.0f;
    int numberOfArrows = 0;
    int count = 0;
    bool isTouching = false;
    engine::Ref<engine::GameObject> arrow;
    engine::Ref<engine::LineRenderer> line;
    engine::Vector2 mousePosFinal;
    engine::Vector2 initialMousePos;
    engine::Vector2 direction;
    engine::Vector3 aim;
    std::vector<engine::Ref<engine::GameObject>> arrows;
    bool stickPulling = false;
    engine::Vector2 stickPull;  // the deepest pull of the stick's spring back

    void OnStart() override;
    void OnFrame() override;

private:
    void PlaceBowOnPlayer();
    void StartDragOnPress();
    void LooseArrowOnRelease();
    void PullWithTheStick();
    void Loose();
    void FollowDrag();
    void SteerNewestArrow();

    void LauchArrow(engine::GameObject& launched);
    void DestroyArrow();
    void DrawLine();
    void BowRotation();
    void ArrowRotationInTheAir(engine::GameObject& flying);
    void SetPlayerArrowColliderActive();

    bool PressIsOverInterface() const;
    bool PadPress() const;
    engine::Vector2 PointerWorldPosition() const;
};

}  // namespace archer
