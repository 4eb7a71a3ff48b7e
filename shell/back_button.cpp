/*
 * Puts a round button on a canvas of its own and a BackButton component on that canvas's object. A
 * press of the button and the Escape key both end in Leave, which loads the launcher scene by
 * name. AddBackButton returns the component, so a caller can clear escapeLeaves where a game needs
 * Escape itself.
 */
#include "shell/back_button.h"

#include <string_view>

#include "engine/components/ui_build.h"
#include "engine/core/engine.h"

namespace shell {

namespace {

// Reference pixels of the canvas's 1920 x 1080 reference screen.
constexpr float kDiameter = 84.0f;
constexpr float kMargin = 28.0f;
constexpr int kAboveEveryCanvas = 1000;
// A dark face in a white ring: one of the two stands out from any background.
constexpr engine::Color kFace{0.12f, 0.13f, 0.18f, 1.0f};
constexpr engine::Color kRing{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kRingWidth = 5.0f;
constexpr std::string_view kLauncher = "launcher";

}  // namespace

void BackButton::OnFrame() {
    if (escapeLeaves && input().KeyWentDown(engine::Key::Escape)) Leave();
}

void BackButton::Leave() { engine().LoadScene(kLauncher); }

BackButton& AddBackButton(engine::Scene& scene) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "backCanvas", kAboveEveryCanvas);
    BackButton& back = canvas.gameObject().AddComponent<BackButton>();
    // 28 + 84 / 2 = 70: ring and button share a centre 70 pixels in from both edges, with y
    // negative because the anchor is the top-left corner.
    const float centre = kMargin + kDiameter / 2.0f;
    engine::Image& ring = engine::AddImage(
        scene, canvas.gameObject(), "backRing",
        {{0.0f, 1.0f}, {centre, -centre}, {kDiameter + 2 * kRingWidth, kDiameter + 2 * kRingWidth}}, kRing);
    // 42 + 5 = 47, half of the ring's 94-pixel side, which rounds the square into a circle.
    ring.cornerRadius = kDiameter / 2.0f + kRingWidth;
    engine::Button& button = engine::AddButton(scene, canvas.gameObject(), "backButton", "\u2190",
                                               {{0.0f, 1.0f}, {centre, -centre}, {kDiameter, kDiameter}},
                                               engine::Bind(back, &BackButton::Leave), 52.0f);
    button.color = kFace;
    button.cornerRadius = kDiameter / 2.0f;
    button.keepsPointer = true;
    return back;
}

}  // namespace shell
