/*
 * Compiles a vertex and a fragment shader and links them into one program. The first step to fail
 * leaves its log in error_ and program_ at 0, which is what ok() tests.
 */
#include "engine/window/shader.h"

namespace engine::window {

namespace {

// GLSL ES has no default float precision in fragment shaders, so its header sets one.
const char* VersionLine(GlslDialect dialect) {
    return dialect == GlslDialect::Core330 ? "#version 330 core\n"
                                           : "#version 300 es\nprecision highp float;\n";
}

}  // namespace

ShaderProgram::ShaderProgram(const Gl& gl, const char* vertexSource, const char* fragmentSource) : gl_(gl) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    // Skipped after a failed vertex shader, so that error_ keeps the first message.
    const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (vertex && fragment) {
        const GLuint program = gl_.CreateProgram();
        gl_.AttachShader(program, vertex);
        gl_.AttachShader(program, fragment);
        gl_.LinkProgram(program);
        GLint linked = GL_FALSE;
        gl_.GetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked) {
            program_ = program;
        } else {
            char log[1024] = {};
            gl_.GetProgramInfoLog(program, sizeof log, nullptr, log);
            error_ = std::string("shader link: ") + log;
            gl_.DeleteProgram(program);
        }
    }
    // The linked program no longer needs the shader objects, so they are released whether or not
    // linking worked.
    if (vertex) gl_.DeleteShader(vertex);
    if (fragment) gl_.DeleteShader(fragment);
}

ShaderProgram::~ShaderProgram() {
    if (program_) gl_.DeleteProgram(program_);
}

// Gives -1 for a name that is not an active uniform; OpenGL ignores values set at that location.
GLint ShaderProgram::Uniform(const char* name) const { return gl_.GetUniformLocation(program_, name); }

GLuint ShaderProgram::Compile(GLenum stage, const char* source) {
    const char* parts[] = {VersionLine(gl_.dialect), source};
    const GLuint shader = gl_.CreateShader(stage);
    // The version must come before any other code, so it goes in as the first string; null lengths
    // mean both strings end at their terminators.
    gl_.ShaderSource(shader, 2, parts, nullptr);
    gl_.CompileShader(shader);
    GLint compiled = GL_FALSE;
    gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return shader;
    char log[1024] = {};
    gl_.GetShaderInfoLog(shader, sizeof log, nullptr, log);
    error_ = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    gl_.DeleteShader(shader);
    return 0;
}

}  // namespace engine::window
