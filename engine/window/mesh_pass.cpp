/*
 * Draws a scene's mesh instances through OpenGL, solid ones first and see-through ones blended
 * over them. Each frame Draw rebuilds the batches, sets the depth and culling state and sends the
 * solid runs down one of two paths: merged on the CPU and drawn with mergedProgram_, or streamed
 * as instances and drawn run by run with program_. Both programs share the fragment shader and the
 * vertex ending, so light and curvature work alike in them. A vertex array remembers its index
 * buffer, so it must be bound before that buffer is. The GL context has to be current from
 * construction to destruction.
 */
#include "engine/window/mesh_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/scene.h"

namespace engine::window {

namespace {

// What both vertex shaders end with. The curved world bends each vertex down by curvature x
// (distance ahead of the camera, along the ground)^2, after lighting is settled: normals stay as
// they were.
const char* kVertexEnd = R"(
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform vec3 uGroundForward;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vLit;
void Emit(vec4 world, vec3 normal, vec4 color, vec2 litAndCurvature) {
    vWorld = world.xyz;
    vNormal = normal;
    vColor = color;
    vLit = litAndCurvature.x;
    float ahead = max(dot(world.xyz - uCamera, uGroundForward), 0.0);
    world.y -= litAndCurvature.y * ahead * ahead;
    gl_Position = uViewProjection * world;
}
)";

// A unit mesh's vertex, placed by its instance.
const char* kInstancedVertexStart = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec3 aNormal0;
layout(location = 7) in vec3 aNormal1;
layout(location = 8) in vec3 aNormal2;
layout(location = 9) in vec4 aColor;
layout(location = 10) in vec2 aLitAndCurvature;
)";
const char* kInstancedVertexMain = R"(
void main() {
    Emit(mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0),
         mat3(aNormal0, aNormal1, aNormal2) * aNormal, aColor, aLitAndCurvature);
}
)";

// A merged vertex, already in place.
const char* kMergedVertexStart = R"(
layout(location = 0) in vec3 aWorld;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLitAndCurvature;
)";
const char* kMergedVertexMain = R"(
void main() { Emit(vec4(aWorld, 1.0), aNormal, aColor, aLitAndCurvature); }
)";

// kVertexEnd goes in the middle because GLSL needs Emit declared before main calls it, while the
// attributes in `start` differ per program.
std::string VertexShader(const char* start, const char* main) {
    return std::string(start) + kVertexEnd + main;
}

// Unlit colours leave early, unchanged. uCamera is also declared in the vertex stage and must keep
// the same type there, as a linked program has one uniform of that name. Ambient light goes from
// kGround at normal.y = -1 to kSky at 1; a white face looking straight up gets about 0.55 + 0.80 *
// 0.72 = 1.13 in red, before any highlight.
const char* kFragmentShader = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vLit;
uniform vec3 uCamera;
layout(location = 0) out vec4 fragColor;
const vec3 kToLight = vec3(0.36, 0.80, -0.48);  // of length 1
const vec3 kSky = vec3(0.55, 0.58, 0.64);
const vec3 kGround = vec3(0.30, 0.27, 0.24);
void main() {
    if (vLit < 0.5) {
        fragColor = vColor;
        return;
    }
    vec3 normal = normalize(vNormal);
    vec3 toEye = normalize(uCamera - vWorld);
    if (dot(normal, toEye) < 0.0) normal = -normal;  // both sides of flat meshes are lit
    float diffuse = max(dot(normal, kToLight), 0.0);
    // The highlight's power of 32 by five squarings: software rasterisers work pow out as an
    // exponential of a logarithm, at every pixel.
    float highlight = max(dot(normal, normalize(kToLight + toEye)), 0.0);
    highlight *= highlight;
    highlight *= highlight;
    highlight *= highlight;
    highlight *= highlight;
    highlight *= highlight;
    float specular = highlight * 0.18;
    vec3 ambient = mix(kGround, kSky, normal.y * 0.5 + 0.5);
    vec3 light = ambient + vec3(1.0, 0.96, 0.88) * diffuse * 0.72;
    fragColor = vec4(vColor.rgb * light + vec3(specular), vColor.a);
}
)";

