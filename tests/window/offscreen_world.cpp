/*
 * Runs an engine whose frames are drawn into an off-screen OpenGL target and reads them back as
 * pixels. The constructor opens the window, makes the drawer and target on its OpenGL and binds
 * the target. Start makes the engine, so it must come before Frames or a pixel read. Frames marks
 * the copied picture stale, and the next Pixel call copies the whole target once for all reads
 * until then.
 */
#include "tests/window/offscreen_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/components/camera.h"
#include "engine/window/pack_fonts.h"

namespace win = engine::window;

void UseOffscreenDevices() {
    // The final 1 replaces a value already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

OffscreenWorld::OffscreenWorld(int width, int height, Text text) : width_(width), height_(height) {
    UseOffscreenDevices();
    std::string error;
    window_ = win::Window::Open({"test", width, height, false, true}, error);
    if (!window_) throw std::runtime_error("no off-screen OpenGL: " + error);
    if (text == Text::With && !win::LoadPackFonts(atlas_, error)) {
        throw std::runtime_error(error);
    }
    drawer_ = std::make_unique<win::SceneDrawer>(window_->gl(), atlas_);
    if (!drawer_->ok()) throw std::runtime_error(drawer_->error());
    // No multisampling: pixel checks see exactly what the shaders produce.
    target_ = std::make_unique<win::RenderTarget>(window_->gl(), width, height, 0);
    target_->Bind();
}

OffscreenWorld::~OffscreenWorld() {
    // The engine holds a plain pointer to the drawer, so it goes first. Target and drawer use the
    // window's OpenGL, so they go before the window member.
    engine_.reset();
    target_.reset();
    drawer_.reset();
}

void OffscreenWorld::AddScene(const std::string& name, std::function<void(engine::Scene&)> build) {
    registry.Add(name, std::move(build));
}

engine::Scene& OffscreenWorld::Start(const std::string& name) {
    engine_ = std::make_unique<engine::Engine>(registry);
    engine_->input().SetScreenSize(width_, height_);
    engine_->SetDrawer(drawer_.get());
    engine_->LoadSceneNow(name);
    return *engine_->activeScene();
}

void OffscreenWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) engine_->RunFrame(1.0f / 60.0f);
    fresh_ = false;
}

Rgb OffscreenWorld::Pixel(int x, int y) {
    if (!fresh_) {
        target_->ReadRgb(rgb_);
        fresh_ = true;
    }
    // Rows are stored top first but y counts from the bottom: at height 480, y = 0 reads row 479.
    const auto row = static_cast<std::size_t>(height_ - 1 - y);
    const auto at = (row * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
    return {rgb_[at], rgb_[at + 1], rgb_[at + 2]};
}

Rgb OffscreenWorld::PixelAtWorld(float x, float y, float z) {
    const engine::Camera* camera = engine::Camera::Main(*engine_->activeScene());
    const engine::Vector3 screen = camera->WorldToScreenPoint({x, y, z});
    return Pixel(static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y)));
}

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    for (std::size_t i = 0; i < 3; ++i) {
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    }
    return true;
}

Rgb Bytes(const engine::Color& color) {
    // Clamps before scaling, so 1.2 gives 255; 0.5 gives 127.5, which rounds to 128.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(color.r), byte(color.g), byte(color.b)};
}
