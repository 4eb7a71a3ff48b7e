#pragma once

#include <vector>

#include "engine/components/ui.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace shell {

// Lays the launcher's tiles out in two columns for the screen in force: rows at a fixed pitch under
// the title on a wide screen, spread over the whole height under it on a tall one, so that a phone
// held upright shows a full grid. It lays them out again whenever the screen changes size.
class LauncherGrid : public engine::Component {
public:
    std::vector<engine::Ref<engine::Widget>> tiles;  // in reading order, left to right
    // The settings' buttons at the top right, from the right: in one row above the title on a tall
    // screen; on a wide one beside the title, the last under the others.
    std::vector<engine::Ref<engine::Widget>> settings;
    engine::Ref<engine::Canvas> canvas;  // the tiles' canvas

    void OnFrame() override;
    void Fit(int screenWidth, int screenHeight);

private:
    int fittedWidth_ = 0;
    int fittedHeight_ = 0;
};

}  // namespace shell
