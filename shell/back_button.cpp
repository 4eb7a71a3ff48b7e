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
constexpr engine::Color kFace{0.12f, 0.13f, 0.18f, 0.78f};
constexpr std::string_view kLauncher = "launcher";

}  // namespace

void BackButton::Leave() { engine().LoadScene(kLauncher); }

void AddBackButton(engine::Scene& scene) {
    engine::Canvas& canvas = engine::AddCanvas(scene, "backCanvas", kAboveEveryCanvas);
    BackButton& back = canvas.gameObject().AddComponent<BackButton>();
    const float centre = kMargin + kDiameter / 2.0f;
    engine::Button& button = engine::AddButton(scene, canvas.gameObject(), "backButton", "\u2190",
                                               {{0.0f, 1.0f}, {centre, -centre}, {kDiameter, kDiameter}},
                                               engine::Bind(back, &BackButton::Leave), 52.0f);
    button.color = kFace;
    button.cornerRadius = kDiameter / 2.0f;
    button.keepsPointer = true;
}

}  // namespace shell
