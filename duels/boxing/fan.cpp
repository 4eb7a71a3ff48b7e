#include "duels/boxing/fan.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace duels::boxing {

void Fan::OnStart() { initialPos = gameObject().position().XY(); }

void Fan::OnFrame() {
    engine::GameObject& fan = gameObject();
    fan.Translate(engine::Vector3::Up() * (speed * time().deltaTime));
    engine::Vector3 at = fan.position();
    if (at.y > finalPos.y) {
        at.y = initialPos.y;
        fan.SetPosition(at);
    }
}

}  // namespace duels::boxing
