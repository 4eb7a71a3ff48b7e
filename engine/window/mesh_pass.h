#pragma once

#include <vector>

#include "common/color.h"
#include "engine/renderers.h"
#include "engine/window/camera_view.h"
#include "engine/window/gl.h"
#include "engine/window/primitive_meshes.h"
#include "engine/window/shader.h"

namespace engine {
class Scene;
}

namespace engine::window {

using common::Color;

// One primitive to draw: a range of the unit meshes placed by a model matrix.
struct MeshDraw {
    MeshRange range;
    Mat4 model;
    Mat3 normalMatrix;
    Color color;
    bool lit = true;
    float depth = 0.0f;  // distance along the camera's view, to order see-through meshes
};

// The draws of one object's mesh, for a mesh whose full extent in the object's axes is `size`
// times the object's scale (a box's edges, a sphere's diameters, a capsule's or cylinder's
// diameter x height x diameter, a plane's width x - x depth). A capsule's caps stay round when it
// is stretched. Appends to `draws`.
void AddMeshDraws(const PrimitiveMeshes& meshes, Primitive primitive, Vector3 extent, Vector3 position,
                  const Quaternion& rotation, const Color& color, bool lit, std::vector<MeshDraw>& draws);

// Draws every enabled mesh renderer of the active objects with one directional light and ambient
// light from the sky and the ground; see-through colours are blended after the solid ones.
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
    void Collect(const Scene& scene, const CameraView& view);
    void Submit(const MeshDraw& draw);

    const Gl& gl_;
    ShaderProgram program_;
    PrimitiveMeshes meshes_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLint viewProjectionUniform_ = -1;
    GLint modelUniform_ = -1;
    GLint normalMatrixUniform_ = -1;
    GLint colorUniform_ = -1;
    GLint litUniform_ = -1;
    GLint cameraUniform_ = -1;
    std::vector<MeshDraw> solid_;
    std::vector<MeshDraw> seeThrough_;
};

}  // namespace engine::window
