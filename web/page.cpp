/*
 * Links the engine with the script of the page it runs in. Outward calls go through small
 * JavaScript blocks that first check that the callback or browser function exists, so a page may
 * leave any out. Inward, two exported C functions act on the engine last given to Expose.
 */
#include "web/page.h"

#include <emscripten.h>

#include "app/trace.h"
#include "engine/core/engine.h"

namespace {

// The page calls in without a handle of its own: the one engine a page runs is remembered here.
engine::Engine* exposed = nullptr;

// The blocks are JavaScript.
// clang-format off
EM_JS(void, CallOnFullScreenAsked, (), {
    if (Module.onFullScreenAsked) Module.onFullScreenAsked();
});

EM_JS(void, CallVibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});

EM_JS(void, CallOnFirstFrame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

// UTF8ToString copies the text into a JavaScript string, so the pointer need only last for the
// call.
EM_JS(void, CallOnScene, (const char* name), {
    if (Module.onScene) Module.onScene(UTF8ToString(name));
});

EM_JS(void, CallOnFramesDone, (double frames, double seconds), {
    if (Module.onFramesDone) Module.onFramesDone(frames, seconds);
});

EM_JS(void, CallOnCannotStart, (const char* reason), {
    if (Module.onCannotStart) Module.onCannotStart(UTF8ToString(reason));
});
// clang-format on

}  // namespace

namespace web {

// Only the pointer is kept: replace it, with nullptr if need be, before the engine is destroyed.
void Expose(engine::Engine* engine) { exposed = engine; }

void FirstFrameShown() { CallOnFirstFrame(); }

void FullScreenAsked() { CallOnFullScreenAsked(); }

void Vibrate(int milliseconds) { CallVibrate(milliseconds); }

void SceneLoaded(const std::string& name) { CallOnScene(name.c_str()); }

void FramesDone(long frames, double seconds) { CallOnFramesDone(static_cast<double>(frames), seconds); }

void CannotStart(const std::string& reason) { CallOnCannotStart(reason.c_str()); }

}  // namespace web

// EMSCRIPTEN_KEEPALIVE stops the linker from dropping a function that only the page calls.
extern "C" EMSCRIPTEN_KEEPALIVE void minigames_quit() {
    if (exposed) exposed->Quit();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* minigames_dump() {
    // Static, so that the returned pointer outlives the call.
    static std::string dump;
    dump = exposed && exposed->activeScene()
               ? app::DumpLine(static_cast<long>(exposed->time().frameCount), *exposed)
               : std::string("null");
    return dump.c_str();
}
