#include "platform/ad_panels.h"

#include <cmath>
#include <utility>

#include "engine/components/ui_build.h"

namespace platform {

namespace {

// The placeholders' labels: dark on a light panel, light on a dark one.
constexpr engine::Color kDarkLabel{0.05f, 0.05f, 0.06f, 1.0f};
constexpr engine::Color kLightLabel{0.97f, 0.97f, 0.98f, 1.0f};
// The full-screen ad: a pale screen that holds back the game (pale, so that the pack's dark back
// button reads over it), the dark creative on it (a press there is a click on the ad) and the dark
// "X" that closes it.
constexpr engine::Color kFullScreenBackdrop{0.76f, 0.78f, 0.81f, 1.0f};
constexpr engine::Color kCreative{0.10f, 0.11f, 0.14f, 1.0f};
constexpr engine::Color kCloseButton{0.10f, 0.11f, 0.14f, 1.0f};
constexpr engine::Vector2 kCreativeSize{900.0f, 420.0f};

float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

void SetLabelColor(engine::Button& button, engine::Color color) {
    button.gameObject().children()[0]->GetComponent<engine::Text>()->color = color;
}

void BuildBanner(engine::Scene& scene, engine::GameObject& canvas, AdPanels& panels) {
    engine::Image& banner =
        engine::AddImage(scene, canvas, "BannerAd", {{0.5f, 1.0f}, {}, kBannerSize}, engine::Color::Black());
    panels.banner = banner;
    panels.bannerLabel = engine::AddText(scene, banner.gameObject(), "BannerAdLabel", "Banner ad",
                                         {{0.5f, 0.5f}, {}, kBannerSize}, 40.0f, LabelColorOn(banner.color));
}

engine::Button& BuildMRec(engine::Scene& scene, engine::GameObject& canvas, std::function<void()> click) {
    engine::Button& mrec = engine::AddButton(scene, canvas, "MRecAd", "MREC ad",
                                             {{1.0f, 0.5f}, {}, kMRecSize}, std::move(click));
    mrec.color = {0.85f, 0.87f, 0.90f, 1.0f};
    mrec.cornerRadius = 0.0f;
    SetLabelColor(mrec, LabelColorOn(mrec.color));
    return mrec;
}

void BuildFullScreen(engine::Scene& scene, engine::GameObject& canvas, AdPanels& panels,
                     AdPanelActions& actions) {
    engine::GameObject& group = scene.CreateObject("FullScreenAd", &canvas);
    engine::AddImage(scene, group, "FullScreenAdBackdrop", {{0.5f, 0.5f}, {}, {4000, 4000}},
                     kFullScreenBackdrop);
    engine::Button& creative =
        engine::AddButton(scene, group, "FullScreenAdBody", "", {{0.5f, 0.5f}, {}, kCreativeSize},
                          std::move(actions.clickFullScreen));
    creative.color = kCreative;
    creative.cornerRadius = 24.0f;
    panels.fullScreenTitle = engine::AddText(scene, group, "FullScreenAdTitle", "",
                                             {{0.5f, 0.5f}, {0, 60}, {860, 120}}, 72.0f, kLightLabel);
    engine::AddText(scene, group, "FullScreenAdHint", "Press X to close", {{0.5f, 0.5f}, {0, -60}, {860, 80}},
                    40.0f, kLightLabel);
    engine::Button& close =
        engine::AddButton(scene, group, "CloseAdButton", "X", {{1.0f, 1.0f}, {-90, -90}, {120, 120}},
                          std::move(actions.closeFullScreen), 64.0f);
    close.color = kCloseButton;
    close.focusFirst = true;  // the way out, not the larger creative
    SetLabelColor(close, kLightLabel);
    panels.closeButton = close;
    panels.fullScreen = group;
}

}  // namespace

AdPanels BuildAdPanels(engine::Scene& scene, engine::GameObject& parent, AdPanelActions actions) {
    AdPanels panels;
    engine::Canvas& canvas = scene.CreateObject("AdCanvas", &parent).AddComponent<engine::Canvas>();
    canvas.sortingOrder = kAdCanvasSortingOrder;
    panels.canvas = canvas;
    BuildBanner(scene, canvas.gameObject(), panels);
    panels.mrec = BuildMRec(scene, canvas.gameObject(), std::move(actions.clickMRec));
    BuildFullScreen(scene, canvas.gameObject(), panels, actions);
    panels.banner->gameObject().SetActive(false);
    panels.mrec->gameObject().SetActive(false);
    panels.fullScreen->SetActive(false);
    return panels;
}

void PlaceAt(engine::Widget& panel, AdPosition position) {
    struct Anchor {
        float x;
        float y;
    };
    // Indexed by the value of AdPosition, so the entries must keep the order of its enumerators. A
    // new position needs an entry at the matching place.
    constexpr Anchor kAnchors[] = {
        {0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 1.0f},  // top left, top centre, top right
        {0.5f, 0.5f}, {0.0f, 0.5f}, {1.0f, 0.5f},  // centred, centre left, centre right
        {0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f},  // bottom left, bottom centre, bottom right
    };
    const Anchor anchor = kAnchors[static_cast<int>(position)];
    // For a 728 by 90 banner at the top left, the anchor (0, 1) gives an offset of (364, -45). An
    // anchor of 0.5 gives no offset on that axis.
    panel.anchor = {anchor.x, anchor.y};
    // Offset the centre by half the size away from the edge, so the panel stays on screen.
    panel.position = {(0.5f - anchor.x) * panel.size.x, (0.5f - anchor.y) * panel.size.y};
}

// Light is what stands farther from black than from white, by relative luminance.
engine::Color LabelColorOn(engine::Color background) {
    const float luminance =
        0.2126f * Linear(background.r) + 0.7152f * Linear(background.g) + 0.0722f * Linear(background.b);
    constexpr float kEvenContrast = 0.179f;  // as far in contrast from black as from white
    return luminance > kEvenContrast ? kDarkLabel : kLightLabel;
}

engine::Vector2 BannerSizeFor(float referenceWidth) {
    const float between = referenceWidth - 2.0f * kCornerWidth;
    return between >= kBannerSize.x ? kBannerSize : kNarrowBannerSize;
}

}  // namespace platform
