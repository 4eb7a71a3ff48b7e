#pragma once

#include <string>

#include "engine/window/gl.h"

namespace engine::window {

// A linked shader program. The sources leave out the version line: it is added for the context's
// dialect, so one source serves OpenGL 3.3 core and OpenGL ES 3.0.
class ShaderProgram {
public:
    ShaderProgram(const Gl& gl, const char* vertexSource, const char* fragmentSource);
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    bool ok() const { return program_ != 0; }
    const std::string& error() const { return error_; }
    GLuint id() const { return program_; }
    GLint Uniform(const char* name) const;

private:
    GLuint Compile(GLenum stage, const char* source);

    const Gl& gl_;
    GLuint program_ = 0;
    std::string error_;
};

}  // namespace engine::window
