/*
 * Colours a gunman's sprites once at start, so the lists must be filled before then. Each needs at
 * least one entry, since an index is drawn from it without a check.
 */
#include "duels/gangster/character_color.h"

#include "engine/core/random.h"

namespace duels::gangster {

// One draw per list, in this order.
void CharacterColor::OnStart() {
    hair->color = AnyOf(hairColors);
    const engine::Color skin = AnyOf(skinColors);
    head->color = skin;
    arm->color = skin;
    torso->color = AnyOf(torsoColors);
    leg->color = AnyOf(legColors);
    shoe->color = AnyOf(shoeColors);
}

engine::Color CharacterColor::AnyOf(const std::vector<engine::Color>& colors) {
    return colors[static_cast<std::size_t>(random().Range(0, static_cast<int>(colors.size())))];
}

}  // namespace duels::gangster
