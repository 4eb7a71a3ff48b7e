/*
 * Draws a frame off screen and copies its pixels back into memory. With samples there are two
 * framebuffers: drawing goes into the multisampled one, and Resolve fills the single-sampled one
 * that ReadRgb then reads; without samples, ReadRgb reads the draw framebuffer itself. The
 * constructor settles how to resolve, and `averaging_` records it for Resolve and the destructor.
 * Callers check ok(), then Bind, draw and call ReadRgb, which binds the draw framebuffer again for
 * the next frame.
 */
#include "engine/window/render_target.h"

#include <algorithm>

namespace engine::window {

namespace {

// One triangle that covers the whole target, from the vertex numbers alone.
const char* kAveragingVertexShader = R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Fetches by whole pixel, without filtering or scaling, so the source texture and the framebuffer
// drawn into must have the same size.
const char* kAveragingFragmentShader = R"(
uniform sampler2DMS uSamples;
uniform int uSampleCount;
layout(location = 0) out vec4 fragColor;
void main() {
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < uSampleCount; ++i) sum += texelFetch(uSamples, pixel, i);
    fragColor = sum / float(uSampleCount);
}
)";

}  // namespace

RenderTarget::RenderTarget(const Gl& gl, int width, int height, int samples)
    : gl_(gl), width_(width), height_(height) {
    GLint maxSamples = 0;
    gl_.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // With a limit of 4, a request for 8 becomes 4, and a negative one becomes 0, which chooses
    // the path without a second framebuffer.
    samples_ = std::clamp(samples, 0, static_cast<int>(maxSamples));
    // Must come before the draw framebuffer is made: the result decides whether its colour buffer
    // is a texture the shader can read or a renderbuffer.
    const bool averaged = samples_ > 0 && MakeAveraging();
    drawFramebuffer_ = MakeFramebuffer(drawColour_, &drawDepth_, samples_, averaged);
    // The samples are resolved into colours alone.
    if (samples_ > 0) resolveFramebuffer_ = MakeFramebuffer(resolveColour_, nullptr, 0, false);
    ok_ = drawFramebuffer_ != 0 && (samples_ == 0 || resolveFramebuffer_ != 0);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

RenderTarget::~RenderTarget() {
    // Names still at 0 are ignored by OpenGL's delete calls, so a target that was only partly made
    // needs no checks here.
    const GLuint framebuffers[] = {drawFramebuffer_, resolveFramebuffer_};
    gl_.DeleteFramebuffers(2, framebuffers);
    // Textures and renderbuffers are numbered separately, so `drawColour_` must go to the delete
    // call of the kind that was made.
    if (averaging_) {
        gl_.DeleteTextures(1, &drawColour_);
        gl_.DeleteVertexArrays(1, &averagingVertexArray_);
    } else {
        gl_.DeleteRenderbuffers(1, &drawColour_);
    }
    const GLuint renderbuffers[] = {drawDepth_, resolveColour_};
    gl_.DeleteRenderbuffers(2, renderbuffers);
}

// Returns false without multisampled textures or when the program fails to build; the target then
// falls back to a renderbuffer and a blit.
bool RenderTarget::MakeAveraging() {
    if (!gl_.TexImage2DMultisample) return false;
    averaging_.emplace(gl_, kAveragingVertexShader, kAveragingFragmentShader);
    if (!averaging_->ok()) {
        // An `averaging_` left in place would make Resolve and the destructor take `drawColour_`
        // for a texture.
        averaging_.reset();
        return false;
    }
    // The core profile draws only with a vertex array bound, even when, as here, the shader reads
    // no attributes.
    gl_.GenVertexArrays(1, &averagingVertexArray_);
    return true;
}

// With `depth` null, the framebuffer has no depth buffer.
GLuint RenderTarget::MakeFramebuffer(GLuint& colour, GLuint* depth, int samples, bool colourTexture) {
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
    if (colourTexture) {
        gl_.GenTextures(1, &colour);
        gl_.BindTexture(GL_TEXTURE_2D_MULTISAMPLE, colour);
        // The last argument fixes the sample positions, which OpenGL requires of a texture that
        // shares a framebuffer with a renderbuffer, here the depth buffer.
        gl_.TexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA8, width_, height_, GL_TRUE);
        gl_.BindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
        gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, colour, 0);
    } else {
        attach(colour, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    }
    if (depth) attach(*depth, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Only the framebuffer goes here. The buffers attached to it keep their names in the
        // members, and the destructor deletes them.
        gl_.DeleteFramebuffers(1, &framebuffer);
        return 0;
    }
    return framebuffer;
}

void RenderTarget::Bind() const { gl_.BindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_); }

// Leaves the program, vertex array, texture, viewport, depth test and blending changed: the scene
// drawer sets each of them again for its next frame.
void RenderTarget::Resolve() {
    if (!averaging_) {
        gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
        gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        // A blit that resolves samples needs rectangles of equal size, so nothing is scaled.
        gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        return;
    }
    gl_.BindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    gl_.Viewport(0, 0, width_, height_);
    // The resolve framebuffer has no depth buffer, and blending would mix the averages with the
    // colours of an earlier read.
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_BLEND);
    gl_.UseProgram(averaging_->id());
    gl_.Uniform1i(averaging_->Uniform("uSamples"), 0);
    gl_.Uniform1i(averaging_->Uniform("uSampleCount"), samples_);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D_MULTISAMPLE, drawColour_);
    gl_.BindVertexArray(averagingVertexArray_);
    // Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), a triangle that contains the
    // whole -1..1 square.
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    gl_.BindVertexArray(0);
    gl_.BindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
}

void RenderTarget::ReadRgb(std::vector<std::uint8_t>& rgb) {
    if (resolveFramebuffer_) Resolve();
    // ReadPixels cannot read a multisampled framebuffer, hence the resolved one whenever it
    // exists.
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_ ? resolveFramebuffer_ : drawFramebuffer_);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    const auto w = static_cast<std::size_t>(width_);
    const auto h = static_cast<std::size_t>(height_);
    rgba_.resize(w * h * 4);
    gl_.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba_.data());
    // OpenGL's rows run bottom-up.
    rgb.resize(w * h * 3);
    for (std::size_t row = 0; row < h; ++row) {
        // With h = 3, output row 0 comes from source row 2 and output row 2 from source row 0.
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
