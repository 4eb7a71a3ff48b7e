#pragma once

#include <memory>
#include <string>

#include "engine/window/gl.h"

struct SDL_Window;

namespace engine::window {

struct WindowSettings {
    std::string title = "Mini Games";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool hidden = false;  // for drawing off screen: the window is never shown
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The SDL window and its OpenGL context: 3.3 core where the system has it, else OpenGL ES 3.0.
class Window {
public:
    // Nullptr with a reason when no window or context can be made (no display, no OpenGL).
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    SDL_Window* handle() const { return window_; }
    const Gl& gl() const { return gl_; }
    // The size of the drawing surface in pixels, which exceeds the window's size on dense screens.
    PixelSize DrawableSize() const;
    // The display's refresh rate, 60 when it is unknown.
    int RefreshRate() const;
    bool VsyncOn() const { return vsync_; }
    // Presents without waiting for the display's refresh.
    void StopVsync();

    // Shows the frame drawn into the window's own framebuffer.
    void Present();

private:
    Window() = default;
    bool Create(const WindowSettings& settings, bool es, int samples, std::string& error);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Gl gl_;
    bool vsync_ = false;
};

// Whether SDL draws off screen, with nothing shown.
bool UsingOffscreenDriver();

// For drawing off screen: picks SDL's offscreen video driver, which needs no display, when no
// driver is asked for and no display is around.
void PreferOffscreenDriverWithoutDisplay();

}  // namespace engine::window
