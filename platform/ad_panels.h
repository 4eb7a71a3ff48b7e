#pragma once

#include <functional>

#include "engine/components/ui.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "platform/ad_types.h"

namespace platform {

// What the placeholder panels do when the player operates them.
struct AdPanelActions {
    std::function<void()> clickMRec;
    std::function<void()> clickFullScreen;
    std::function<void()> closeFullScreen;
};

// The labelled panels that stand for the ads on screen, on one interface canvas drawn over every
// other. Each is hidden until its ad is shown. The labels name the format, never an ad unit.
struct AdPanels {
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> banner;
    engine::Ref<engine::Button> mrec;
    engine::Ref<engine::GameObject> fullScreen;  // the interstitial or rewarded video, with its "X"
    engine::Ref<engine::Text> fullScreenTitle;
    engine::Ref<engine::Button> closeButton;
};

inline constexpr int kAdCanvasSortingOrder = 1000;
inline constexpr engine::Vector2 kBannerSize{728.0f, 90.0f};
inline constexpr engine::Vector2 kMRecSize{300.0f, 250.0f};

AdPanels BuildAdPanels(engine::Scene& scene, engine::GameObject& parent, AdPanelActions actions);

// Puts a panel at one of the nine anchors, wholly inside the screen's edges.
void PlaceAt(engine::Widget& panel, AdPosition position);

}  // namespace platform
