#include "engine/window/window.h"

#include <algorithm>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

namespace engine::window {

namespace {

#ifdef __EMSCRIPTEN__
// A page's canvas has neither samples nor depth: a frame with meshes draws its world into a
// multisampled framebuffer of its own (ResolvingTarget), and a browser would otherwise pay for
// them in every frame, 2D frames alike.
constexpr int kWindowDepthBits = 0;
#else
constexpr int kWindowDepthBits = 24;
constexpr int kMultisamples = 4;
#endif

// A variable that is set but empty counts as not set.
bool HasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

void AskForContext(bool es, int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kWindowDepthBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

}  // namespace

// Before the video system starts there is no driver name, and the answer is false.
bool UsingOffscreenDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") == 0;
}

void PreferOffscreenDriverWithoutDisplay() {
    if (HasEnvironment("SDL_VIDEODRIVER") || HasEnvironment("DISPLAY") || HasEnvironment("WAYLAND_DISPLAY"))
        return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error,
                                     std::optional<WindowPosition> position) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // The video system stays started, and the OpenGL library loaded, until the process ends:
    // unloading Mesa's drivers leaves their memory behind, out of anyone's reach.
    SDL_GL_LoadLibrary(nullptr);
    std::unique_ptr<Window> window(new Window());
#ifdef __EMSCRIPTEN__
    // A browser offers WebGL 2, which is OpenGL ES 3.0.
    if (window->Create(settings, position, true, 0, error)) return window;
#else
    // A window that is never seen needs no multisampling: screenshots draw into a framebuffer
    // of their own. (Mesa's software driver also loses memory with multisampled off-screen surfaces.)
    const int samples = settings.hidden || UsingOffscreenDriver() ? 0 : kMultisamples;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (window->Create(settings, position, false, samples, error) ||
            window->Create(settings, position, false, 0, error) ||
            window->Create(settings, position, true, 0, error)) {
            return window;
        }
        // Without a display, Mesa's software renderer may still give a context.
        if (attempt > 0 || !UsingOffscreenDriver() || HasEnvironment("LIBGL_ALWAYS_SOFTWARE")) break;
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        SDL_GL_UnloadLibrary();
        SDL_GL_LoadLibrary(nullptr);
    }
#endif
    return nullptr;
}

bool Window::Create(const WindowSettings& settings, std::optional<WindowPosition> position, bool es,
                    int samples, std::string& error) {
    AskForContext(es, samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int x = position ? position->first : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = position ? position->second : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    window_ = SDL_CreateWindow(settings.title.c_str(), x, y, settings.width, settings.height, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    std::string missing;
    if (context_ && LoadGl(gl_, es ? GlslDialect::Es300 : GlslDialect::Core330, missing)) {
        // The offscreen driver accepts vsync but has no display to wait for.
        vsync_ = !settings.hidden && !UsingOffscreenDriver() && SDL_GL_SetSwapInterval(1) == 0;
        return true;
    }
    error = missing.empty() ? std::string("cannot create an OpenGL context: ") + SDL_GetError()
                            : "the OpenGL context lacks " + missing;
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    return false;
}

// The context goes before the window it was made for.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

// In pixels, which can exceed the size asked for: a window 800 wide on a display scaled by 2 may
// report 1600.
PixelSize Window::DrawableSize() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

// Falls back to 60 when SDL cannot tell the display or its mode, or reports a rate of 0, its value
// for unknown.
int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

void Window::StopVsync() {
    if (vsync_ && SDL_GL_SetSwapInterval(0) == 0) vsync_ = false;
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

WindowFrame Window::Frame() const {
    WindowFrame frame;
    SDL_GetWindowPosition(window_, &frame.x, &frame.y);
    SDL_GetWindowSize(window_, &frame.width, &frame.height);
    frame.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    return frame;
}

bool Window::OnADisplay(const WindowFrame& frame) {
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(display, &bounds) != 0) continue;
        const int left = std::max(frame.x, bounds.x);
        const int right = std::min(frame.x + frame.width, bounds.x + bounds.w);
        const int top = std::max(frame.y, bounds.y);
        const int bottom = std::min(frame.y + frame.height, bounds.y + bounds.h);
        const long shown = static_cast<long>(std::max(right - left, 0)) * std::max(bottom - top, 0);
        if (2 * shown >= static_cast<long>(frame.width) * frame.height) return true;
    }
    return false;
}

void Window::MoveToTheMiddle() {
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void Window::SetIcon(int width, int height, const unsigned char* rgba) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

}  // namespace engine::window
