#include "sniper/view_fit.h"

#include <algorithm>

namespace sniper {

void ViewFit::OnStart() { Fit(); }

// The screen may change size (a window resized, a phone turned), so the fit is renewed every frame.
void ViewFit::OnFrame() { Fit(); }

void ViewFit::Fit() {
    const float aspect = view->Aspect();
    view->orthographicSize = std::max(minHeight / 2.0f, minWidth / (2.0f * aspect));
    const float width = 2.0f * view->orthographicSize * aspect;
    follow->xoff = Ahead() - width / 2.0f;
}

float ViewFit::Ahead() const {
    const float width = 2.0f * view->orthographicSize * view->Aspect();
    return std::min(aheadShare * width, maxAhead);
}

}  // namespace sniper
