#pragma once

#include <vector>

#include "engine/components/renderers.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace sniper {

// A target's figure. A hit on its head or body knocks it: its sprites turn grey and the points rise
// above it for a moment, on a plate of their own. It stands again when its course block is laid out
// anew.
class TargetFigure : public engine::Component {
public:
    engine::Ref<engine::WorldText> points;  // "+100", "+150": hidden until a hit
    engine::Ref<engine::SpriteRenderer>
        pointsPlate;  // the dark plate under them, fading with them; may be empty

    void OnCreate() override;

    void Knock(int value);
    void Stand();
    bool Knocked() const { return knocked; }

private:
    struct Part {
        engine::Ref<engine::SpriteRenderer> sprite;
        engine::Color color;
    };

    void CollectParts(const engine::GameObject& object);
    engine::Routine RisePoints(int generation);

    std::vector<Part> parts;
    engine::Vector3 pointsRest;
    float plateAlpha = 0.0f;
    bool knocked = false;
    int shownPoints = 0;
    int generation = 0;
};

// The head or the body of a target: the bullet passing through it knocks the figure.
class TargetPart : public engine::Component {
public:
    engine::Ref<TargetFigure> figure;
    int value = 0;  // the points the bullet scores here

    void OnTriggerEnter2D(const engine::Collider2D& other) override;
};

}  // namespace sniper
