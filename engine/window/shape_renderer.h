#pragma once

#include "engine/window/font_atlas.h"
#include "engine/window/gl.h"
#include "engine/window/matrix.h"
#include "engine/window/shader.h"
#include "engine/window/shape_batch.h"

namespace engine::window {

// Draws shape batches: anti-aliased flat shapes and text, cut out of quads by the fragment shader,
// blended over what is drawn already.
class ShapeRenderer {
public:
    ShapeRenderer(const Gl& gl, const FontAtlas& atlas);
    ShapeRenderer(const ShapeRenderer&) = delete;
    ShapeRenderer& operator=(const ShapeRenderer&) = delete;
    ~ShapeRenderer();

    bool ok() const { return program_.ok(); }
    const std::string& error() const { return program_.error(); }

    // Depth testing lets meshes hide world shapes; shapes never write depth.
    void Draw(const ShapeBatch& batch, const Mat4& transform, bool depthTest);

private:
    void Upload(const ShapeBatch& batch);

    const Gl& gl_;
    ShaderProgram program_;
    GLint transformUniform_ = -1;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    GLuint atlasTexture_ = 0;
    std::size_t bufferBytes_ = 0;
};

}  // namespace engine::window
