#pragma once

#include <vector>

#include "engine/components/renderers.h"
#include "engine/core/component.h"

namespace duels::gangster {

// Dresses a gunman in colours drawn at random each time the scene loads; head and arm share one
// skin colour.
class CharacterColor : public engine::Component {
public:
    std::vector<engine::Color> hairColors;
    std::vector<engine::Color> skinColors;
    std::vector<engine::Color> torsoColors;
    std::vector<engine::Color> legColors;
    std::vector<engine::Color> shoeColors;
    engine::Ref<engine::SpriteRenderer> hair;
    engine::Ref<engine::SpriteRenderer> head;
    engine::Ref<engine::SpriteRenderer> torso;
    engine::Ref<engine::SpriteRenderer> arm;
    engine::Ref<engine::SpriteRenderer> leg;
    engine::Ref<engine::SpriteRenderer> shoe;

    void OnStart() override;

private:
    engine::Color AnyOf(const std::vector<engine::Color>& colors);
};

}  // namespace duels::gangster
