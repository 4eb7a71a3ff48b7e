/*
 * Divides the radius by an aspect below 1: 7.5 at aspect 0.5 gives 15.
 */
#include "fighter/arena_camera.h"

#include <algorithm>

namespace fighter {

void ArenaCamera::Fit() { view->orthographicSize = viewRadius / std::min(view->Aspect(), 1.0f); }

}  // namespace fighter
