#include <gtest/gtest.h>

#include "engine/window/mesh_batches.h"
#include "engine/window/primitive_meshes.h"

using engine::Vector3;
using engine::window::MeshPiece;

// The faces a solid mesh turns away from the camera are left out when it is drawn, so every face of
// a closed piece must be wound counter-clockwise about its outward normal (its vertices' normals).
TEST(PrimitiveMeshes, EveryFaceOfAClosedPieceIsWoundAboutItsOutwardNormal) {
    const engine::window::PrimitiveMeshes meshes = engine::window::BuildPrimitiveMeshes();
    for (int p = 0; p < static_cast<int>(MeshPiece::Count); ++p) {
        const auto piece = static_cast<MeshPiece>(p);
        if (piece == MeshPiece::Plane) continue;  // both its sides are drawn
        const engine::window::MeshRange range = engine::window::RangeOf(meshes, piece);
        ASSERT_GT(range.indexCount, 0u) << "piece " << p;
        int faces = 0;
        for (std::uint32_t i = range.firstIndex; i < range.firstIndex + range.indexCount; i += 3) {
            const auto& a = meshes.vertices[meshes.indices[i]];
            const auto& b = meshes.vertices[meshes.indices[i + 1]];
            const auto& c = meshes.vertices[meshes.indices[i + 2]];
            const Vector3 wound = Vector3::Cross(b.position - a.position, c.position - a.position);
            if (wound.Magnitude() < 1e-6f) continue;  // a pole's sliver, which covers no pixel
            faces += 1;
            EXPECT_GT(Vector3::Dot(wound, a.normal + b.normal + c.normal), 0.0f)
                << "piece " << p << ", face at index " << i;
        }
        EXPECT_GT(faces, 0) << "piece " << p;
    }
}
