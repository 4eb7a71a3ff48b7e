/*
 * Draws a batch of shape vertices with one blended draw call. The constructor builds the vertex
 * array, the buffer and the atlas texture once; each draw binds them, copies the batch into the
 * buffer and issues its triangles. The fragment shader then either samples the atlas for a glyph
 * or computes a distance to the shape's edge, and turns that into alpha. The attribute locations,
 * the ShapeVertex layout and the shader inputs describe the same data and have to change together.
 */
#include "engine/window/shape_renderer.h"

#include <cstddef>

namespace engine::window {

namespace {

// The style inputs are passed on flat, without interpolation, because they hold one value for the
// whole shape; position, local point, half size and colour vary by vertex.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalfSize;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec2 aFill;
uniform mat4 uTransform;
out vec2 vLocal;
out vec2 vHalfSize;
out vec4 vColor;
flat out vec4 vShape;
flat out vec2 vFill;
void main() {
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vColor = aColor;
    vShape = aShape;
    vFill = aFill;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Each shape is a signed distance (negative inside) turned into coverage over one pixel, measured
// with the screen-space derivative so that edges stay smooth at any scale, turn or perspective.
const char* kFragmentShader = R"(
in vec2 vLocal;
in vec2 vHalfSize;
in vec4 vColor;
flat in vec4 vShape;
flat in vec2 vFill;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;

float boxDistance(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + vec2(radius);
    return length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - radius;
}

float ellipseDistance(vec2 p, vec2 halfSize) {
    float k0 = length(p / halfSize);
    float k1 = length(p / (halfSize * halfSize));
    return k1 > 0.0 ? k0 * (k0 - 1.0) / k1 : -min(halfSize.x, halfSize.y);
}

float triangleDistance(vec2 p, vec2 halfSize) {
    vec2 side = normalize(vec2(2.0 * halfSize.y, halfSize.x));
    float slanted = dot(side, vec2(abs(p.x) - halfSize.x, p.y + halfSize.y));
    return max(slanted, -p.y - halfSize.y);
}

void main() {
    int kind = int(vShape.x + 0.5);
    if (kind == 3) {
        float value = texture(uAtlas, vLocal).r;
        float edge = 0.5 - vFill.y;
        float width = max(fwidth(value) * 0.75, 1e-3);
        float coverage = smoothstep(edge - width, edge + width, value);
        fragColor = vec4(vColor.rgb, vColor.a * coverage);
        return;
    }
    float d;
    if (kind == 1) {
        d = ellipseDistance(vLocal, vHalfSize);
    } else if (kind == 2) {
        d = triangleDistance(vLocal, vHalfSize);
    } else {
        d = boxDistance(vLocal, vHalfSize, vShape.y);
    }
    if (vShape.w > 0.0) d = abs(d + vShape.w * 0.5) - vShape.w * 0.5;
    float smoothing = max(max(fwidth(d), 1e-5), vShape.z);
    float coverage = clamp(0.5 - d / smoothing, 0.0, 1.0);
    if (vFill.x < 1.0) {
        float turn = atan(vLocal.x, vLocal.y) / 6.2831853;
        if (fract(turn + 1.0) > vFill.x) coverage = 0.0;
    }
    if (coverage <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// The offset is in bytes from the start of a vertex. OpenGL stores the pointer in the bound vertex
// array together with the buffer bound at that moment, so both must be bound before this is
// called.
void Attribute(const Gl& gl, GLuint index, int components, std::size_t offset) {
    gl.EnableVertexAttribArray(index);
    gl.VertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                           reinterpret_cast<const void*>(offset));
}

}  // namespace

// Needs a current OpenGL context. The atlas pixels are copied to the texture here and the atlas is
// not kept, while `gl` is kept by reference and must outlive the renderer.
ShapeRenderer::ShapeRenderer(const Gl& gl, const FontAtlas& atlas)
    : gl_(gl), program_(gl, kVertexShader, kFragmentShader) {
    transformUniform_ = program_.Uniform("uTransform");
    gl_.GenVertexArrays(1, &vertexArray_);
    gl_.GenBuffers(1, &buffer_);
    gl_.BindVertexArray(vertexArray_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    Attribute(gl_, 0, 3, offsetof(ShapeVertex, position));
    Attribute(gl_, 1, 2, offsetof(ShapeVertex, local));
    Attribute(gl_, 2, 2, offsetof(ShapeVertex, halfSize));
    Attribute(gl_, 3, 4, offsetof(ShapeVertex, color));
    // Four neighbouring floats fill aShape: kind, cornerRadius, softness, ring as x, y, z, w. The
    // next call puts radialFill and glyphBias in aFill, so reordering the fields of ShapeStyle
    // changes what the shader reads.
    Attribute(gl_, 4, 4, offsetof(ShapeVertex, style) + offsetof(ShapeStyle, kind));
    Attribute(gl_, 5, 2, offsetof(ShapeVertex, style) + offsetof(ShapeStyle, radialFill));
    gl_.BindVertexArray(0);

    gl_.GenTextures(1, &atlasTexture_);
    gl_.BindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Rows are one byte per pixel with no padding. With the default alignment of 4, a 6-pixel row
    // would be read as 8 bytes and the image would shear.
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::uint8_t blank = 0;
    // An empty atlas still gives a complete texture, a single texel of 0, which a glyph without
    // bias turns into zero coverage.
    const bool hasAtlas = !atlas.empty();
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, hasAtlas ? atlas.width() : 1, hasAtlas ? atlas.height() : 1, 0,
                   GL_RED, GL_UNSIGNED_BYTE, hasAtlas ? atlas.pixels().data() : &blank);
    // Only level 0 is uploaded, and the default minifying filter expects mipmaps, so it has to be
    // replaced for the texture to be usable.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

ShapeRenderer::~ShapeRenderer() {
    gl_.DeleteTextures(1, &atlasTexture_);
    gl_.DeleteBuffers(1, &buffer_);
    gl_.DeleteVertexArrays(1, &vertexArray_);
}

void ShapeRenderer::Upload(const ShapeBatch& batch) {
    const std::size_t bytes = batch.vertices().size() * sizeof(ShapeVertex);
    gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Growth adds half as much again: 1000 bytes reserve 1500, so a later batch of 1400 bytes
    // needs no new storage. The buffer never shrinks.
    if (bytes > bufferBytes_) {
        bufferBytes_ = bytes + bytes / 2;
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes_), nullptr, GL_STREAM_DRAW);
    }
    gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), batch.vertices().data());
}

// Blending, the depth test setting and the program stay as set here after the call; only the depth
// mask and the vertex array binding are put back.
void ShapeRenderer::Draw(const ShapeBatch& batch, const Mat4& transform, bool depthTest) {
    if (batch.empty() || !program_.ok()) return;
    gl_.UseProgram(program_.id());
    gl_.UniformMatrix4fv(transformUniform_, 1, GL_FALSE, transform.data());
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, atlasTexture_);
    gl_.BindVertexArray(vertexArray_);
    Upload(batch);
    gl_.Enable(GL_BLEND);
    // Alpha has its own source factor of one, so that drawing over an opaque target keeps it
    // opaque: 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (depthTest) {
        gl_.Enable(GL_DEPTH_TEST);
        gl_.DepthFunc(GL_LEQUAL);
    } else {
        gl_.Disable(GL_DEPTH_TEST);
    }
    gl_.DepthMask(GL_FALSE);
    gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices().size()));
    // Clearing the depth buffer obeys this mask too, so leaving it off would make a later clear do
    // nothing.
    gl_.DepthMask(GL_TRUE);
    gl_.BindVertexArray(0);
}

}  // namespace engine::window
