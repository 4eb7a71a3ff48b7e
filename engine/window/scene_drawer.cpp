/*
 * Draws a scene in two stages: the world as the main camera sees it, then the interface in pixel
 * coordinates over it. Each stage has its passes fill batches, which the shape renderer draws; the
 * batches are members, cleared before each use. DrawWorld must come first, because it sets the
 * viewport and clears the framebuffer.
 */
#include "engine/window/scene_drawer.h"

#include "engine/components/camera.h"
#include "engine/components/renderers.h"

namespace engine::window {

SceneDrawer::SceneDrawer(const Gl& gl, const FontAtlas& atlas)
    : gl_(gl), atlas_(atlas), shapes_(gl, atlas), meshes_(gl) {}

bool SceneDrawer::DrawsMeshes(const Scene& scene) {
    // DrawWorld skips meshes without a main camera, so enabled renderers alone are not enough.
    return Camera::Main(scene) && !scene.Enabled<MeshRenderer>().empty();
}

void SceneDrawer::Draw(Scene& scene) {
    DrawWorld(scene);
    DrawInterface(scene);
}

void SceneDrawer::DrawWorld(Scene& scene) {
    const Input& input = scene.engine().input();
    const int width = input.ScreenWidth();
    const int height = input.ScreenHeight();
    gl_.Viewport(0, 0, width, height);
    // Clearing depth obeys the depth mask; with the mask off, the last frame's depths would
    // survive the clear below.
    gl_.DepthMask(GL_TRUE);

    const Camera* camera = Camera::Main(scene);
    const Color background = camera ? camera->backgroundColor : Color::Black();
    gl_.ClearColor(background.r, background.g, background.b, 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera) {
        const CameraView view = MakeCameraView(*camera, width, height);
        meshes_.Draw(scene, view);
        worldBatch_.Clear();
        worldTextBatch_.Clear();
        world_.Build(scene, view, atlas_, worldBatch_, worldTextBatch_);
        shapes_.Draw(worldBatch_, view.viewProjection, true);
        // Texts have their own batch so that they can be drawn after the shapes and with a
        // different last argument.
        shapes_.Draw(worldTextBatch_, view.viewProjection, false);
    }
}

void SceneDrawer::DrawInterface(Scene& scene) {
    const Input& input = scene.engine().input();
    interfaceBatch_.Clear();
    interface_.Build(scene, atlas_, interfaceBatch_);
    shapes_.Draw(interfaceBatch_, Mat4::PixelSpace(input.ScreenWidth(), input.ScreenHeight()), false);
}

}  // namespace engine::window
