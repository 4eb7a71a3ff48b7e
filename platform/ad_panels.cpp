#include "platform/ad_panels.h"

#include <utility>

#include "engine/components/ui_build.h"

namespace platform {

namespace {

constexpr engine::Color kLabelColor{0.45f, 0.45f, 0.48f, 1.0f};

void BuildBanner(engine::Scene& scene, engine::GameObject& canvas, AdPanels& panels) {
    engine::Image& banner =
        engine::AddImage(scene, canvas, "BannerAd", {{0.5f, 1.0f}, {}, kBannerSize}, engine::Color::Black());
    panels.banner = banner;
    panels.bannerLabel = engine::AddText(scene, banner.gameObject(), "BannerAdLabel", "Banner ad",
                                         {{0.5f, 0.5f}, {}, kBannerSize}, 40.0f, kLabelColor);
}

engine::Button& BuildMRec(engine::Scene& scene, engine::GameObject& canvas, std::function<void()> click) {
    engine::Button& mrec = engine::AddButton(scene, canvas, "MRecAd", "MREC ad",
                                             {{1.0f, 0.5f}, {}, kMRecSize}, std::move(click));
    mrec.color = {0.85f, 0.87f, 0.90f, 1.0f};
    mrec.cornerRadius = 0.0f;
    mrec.gameObject().children()[0]->GetComponent<engine::Text>()->color = kLabelColor;
    return mrec;
}

void BuildFullScreen(engine::Scene& scene, engine::GameObject& canvas, AdPanels& panels,
                     AdPanelActions& actions) {
    engine::GameObject& group = scene.CreateObject("FullScreenAd", &canvas);
    engine::Button& body =
        engine::AddButton(scene, group, "FullScreenAdBody", "", {{0.5f, 0.5f}, {}, {4000, 4000}},
                          std::move(actions.clickFullScreen));
    body.color = {0.07f, 0.08f, 0.10f, 1.0f};
    body.cornerRadius = 0.0f;
    panels.fullScreenTitle =
        engine::AddText(scene, group, "FullScreenAdTitle", "", {{0.5f, 0.5f}, {0, 60}, {1400, 120}}, 80.0f);
    engine::AddText(scene, group, "FullScreenAdHint", "Press X to close",
                    {{0.5f, 0.5f}, {0, -60}, {1400, 80}}, 40.0f, kLabelColor);
    panels.closeButton =
        engine::AddButton(scene, group, "CloseAdButton", "X", {{1.0f, 1.0f}, {-90, -90}, {120, 120}},
                          std::move(actions.closeFullScreen), 64.0f);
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
    constexpr Anchor kAnchors[] = {
        {0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 1.0f},  // top left, top centre, top right
        {0.5f, 0.5f}, {0.0f, 0.5f}, {1.0f, 0.5f},  // centred, centre left, centre right
        {0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f},  // bottom left, bottom centre, bottom right
    };
    const Anchor anchor = kAnchors[static_cast<int>(position)];
    panel.anchor = {anchor.x, anchor.y};
    // Offset the centre by half the size away from the edge, so the panel stays on screen.
    panel.position = {(0.5f - anchor.x) * panel.size.x, (0.5f - anchor.y) * panel.size.y};
}

engine::Vector2 BannerSizeFor(float referenceWidth) {
    const float between = referenceWidth - 2.0f * kCornerWidth;
    return between >= kBannerSize.x ? kBannerSize : kNarrowBannerSize;
}

}  // namespace platform
