#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/window/font_atlas.h"
#include "engine/window/render_target.h"
#include "engine/window/scene_drawer.h"
#include "engine/window/window.h"

// Makes SDL use its offscreen video driver (OpenGL through Mesa, no display) and its silent audio
// driver. Must run before SDL starts.
void UseOffscreenDevices();

using Rgb = std::array<int, 3>;

// An engine whose frames the window's drawer draws off screen, for tests that look at pixels.
class OffscreenWorld {
public:
    enum class Text { Without, With };

    OffscreenWorld(int width, int height, Text text = Text::Without);
    ~OffscreenWorld();

    engine::SceneRegistry registry;

    void AddScene(const std::string& name, std::function<void(engine::Scene&)> build);
    engine::Scene& Start(const std::string& name);
    void Frames(int count);

    engine::Engine& engine() { return *engine_; }
    engine::window::SceneDrawer& drawer() { return *drawer_; }
    engine::window::Window& window() { return *window_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The last frame's colour at a pixel, counted from the bottom-left corner.
    Rgb Pixel(int x, int y);
    // The pixel where a world point lands, through the main camera.
    Rgb PixelAtWorld(float x, float y, float z = 0.0f);

private:
    int width_;
    int height_;
    std::unique_ptr<engine::window::Window> window_;
    engine::window::FontAtlas atlas_;
    std::unique_ptr<engine::window::SceneDrawer> drawer_;
    std::unique_ptr<engine::window::RenderTarget> target_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::uint8_t> rgb_;
    bool fresh_ = false;
};

// Channel by channel within a tolerance, for colours that edge smoothing or lighting may shift.
bool Near(const Rgb& a, const Rgb& b, int tolerance = 6);
Rgb Bytes(const engine::Color& color);
