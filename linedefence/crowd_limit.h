#pragma once

#include "engine/core/component.h"

namespace linedefence {

class MGameManager;

// Keeps the crowd behind the end screen small. Enemies go on arriving after the end, and with no
// lines to stop them hardly any is removed, so without a limit the field would fill without end
// and every step would cost more than the last. Once the game is over, an enemy arriving beyond
// `mostEnemies` makes the oldest one leave: no point, no reward, no burst.
class CrowdLimit : public engine::Component {
public:
    engine::Ref<MGameManager> manager;
    int mostEnemies = 0;  // enemies left wandering behind the end screen

    void OnStep() override;
};

}  // namespace linedefence
