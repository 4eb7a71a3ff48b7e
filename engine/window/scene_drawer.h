#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/window/font_atlas.h"
#include "engine/window/gl.h"
#include "engine/window/interface_pass.h"
#include "engine/window/mesh_pass.h"
#include "engine/window/shape_renderer.h"
#include "engine/window/world_pass.h"

namespace engine::window {

// Draws a frame of the scene into the bound framebuffer, at the input's screen size:
//   1. clear with the main camera's background colour (black without a camera)
//   2. meshes, lit, with depth
//   3. sprites, lines, trails and particles, hidden by meshes in front of them
//   4. world texts
//   5. the canvases
class SceneDrawer : public Drawer {
public:
    SceneDrawer(const Gl& gl, const FontAtlas& atlas);

    // False when a shader failed to build; error() says why.
    bool ok() const { return shapes_.ok() && meshes_.ok(); }
    std::string error() const { return shapes_.ok() ? meshes_.error() : shapes_.error(); }

    void Draw(Scene& scene) override;
    // The same frame in two parts, which may go into two framebuffers of the screen's size:
    // 1 to 4, then 5 over them.
    void DrawWorld(Scene& scene);
    void DrawInterface(Scene& scene);

    // Merges solid meshes into few draw calls on the CPU (see MeshPass), off unless set.
    void SetMergingMeshes(bool merging) { meshes_.SetMerging(merging); }

    // Whether a frame of the scene has meshes to draw. Only their edges gain from multisampling:
    // the shapes, lines and texts smooth their own.
    static bool DrawsMeshes(const Scene& scene);

private:
    const Gl& gl_;
    const FontAtlas& atlas_;
    ShapeRenderer shapes_;
    MeshPass meshes_;
    WorldPass world_;
    InterfacePass interface_;
    ShapeBatch worldBatch_;
    ShapeBatch worldTextBatch_;
    ShapeBatch interfaceBatch_;
};

}  // namespace engine::window
