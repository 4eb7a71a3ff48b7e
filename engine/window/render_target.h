#pragma once

#include <cstdint>
#include <vector>

#include "engine/window/gl.h"

namespace engine::window {

// A framebuffer of its own to draw into off screen, multisampled when the context allows, whose
// pixels can be read back.
class RenderTarget {
public:
    RenderTarget(const Gl& gl, int width, int height, int samples);
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    bool ok() const { return ok_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void Bind() const;
    // The pixels drawn, 8-bit red, green and blue, top row first.
    void ReadRgb(std::vector<std::uint8_t>& rgb);

private:
    GLuint MakeFramebuffer(GLuint& colour, GLuint& depth, int samples);

    const Gl& gl_;
    int width_;
    int height_;
    GLuint drawFramebuffer_ = 0;
    GLuint drawColour_ = 0;
    GLuint drawDepth_ = 0;
    GLuint resolveFramebuffer_ = 0;
    GLuint resolveColour_ = 0;
    GLuint resolveDepth_ = 0;
    bool ok_ = false;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace engine::window
