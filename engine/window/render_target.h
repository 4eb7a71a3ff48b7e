#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/window/gl.h"
#include "engine/window/shader.h"

namespace engine::window {

// A framebuffer of its own to draw into off screen, multisampled when the context allows, whose
// pixels can be read back.
//
// Where the context has multisampled textures (OpenGL 3.3 core), the samples are averaged by a
// shader of the target's own rather than by a framebuffer blit: drivers such as Mesa's software
// rasteriser build their blit shaders afresh in every process, which costs more than a whole
// frame, while a program of the application's own comes from their shader cache.
class RenderTarget {
public:
    RenderTarget(const Gl& gl, int width, int height, int samples);
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    bool ok() const { return ok_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    void Bind() const;
    // The pixels drawn, 8-bit red, green and blue, top row first.
    void ReadRgb(std::vector<std::uint8_t>& rgb);

private:
    GLuint MakeFramebuffer(GLuint& colour, GLuint* depth, int samples, bool colourTexture);
    bool MakeAveraging();
    void Resolve();

    const Gl& gl_;
    int width_;
    int height_;
    int samples_ = 0;
    GLuint drawFramebuffer_ = 0;
    GLuint drawColour_ = 0;  // a multisampled texture when `averaging_` is made, else a renderbuffer
    GLuint drawDepth_ = 0;
    GLuint resolveFramebuffer_ = 0;
    GLuint resolveColour_ = 0;
    std::optional<ShaderProgram> averaging_;  // averages the samples of `drawColour_`
    GLuint averagingVertexArray_ = 0;
    bool ok_ = false;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace engine::window
