#include "engine/window/window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

namespace engine::window {

namespace {

constexpr int kMultisamples = 4;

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
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

}  // namespace

bool UsingOffscreenDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") == 0;
}

void PreferOffscreenDriverWithoutDisplay() {
    if (HasEnvironment("SDL_VIDEODRIVER") || HasEnvironment("DISPLAY") || HasEnvironment("WAYLAND_DISPLAY"))
        return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // The video system stays started, and the OpenGL library loaded, until the process ends:
    // unloading Mesa's drivers leaves their memory behind, out of anyone's reach.
    SDL_GL_LoadLibrary(nullptr);
    // A window that is never seen needs no multisampling: screenshots draw into a framebuffer
    // of their own. (Mesa's software driver also loses memory with multisampled off-screen surfaces.)
    const int samples = settings.hidden || UsingOffscreenDriver() ? 0 : kMultisamples;
    std::unique_ptr<Window> window(new Window());
#ifdef __EMSCRIPTEN__
    // A browser offers WebGL 2, which is OpenGL ES 3.0.
    if (window->Create(settings, true, samples, error) || window->Create(settings, true, 0, error))
        return window;
#else
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (window->Create(settings, false, samples, error) || window->Create(settings, false, 0, error) ||
            window->Create(settings, true, 0, error)) {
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

bool Window::Create(const WindowSettings& settings, bool es, int samples, std::string& error) {
    AskForContext(es, samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    std::string missing;
    if (context_ && LoadGl(gl_, es ? GlslDialect::Es300 : GlslDialect::Core330, missing)) {
        vsync_ = !settings.hidden && SDL_GL_SetSwapInterval(1) == 0;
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

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

PixelSize Window::DrawableSize() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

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

}  // namespace engine::window
