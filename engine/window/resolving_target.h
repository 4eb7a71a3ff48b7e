#pragma once

#include "engine/window/gl.h"

namespace engine::window {

// A multisampled framebuffer with depth, of the window's size and colour format (8-bit red, green
// and blue, no alpha), whose samples are resolved straight into the window's own framebuffer:
// for a window without samples or depth of its own that multisamples only part of a frame. With
// no samples it is a plain framebuffer with depth, copied into the window's whatever its format.
//
//   ResolvingTarget target(gl, width, height, 4);
//   target.Bind();  ...draw...;  target.ResolveIntoWindow();  ...draw on the window...
class ResolvingTarget {
public:
    ResolvingTarget(const Gl& gl, int width, int height, int samples);
    ResolvingTarget(const ResolvingTarget&) = delete;
    ResolvingTarget& operator=(const ResolvingTarget&) = delete;
    ~ResolvingTarget();

    // False when the framebuffer could not be made, or the window's does not take its samples
    // (another size or colour format).
    bool ok() const { return framebuffer_ != 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    void Bind() const;
    // Resolves the samples into the window's framebuffer and leaves that bound.
    void ResolveIntoWindow() const;

private:
    static constexpr int kStaleErrors = 16;  // errors of earlier calls, cleared before the try
    bool TakenByWindow() const;

    const Gl& gl_;
    int width_;
    int height_;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
};

}  // namespace engine::window
