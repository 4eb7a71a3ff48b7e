/*
 * Declares the OpenGL functions the window draws with as two macro lists, from which the rest is
 * built. Each entry pairs a pointer type with a function name without its gl prefix, and the user
 * of a list passes in a macro that says what one entry becomes. Gl turns the entries into null
 * pointer members and LoadGl turns the same entries into assignments, so members and loading
 * cannot drift apart. The pointers are ready once LoadGl has returned true. The dialect passed to
 * it is stored beside them and, outside the browser, decides whether the desktop list is loaded.
 */
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // a browser's WebGL 2 is OpenGL ES 3.0
#else
#include <GL/glcorearb.h>
#endif

#include <string>

namespace engine::window {

// The OpenGL functions the window's drawing uses, loaded from the current context. Everything
// listed here exists in OpenGL 3.3 core and in OpenGL ES 3.0 alike.
#define ENGINE_WINDOW_GL_FUNCTIONS(X)                                          \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                   \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                     \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                         \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                               \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                             \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                       \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                               \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                           \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                               \
    X(PFNGLBUFFERDATAPROC, BufferData)                                         \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                   \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                 \
    X(PFNGLCLEARPROC, Clear)                                                   \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                         \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                   \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                   \
    X(PFNGLCREATESHADERPROC, CreateShader)                                     \
    X(PFNGLCULLFACEPROC, CullFace)                                             \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                   \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                         \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                   \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                       \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                     \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                 \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                         \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                           \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                           \
    X(PFNGLDISABLEPROC, Disable)                                               \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                         \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                     \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                   \
    X(PFNGLENABLEPROC, Enable)                                                 \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)               \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)               \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                     \
    X(PFNGLFRONTFACEPROC, FrontFace)                                           \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                         \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                               \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                             \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                       \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                               \
    X(PFNGLGETERRORPROC, GetError)                                             \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                       \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                           \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                     \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                             \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                       \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                         \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                       \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                       \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                         \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                       \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample) \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                     \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                         \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                   \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                           \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                           \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                           \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                           \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                             \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                             \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                         \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                       \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                       \
    X(PFNGLVIEWPORTPROC, Viewport)

#ifdef __EMSCRIPTEN__
using PFNGLTEXIMAGE2DMULTISAMPLEPROC = void (*)(GLenum, GLsizei, GLenum, GLsizei, GLsizei, GLboolean);
// OpenGL ES 3.0 has no multisampled textures, so the pointer type above and this constant are
// supplied here for the browser build. They let code that names them compile there, although
// LoadGl does not fill in the pointer. Such code must therefore test TexImage2DMultisample at run
// time.
#define GL_TEXTURE_2D_MULTISAMPLE 0x9100
#endif

// The functions that OpenGL 3.3 core has and OpenGL ES 3.0 lacks: null where the context has none.
#define ENGINE_WINDOW_GL_DESKTOP_FUNCTIONS(X) X(PFNGLTEXIMAGE2DMULTISAMPLEPROC, TexImage2DMultisample)

// The shading language of the context: GLSL 3.30 core on desktops, GLSL ES 3.00 elsewhere.
enum class GlslDialect { Core330, Es300 };

// A table of function addresses with the dialect they were loaded for. It owns nothing: a copy
// holds the same addresses, and destroying it releases nothing in OpenGL. On some platforms an
// address is valid only for the context it was loaded from, so another context needs its own
// LoadGl. The dialect below is a default until LoadGl stores its argument, which it does before
// the first lookup, so a failed load changes it too.
struct Gl {
// Turns X(PFNGLCLEARPROC, Clear) into a member Clear of that type, starting at null. The name must
// match OpenGL's spelling after the prefix, because LoadGl joins the two to look up glClear; on
// desktops a misspelt entry can compile and fail only at load.
#define ENGINE_WINDOW_GL_MEMBER(type, name) type name = nullptr;
    // Both lists become members in every build, so TexImage2DMultisample exists even where it is
    // not loaded, and stays null there in a fresh Gl. A function added to the first list becomes
    // required: on desktops LoadGl fails without it. A name in both lists would be declared twice
    // and not compile.
    ENGINE_WINDOW_GL_FUNCTIONS(ENGINE_WINDOW_GL_MEMBER)
    ENGINE_WINDOW_GL_DESKTOP_FUNCTIONS(ENGINE_WINDOW_GL_MEMBER)
#undef ENGINE_WINDOW_GL_MEMBER
    GlslDialect dialect = GlslDialect::Core330;
};

// Loads every function through the window system's loader; on failure names the first one missing.
bool LoadGl(Gl& gl, GlslDialect dialect, std::string& missing);

}  // namespace engine::window
