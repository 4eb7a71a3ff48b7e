#pragma once

#include "engine/window/camera_view.h"
#include "engine/window/gl.h"
#include "engine/window/merged_meshes.h"
#include "engine/window/mesh_batches.h"
#include "engine/window/primitive_meshes.h"
#include "engine/window/shader.h"

namespace engine {
class Scene;
}

namespace engine::window {

// Draws every enabled mesh renderer of the active objects with one directional light and ambient
// light from the sky and the ground; see-through colours are blended after the solid ones. Each run
// of instances of one piece is one draw call, so a crowd of alike objects costs a call or two. With
// merging on, the solid runs whose vertices fit are merged on the CPU into one call (MergedMeshes),
// for renderers that set up each instance on its own.
class MeshPass {
public:
    explicit MeshPass(const Gl& gl);
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;
    ~MeshPass();

    bool ok() const { return program_.ok(); }
    const std::string& error() const { return program_.error(); }
    void Draw(const Scene& scene, const CameraView& view);
    void SetMerging(bool merging) { merging_ = merging; }

private:
    void MakeMergedArray();
    // Where a program's uniforms are, looked up once.
    struct Uniforms {
        GLint viewProjection = -1;
        GLint camera = -1;
        GLint groundForward = -1;
    };
    static Uniforms UniformsOf(const ShaderProgram& program);
    void UseProgram(const ShaderProgram& program, const Uniforms& uniforms, const CameraView& view,
                    Vector3 groundForward);
    void CullFaces(bool cull);
    template <class T>
    void Stream(GLenum target, const std::vector<T>& items, std::size_t& capacity);
    void DrawRun(const MeshRun& run);
    void DrawMerged();

    const Gl& gl_;
    ShaderProgram program_;
    ShaderProgram mergedProgram_;
    Uniforms uniforms_;
    Uniforms mergedUniforms_;
    PrimitiveMeshes meshes_;
    MeshBatches batches_;
    MergedMeshes merged_;
    bool merging_ = false;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;  // what each buffer has room for
    GLuint mergedArray_ = 0;
    GLuint mergedVertexBuffer_ = 0;
    GLuint mergedIndexBuffer_ = 0;
    std::size_t mergedVertexCapacity_ = 0;
    std::size_t mergedIndexCapacity_ = 0;
};

}  // namespace engine::window
