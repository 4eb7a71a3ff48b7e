/*
 * Fills the header's table of OpenGL function pointers, each list entry expanding into one
 * assignment. Outside the browser the addresses come from SDL, so a GL context must be current
 * before LoadGl runs.
 */
#include "engine/window/gl.h"

#include <SDL2/SDL_video.h>

namespace engine::window {

#ifdef __EMSCRIPTEN__
// In a browser every function is linked in: there is nothing to look up.
bool LoadGl(Gl& gl, GlslDialect dialect, std::string&) {
    gl.dialect = dialect;
#define ENGINE_WINDOW_GL_LINKED(type, name) gl.name = &gl##name;
    ENGINE_WINDOW_GL_FUNCTIONS(ENGINE_WINDOW_GL_LINKED)
#undef ENGINE_WINDOW_GL_LINKED
    return true;
}
#else
bool LoadGl(Gl& gl, GlslDialect dialect, std::string& missing) {
    gl.dialect = dialect;
// Loading stops at the first null, with the pointers before it set and the later ones untouched.
#define ENGINE_WINDOW_GL_LOAD(type, name)                                \
    gl.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!gl.name) {                                                      \
        missing = "gl" #name;                                            \
        return false;                                                    \
    }
    ENGINE_WINDOW_GL_FUNCTIONS(ENGINE_WINDOW_GL_LOAD)
#undef ENGINE_WINDOW_GL_LOAD
    if (dialect == GlslDialect::Core330) {
// A null here is no failure, so test this pointer before calling it.
#define ENGINE_WINDOW_GL_LOAD_DESKTOP(type, name) \
    gl.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));
        ENGINE_WINDOW_GL_DESKTOP_FUNCTIONS(ENGINE_WINDOW_GL_LOAD_DESKTOP)
#undef ENGINE_WINDOW_GL_LOAD_DESKTOP
    }
    return true;
}
#endif

}  // namespace engine::window
