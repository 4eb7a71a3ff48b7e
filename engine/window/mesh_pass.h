#pragma once

#include "engine/window/camera_view.h"
#include "engine/window/gl.h"
#include "engine/window/mesh_batches.h"
#include "engine/window/primitive_meshes.h"
#include "engine/window/shader.h"

namespace engine {
class Scene;
}

namespace engine::window {

// Draws every enabled mesh renderer of the active objects with one directional light and ambient
// light from the sky and the ground; see-through colours are blended after the solid ones. Each run
// of instances of one piece is one draw call, so a crowd of alike objects costs a call or two.
class MeshPass {
public:
    explicit MeshPass(const Gl& gl);
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;
    ~MeshPass();

    bool ok() const { return program_.ok(); }
    const std::string& error() const { return program_.error(); }
    void Draw(const Scene& scene, const CameraView& view);

private:
    void Upload(const std::vector<MeshInstance>& instances);
    void DrawRun(const MeshRun& run);

    const Gl& gl_;
    ShaderProgram program_;
    PrimitiveMeshes meshes_;
    MeshBatches batches_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;  // instances the buffer has room for
    GLint viewProjectionUniform_ = -1;
    GLint cameraUniform_ = -1;
    GLint forwardUniform_ = -1;
};

}  // namespace engine::window