// Locations 0 and 1 are the mesh's own position and normal. The nine from here, 2 to 10, come from
// the instance and must match the layout in kInstancedVertexStart.
constexpr GLuint kFirstInstanceAttribute = 2;

}  // namespace

// Members are initialised in the order the header declares them: the programs have to stand before
// their uniforms, and meshes_ before merged_, which is built from it.
MeshPass::MeshPass(const Gl& gl)
    : gl_(gl),
      program_(gl, VertexShader(kInstancedVertexStart, kInstancedVertexMain).c_str(), kFragmentShader),
      mergedProgram_(gl, VertexShader(kMergedVertexStart, kMergedVertexMain).c_str(), kFragmentShader),
      uniforms_(UniformsOf(program_)),
      mergedUniforms_(UniformsOf(mergedProgram_)),
      meshes_(BuildPrimitiveMeshes()),
      merged_(meshes_) {
    MakeMergedArray();

    gl_.GenVertexArrays(1, &vertexArray_);
    gl_.GenBuffers(1, &vertexBuffer_);
    gl_.GenBuffers(1, &indexBuffer_);
    gl_.GenBuffers(1, &instanceBuffer_);
    // Bound first, so that the index buffer and the attribute pointers below are recorded in this
    // array. instanceBuffer_ gets its storage from the first Stream call.
    gl_.BindVertexArray(vertexArray_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshes_.vertices.size() * sizeof(MeshVertex)),
                   meshes_.vertices.data(), GL_STATIC_DRAW);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(meshes_.indices.size() * sizeof(std::uint32_t)),
                   meshes_.indices.data(), GL_STATIC_DRAW);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    // Unbound so that a later bind of another index buffer does not replace the one recorded here.
    gl_.BindVertexArray(0);
}

// These pointers are set just once: merged vertices start at offset 0 of the buffer, and growing
// it in Stream keeps its name, so they stay valid.
void MeshPass::MakeMergedArray() {
    gl_.GenVertexArrays(1, &mergedArray_);
    gl_.GenBuffers(1, &mergedVertexBuffer_);
    gl_.GenBuffers(1, &mergedIndexBuffer_);
    gl_.BindVertexArray(mergedArray_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, mergedVertexBuffer_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergedIndexBuffer_);
    auto attribute = [&](GLuint location, GLint components, std::size_t offset) {
        gl_.EnableVertexAttribArray(location);
        gl_.VertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(MergedVertex),
                                reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(MergedVertex, position));
    attribute(1, 3, offsetof(MergedVertex, normal));
    attribute(2, 4, offsetof(MergedVertex, color));
    // Two floats from `lit` on: the shader takes the second as the curvature, so that must follow
    // directly in MergedVertex.
    attribute(3, 2, offsetof(MergedVertex, lit));
    gl_.BindVertexArray(0);
}

// Runs before the members are destroyed, and needs the Gl object that gl_ refers to still alive.
MeshPass::~MeshPass() {
    const GLuint merged[] = {mergedVertexBuffer_, mergedIndexBuffer_};
    gl_.DeleteBuffers(2, merged);
    gl_.DeleteVertexArrays(1, &mergedArray_);
    gl_.DeleteBuffers(1, &instanceBuffer_);
    gl_.DeleteBuffers(1, &indexBuffer_);
    gl_.DeleteBuffers(1, &vertexBuffer_);
    gl_.DeleteVertexArrays(1, &vertexArray_);
}

// Writes a list into the buffer bound at `target`, which grows by half again when it does not fit.
template <class T>
void MeshPass::Stream(GLenum target, const std::vector<T>& items, std::size_t& capacity) {
    // Capacity counts items, not bytes. From 0, a list of 100 makes room for 150; later lists up
    // to 150 reuse that storage, and one of 151 makes it 226.
    if (items.size() > capacity) {
        capacity = items.size() + items.size() / 2;
        gl_.BufferData(target, static_cast<GLsizeiptr>(capacity * sizeof(T)), nullptr, GL_STREAM_DRAW);
    }
    gl_.BufferSubData(target, 0, static_cast<GLsizeiptr>(items.size() * sizeof(T)), items.data());
}

