/*
 * Checks the matrices used for drawing against the engine's own arithmetic. Cameras are built in a
 * small test world, and their view-projection matrix must put points on the same pixels as the
 * camera's own conversion, with depths that grow with distance. Model and normal matrices are then
 * compared with scaling, turning and moving done by hand on vectors.
 */
#include <gtest/gtest.h>

#include "engine/components/camera.h"
#include "engine/window/camera_view.h"
#include "engine/window/matrix.h"
#include "tests/engine_fixture.h"

namespace win = engine::window;
using engine::Vector3;

namespace {

struct CameraCase {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 angles;
};

class CameraViews : public ::testing::TestWithParam<CameraCase> {};

// Drawing and the games' pointer conversions must agree on where a world point is on screen.
TEST_P(CameraViews, PutWorldPointsWhereTheCameraSaysTheyAreOnScreen) {
    const CameraCase& c = GetParam();
    // Filled in by the scene callback and read after Start, while the world still owns the camera.
    engine::Camera* camera = nullptr;
    TestWorld world([&](engine::Scene& scene) {
        auto& object = scene.CreateObject("Main Camera");
        object.SetPosition(c.position);
        object.SetEulerAngles(c.angles);
        camera = &object.AddComponent<engine::Camera>();
        camera->orthographic = c.orthographic;
        // Both lens settings are given in each case; the orthographic flag decides which one
        // counts.
        camera->orthographicSize = 4.0f;
        camera->fieldOfView = 50.0f;
    });
    world.Start();
    // WorldToScreenPoint takes no size, so the input must be told the same 800 by 450 that the
    // view is built for.
    world.engine->input().SetScreenSize(800, 450);
    const win::CameraView view = win::MakeCameraView(*camera, 800, 450);
    for (const Vector3 point :
         {Vector3{0, 0, 0}, Vector3{2, 1, 3}, Vector3{-3, 2, 1}, Vector3{1, -1.5f, 6}}) {
        const Vector3 expected = camera->WorldToScreenPoint(point);
        const Vector3 ndc = view.viewProjection.TransformPoint(point);
        // Maps -1..1 onto 0..800, and below onto 0..450 with y growing upwards. For the "flat"
        // camera, 4 units fill the upper 225 pixels, so (2, 1, 3) lands at x = 400 + 2 * 56.25 =
        // 512.5 and y = 281.25.
        EXPECT_NEAR((ndc.x + 1.0f) * 400.0f, expected.x, 0.01f)
            << point.x << "," << point.y << "," << point.z;
        EXPECT_NEAR((ndc.y + 1.0f) * 225.0f, expected.y, 0.01f)
            << point.x << "," << point.y << "," << point.z;
        EXPECT_GT(ndc.z, -1.0f) << "in front of the near plane";
        EXPECT_LT(ndc.z, 1.0f) << "before the far plane";
    }
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraViews,
                         ::testing::Values(CameraCase{"flat", true, {0, 0, -10}, {}},
                                           CameraCase{"flat_moved", true, {3, -2, -10}, {0, 0, 15}},
                                           CameraCase{"perspective", false, {0, 0, -10}, {}},
                                           CameraCase{"perspective_turned", false, {1, 4, -8}, {20, -10, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraView, NearerPointsGetSmallerDepths) {
    engine::Camera* camera = nullptr;
    TestWorld world([&](engine::Scene& scene) {
        auto& object = scene.CreateObject("Main Camera");
        object.SetPosition({0, 0, -10});
        camera = &object.AddComponent<engine::Camera>();
        camera->orthographic = false;
    });
    world.Start();
    const win::CameraView view = win::MakeCameraView(*camera, 640, 360);
    // From the camera at z = -10, this point is 5 units ahead and the next one 15.
    const float near = view.viewProjection.TransformPoint({0, 0, -5}).z;
    const float far = view.viewProjection.TransformPoint({0, 0, 5}).z;
    EXPECT_LT(near, far);
    // A pixel covers more of the world the farther away it is measured.
    EXPECT_GT(view.PixelSizeAt({0, 0, 5}), view.PixelSizeAt({0, 0, -5}));
}

}  // namespace

// A placed piece's matrix takes a point through scale, then rotation, then position, and its normal
// matrix turns normals so they stay square to a scaled surface.
TEST(Placement, TheModelMatrixScalesTurnsAndMovesAndTheNormalMatrixKeepsNormalsSquare) {
    using engine::window::Mat3;
    using engine::window::Mat4;
    const engine::Vector3 position{3, -2, 5};
    // Uneven on purpose: with equal factors, a normal scaled like a point would still be square to
    // its surface and the check below would prove nothing.
    const engine::Vector3 scale{2, 0.5f, 3};
    for (const engine::Vector3 turn :
         {engine::Vector3{0, 0, 0}, engine::Vector3{30, 0, 0}, engine::Vector3{10, 70, -40}}) {
        const engine::Quaternion rotation = engine::Quaternion::Euler(turn);
        const Mat4 model = Mat4::TRS(position, rotation, scale);
        for (const engine::Vector3 point : {engine::Vector3{1, 0, 0}, engine::Vector3{0.3f, -1, 2}}) {
            // Unturned, the point (1, 0, 0) is scaled to (2, 0, 0) and moved to (5, -2, 5).
            const engine::Vector3 expected = position + rotation * engine::Vector3::Scale(point, scale);
            const engine::Vector3 placed = model.TransformPoint(point);
            EXPECT_NEAR((placed - expected).Magnitude(), 0.0f, 1e-4f);
        }
        // A tangent of the unit sphere, scaled onto the ellipsoid, stays square to its normal.
        const engine::Vector3 normal = engine::Vector3{1, 1, 0}.Normalized();
        // Scaled, it becomes (-2, 0.5, 0). The normal (0.71, 0.71, 0) scaled the same way would
        // give a dot product of about -2.65; divided by the scale instead, it becomes (0.35, 1.41,
        // 0) and the product is 0.
        const engine::Vector3 tangent{-1, 1, 0};
        const Mat3 normals = Mat3::NormalMatrix(rotation, scale);
        // The nine numbers are stored column by column, so a row is made of entries three apart.
        const engine::Vector3 turnedNormal{
            normals.m[0] * normal.x + normals.m[3] * normal.y + normals.m[6] * normal.z,
            normals.m[1] * normal.x + normals.m[4] * normal.y + normals.m[7] * normal.z,
            normals.m[2] * normal.x + normals.m[5] * normal.y + normals.m[8] * normal.z};
        const engine::Vector3 turnedTangent = rotation * engine::Vector3::Scale(tangent, scale);
        EXPECT_NEAR(engine::Vector3::Dot(turnedNormal, turnedTangent), 0.0f, 1e-4f);
    }
}
