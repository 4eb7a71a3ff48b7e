#pragma once

#include "common/vector2.h"

namespace duels {

// What a duel's scene leaves, in memory only, for the reload that follows a point: who won it and
// where, so that the reloaded scene shows the point. A duel's registration keeps one for every
// load of its scene; the reloaded manager takes it out.
struct LastPoint {
    int scorer = 0;       // 1 or 2; 0 when no point waits to be shown
    bool placed = false;  // whether `at` holds where it was won
    common::Vector2 at;
};

}  // namespace duels