// Expects vertexArray_ and instanceBuffer_ to be bound, since each pointer call captures the
// buffer bound at that moment. The run's start is put into the pointers: with run.first = 10, the
// draw's instance 0 reads item 10 of the buffer.
void MeshPass::DrawRun(const MeshRun& run) {
    const std::size_t base = run.first * sizeof(MeshInstance);
    auto attribute = [&](GLuint location, GLint components, std::size_t offset) {
        gl_.VertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                reinterpret_cast<const void*>(base + offset));
    };
    // A matrix attribute takes one location per column: the model matrix fills 2 to 5, its column
    // 2 starting 32 bytes in, and the normal matrix fills 6 to 8 with tightly packed columns of
    // three floats.
    for (GLuint column = 0; column < 4; ++column)
        attribute(kFirstInstanceAttribute + column, 4,
                  offsetof(MeshInstance, model) + column * 4 * sizeof(float));
    for (GLuint column = 0; column < 3; ++column)
        attribute(kFirstInstanceAttribute + 4 + column, 3,
                  offsetof(MeshInstance, normalMatrix) + column * 3 * sizeof(float));
    attribute(kFirstInstanceAttribute + 7, 4, offsetof(MeshInstance, color));
    attribute(kFirstInstanceAttribute + 8, 2, offsetof(MeshInstance, lit));
    const MeshRange range = RangeOf(meshes_, run.piece);
    // The index offset is given in bytes: a range that starts at index 36 starts at byte 144.
    gl_.DrawElementsInstanced(
        GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::size_t>(range.firstIndex) * sizeof(std::uint32_t)),
        static_cast<GLsizei>(run.count));
}

void MeshPass::Draw(const Scene& scene, const CameraView& view) {
    batches_.Build(scene, view);
    // The instanced program is needed even with merging on, as it draws whatever was not merged.
    if (batches_.instances().empty() || !program_.ok()) return;
    // Only the direction along the ground counts for curvature, at length 1 so that `ahead` is a
    // true distance: (0.6, -0.8, 0) becomes (1, 0, 0). A camera looking straight up or down has no
    // such direction and gets +z, which avoids dividing by nearly zero.
    Vector3 groundForward{view.forward.x, 0.0f, view.forward.z};
    groundForward = groundForward.Magnitude() > 1e-4f ? groundForward.Normalized() : Vector3{0, 0, 1};
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LESS);
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_BLEND);
    // The faces of a solid closed mesh that look away are hidden behind those that look on: they
    // are left out, which halves what a rasteriser goes through. A plane shows both its sides. The
    // world's axes are left-handed (x right, y up, z forward): a face wound counter-clockwise about
    // its outward normal is seen clockwise.
    gl_.FrontFace(GL_CW);
    gl_.CullFace(GL_BACK);
    // If the merged program failed to build, every solid run falls back to instancing.
    const bool merging = merging_ && mergedProgram_.ok();
    if (merging) {
        // Must come before DrawMerged, Merged and MergedEvery, which all read this frame's result.
        merged_.Build(batches_.instances(), batches_.solidRuns());
        UseProgram(mergedProgram_, mergedUniforms_, view, groundForward);
        DrawMerged();
    }

    const std::vector<MeshRun>& solid = batches_.solidRuns();
    // Everything is drawn already, so the instance upload is skipped. Blending stays off on this
    // way out, whereas the full path leaves it on.
    if (merging && merged_.MergedEvery() && batches_.seeThroughRuns().empty()) {
        gl_.Disable(GL_CULL_FACE);
        gl_.BindVertexArray(0);
        return;
    }

    // The instances go into one buffer; each run points the per-instance attributes at its first.
    UseProgram(program_, uniforms_, view, groundForward);
    gl_.BindVertexArray(vertexArray_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    Stream(GL_ARRAY_BUFFER, batches_.instances(), instanceCapacity_);
    // A divisor of 1 moves these attributes on once per instance; without it they would advance
    // with every vertex.
    for (GLuint location = kFirstInstanceAttribute; location < kFirstInstanceAttribute + 9; ++location) {
        gl_.EnableVertexAttribArray(location);
        gl_.VertexAttribDivisor(location, 1);
    }
    // k has to be the run's place in solidRuns(), the same list merged_.Build was given, or
    // Merged(k) would answer for another run.
    for (std::size_t k = 0; k < solid.size(); ++k) {
        if (merging && merged_.Merged(k)) continue;
        CullFaces(solid[k].piece != MeshPiece::Plane);
        DrawRun(solid[k]);
    }
    // See-through pieces show their far sides too. The depth test stays on, so solid pieces still
    // hide them, but they write no depth and so do not hide one another.
    gl_.Disable(GL_CULL_FACE);
    gl_.Enable(GL_BLEND);
    // Alpha uses a source factor of one: a colour of alpha 0.5 over an opaque pixel gives 0.5 +
    // 0.5 = 1, so the target stays opaque. Weighting it by itself would give 0.75.
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.DepthMask(GL_FALSE);
    for (const MeshRun& run : batches_.seeThroughRuns()) DrawRun(run);
    // Clearing the depth buffer obeys this mask too, so leaving it off would make a later clear do
    // nothing.
    gl_.DepthMask(GL_TRUE);
    gl_.BindVertexArray(0);
}

