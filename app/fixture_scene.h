#pragma once

#include "engine/components/ui.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class Scene;
class SceneRegistry;
}  // namespace engine

// A small scene that shows the engine at work: a counter on screen, a routine that logs once per
// second, a press that turns the counter yellow, and a control that resets it.
namespace fixture {

class Ticker : public engine::Component {
public:
    engine::Ref<engine::Text> counterText;
    int frames = 0;

    void OnStart() override;
    void OnFrame() override;
    void Reset();
    void Add(int amount);

private:
    engine::Routine LogEverySecond();
};

void BuildFixture(engine::Scene& scene);
void Register(engine::SceneRegistry& registry);

}  // namespace fixture
