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

// The labelled panels that stand for the ads on screen, on one interface canvas drawn over the
// game's. Each is hidden until its ad is shown. The labels name the format, never an ad unit.
struct AdPanels {
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> banner;
    engine::Ref<engine::Text> bannerLabel;
    engine::Ref<engine::Button> mrec;
    engine::Ref<engine::GameObject> fullScreen;  // the interstitial or rewarded video, with its "X"
    engine::Ref<engine::Text> fullScreenTitle;
    engine::Ref<engine::Button> closeButton;
};

// Over every canvas of a game, and under the pack's back button (drawn at 1000), which must stay
// in sight and work while an ad is on screen.
inline constexpr int kAdCanvasSortingOrder = 900;
// The wide banner where it fits between the screen's top corners, the narrower standard one where it
// does not: the corners hold the pack's own buttons.
inline constexpr engine::Vector2 kBannerSize{728.0f, 90.0f};
inline constexpr engine::Vector2 kNarrowBannerSize{468.0f, 60.0f};
inline constexpr float kCornerWidth = 240.0f;
inline constexpr engine::Vector2 kMRecSize{300.0f, 250.0f};

AdPanels BuildAdPanels(engine::Scene& scene, engine::GameObject& parent, AdPanelActions actions);

// Puts a panel at one of the nine anchors, wholly inside the screen's edges.
void PlaceAt(engine::Widget& panel, AdPosition position);

// The colour of a placeholder's label on a panel of that colour: dark on light, light on dark.
engine::Color LabelColorOn(engine::Color background);

// The banner's size for a screen this many reference pixels wide.
engine::Vector2 BannerSizeFor(float referenceWidth);

}  // namespace platform
