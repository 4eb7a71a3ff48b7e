/*
 * Draws off screen into renderbuffers and copies the result back to memory. The constructor builds
 * a framebuffer to draw into and, when multisampling, a second single-sampled one to resolve into.
 * Callers check ok(), call Bind(), draw, then call ReadRgb, which leaves the drawing framebuffer
 * bound again.
 */
#include "engine/window/render_target.h"

#include <algorithm>

namespace engine::window {

RenderTarget::RenderTarget(const Gl& gl, int width, int height, int samples)
    : gl_(gl), width_(width), height_(height) {
    GLint maxSamples = 0;
    gl_.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A request beyond the context's limit is lowered, not refused: 8 samples with a limit of 4
    // become 4. With 0 there is no multisampling and so no resolve framebuffer.
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    drawFramebuffer_ = MakeFramebuffer(drawColour_, drawDepth_, samples);
    resolveFramebuffer_ = samples > 0 ? MakeFramebuffer(resolveColour_, resolveDepth_, 0) : 0;
    ok_ = drawFramebuffer_ != 0 && (samples == 0 || resolveFramebuffer_ != 0);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// OpenGL ignores the name 0 here, so the same calls serve a target without a resolve framebuffer.
RenderTarget::~RenderTarget() {
    const GLuint framebuffers[] = {drawFramebuffer_, resolveFramebuffer_};
    const GLuint renderbuffers[] = {drawColour_, drawDepth_, resolveColour_, resolveDepth_};
    gl_.DeleteFramebuffers(2, framebuffers);
    gl_.DeleteRenderbuffers(4, renderbuffers);
}

GLuint RenderTarget::MakeFramebuffer(GLuint& colour, GLuint& depth, int samples) {
    GLuint framebuffer = 0;
    gl_.GenFramebuffers(1, &framebuffer);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    auto attach = [&](GLuint& buffer, GLenum format, GLenum attachment) {
        gl_.GenRenderbuffers(1, &buffer);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, buffer);
        if (samples > 0) {
            gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width_, height_);
        } else {
            gl_.RenderbufferStorage(GL_RENDERBUFFER, format, width_, height_);
        }
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    attach(colour, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    attach(depth, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    // Only the framebuffer is dropped on failure; the renderbuffers stay in the members that
    // colour and depth refer to, for the destructor to delete.
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        gl_.DeleteFramebuffers(1, &framebuffer);
        return 0;
    }
    return framebuffer;
}

void RenderTarget::Bind() const { gl_.BindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_); }

void RenderTarget::ReadRgb(std::vector<std::uint8_t>& rgb) {
    GLuint source = drawFramebuffer_;
    // ReadPixels cannot read a multisampled framebuffer, so a blit first merges the samples of
    // each pixel; for that, both rectangles must have the same size.
    if (resolveFramebuffer_) {
        gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
        gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveFramebuffer_;
    }
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, source);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    const auto w = static_cast<std::size_t>(width_);
    const auto h = static_cast<std::size_t>(height_);
    rgba_.resize(w * h * 4);
    gl_.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba_.data());
    // OpenGL's rows run bottom-up.
    rgb.resize(w * h * 3);
    for (std::size_t row = 0; row < h; ++row) {
        // With three rows, output row 0 comes from source row 2 and output row 2 from source row
        // 0.
        const std::uint8_t* from = rgba_.data() + (h - 1 - row) * w * 4;
        std::uint8_t* to = rgb.data() + row * w * 3;
        for (std::size_t x = 0; x < w; ++x) {
            to[x * 3 + 0] = from[x * 4 + 0];
            to[x * 3 + 1] = from[x * 4 + 1];
            to[x * 3 + 2] = from[x * 4 + 2];
        }
    }
    Bind();
}

}  // namespace engine::window