MeshPass::Uniforms MeshPass::UniformsOf(const ShaderProgram& program) {
    // A location of -1, the default, is one that GL silently ignores when a uniform is set.
    if (!program.ok()) return {};
    // The order must follow the fields of Uniforms.
    return {program.Uniform("uViewProjection"), program.Uniform("uCamera"),
            program.Uniform("uGroundForward")};
}

void MeshPass::UseProgram(const ShaderProgram& program, const Uniforms& uniforms, const CameraView& view,
                          Vector3 groundForward) {
    // Uniform calls act on the program in use, so this comes first; each program keeps its own
    // values and needs them set separately.
    gl_.UseProgram(program.id());
    // Not transposed: the 16 floats have to lie column by column.
    gl_.UniformMatrix4fv(uniforms.viewProjection, 1, GL_FALSE, view.viewProjection.data());
    gl_.Uniform3f(uniforms.camera, view.position.x, view.position.y, view.position.z);
    gl_.Uniform3f(uniforms.groundForward, groundForward.x, groundForward.y, groundForward.z);
}

void MeshPass::CullFaces(bool cull) {
    if (cull) {
        gl_.Enable(GL_CULL_FACE);
    } else {
        gl_.Disable(GL_CULL_FACE);
    }
}

// The closed pieces' faces first, then the planes'.
void MeshPass::DrawMerged() {
    const std::vector<std::uint32_t>& indices = merged_.indices();
    if (indices.empty()) return;
    // Stream writes the indices through the vertex array's own index binding, so this array has to
    // be bound before that call.
    gl_.BindVertexArray(mergedArray_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, mergedVertexBuffer_);
    Stream(GL_ARRAY_BUFFER, merged_.vertices(), mergedVertexCapacity_);
    Stream(GL_ELEMENT_ARRAY_BUFFER, indices, mergedIndexCapacity_);
    // Splits the index list in two: with one box and one plane merged, 36 indices are drawn with
    // culling, then 6 without it from byte 144.
    const std::size_t closed = merged_.closedIndexCount();
    CullFaces(true);
    if (closed > 0) gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(closed), GL_UNSIGNED_INT, nullptr);
    CullFaces(false);
    if (indices.size() > closed) {
        gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size() - closed), GL_UNSIGNED_INT,
                         reinterpret_cast<const void*>(closed * sizeof(std::uint32_t)));
    }
}

}  // namespace engine::window
