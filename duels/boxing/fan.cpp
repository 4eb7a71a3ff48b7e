#include "duels/boxing/fan.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace duels::boxing {

// In the stands' own space: they stand still where the hall puts them, so it is the world's but
// for where the stands are, and the crowd's hundreds of fans need no walk up the hierarchy.
void Fan::OnStart() { initialPos = gameObject().localPosition().XY(); }

void Fan::OnFrame() {
    engine::GameObject& fan = gameObject();
    engine::Vector3 at = fan.localPosition() + engine::Vector3::Up() * (speed * time().deltaTime);
    if (at.y > finalPos.y) at.y = initialPos.y;
    fan.SetLocalPosition(at);
}

}  // namespace duels::boxing
