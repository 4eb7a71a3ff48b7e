/*
 * Lets a frame be drawn into an off-screen framebuffer whose colours a blit then puts into the
 * window's framebuffer, number 0. The constructor makes the buffers and tries that blit once; if
 * either step fails, `framebuffer_` goes back to 0, which ok() reports. Check ok() before Bind,
 * since binding 0 would select the window itself.
 */
#include "engine/window/resolving_target.h"

#include <algorithm>

namespace engine::window {

ResolvingTarget::ResolvingTarget(const Gl& gl, int width, int height, int samples)
    : gl_(gl), width_(width), height_(height) {
    GLint maxSamples = 0;
    gl_.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    gl_.GenFramebuffers(1, &framebuffer_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    auto attach = [&](GLuint& buffer, GLenum format, GLenum attachment) {
        gl_.GenRenderbuffers(1, &buffer);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, buffer);
        gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width_, height_);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    attach(colour_, GL_RGB8, GL_COLOR_ATTACHMENT0);
    attach(depth_, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    // The order matters: the trial clears and blits the framebuffer just bound, so it runs only
    // once that is complete.
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE || !TakenByWindow()) {
        gl_.DeleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
    }
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Tried once with cleared samples, before the frame that covers them: asking for errors every
// frame would make a browser wait for its drawing.
bool ResolvingTarget::TakenByWindow() const {
    // GetError hands out one recorded error at a time. The bound ends the loop even if the context
    // goes on reporting errors.
    for (int stale = 0; stale < kStaleErrors && gl_.GetError() != GL_NO_ERROR; ++stale) {
    }
    gl_.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
    ResolveIntoWindow();
    // A blit between mismatched multisampled and window framebuffers raises an error instead of
    // drawing, so no error means the window takes the samples.
    return gl_.GetError() == GL_NO_ERROR;
}

ResolvingTarget::~ResolvingTarget() {
    gl_.DeleteFramebuffers(1, &framebuffer_);
    const GLuint renderbuffers[] = {colour_, depth_};
    gl_.DeleteRenderbuffers(2, renderbuffers);
}

void ResolvingTarget::Bind() const { gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

void ResolvingTarget::ResolveIntoWindow() const {
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::window
