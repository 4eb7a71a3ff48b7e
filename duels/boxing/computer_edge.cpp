#include "duels/boxing/computer_edge.h"

#include "engine/core/game_object.h"

namespace duels::boxing {

// Only when the number of players changes: the start screen's controls change it.
void ComputerEdge::Apply() {
    const bool computer = boxer->HeldByComputer();
    if (applied_ && computer == computer_) return;
    applied_ = true;
    computer_ = computer;
    jab->SetActive(!computer);
    longJab->SetActive(computer);
    boxer->minInc = computer ? computerMinInc : minInc;
    boxer->maxInc = computer ? computerMaxInc : maxInc;
}

}  // namespace duels::boxing
