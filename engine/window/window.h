#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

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

// Where a window's top-left corner goes, in the desktop's coordinates.
using WindowPosition = std::pair<int, int>;

// The window's place on the desktop, in window coordinates (not drawable pixels).
struct WindowFrame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The SDL window and its OpenGL context: 3.3 core where the system has it, else OpenGL ES 3.0.
class Window {
public:
    // Nullptr with a reason when no window or context can be made (no display, no OpenGL).
    // Centred on the screen unless `position` is given.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error,
                                        std::optional<WindowPosition> position = std::nullopt);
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
    WindowFrame Frame() const;
    // Whether the frame lies mostly on one of the displays now attached.
    static bool OnADisplay(const WindowFrame& frame);
    void MoveToTheMiddle();
    // The window's icon, 8-bit red, green, blue and alpha, top row first.
    void SetIcon(int width, int height, const unsigned char* rgba);

    // Shows the frame drawn into the window's own framebuffer.
    void Present();

private:
    Window() = default;
    bool Create(const WindowSettings& settings, std::optional<WindowPosition> position, bool es, int samples,
                std::string& error);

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
