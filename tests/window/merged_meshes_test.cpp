#include <gtest/gtest.h>

#include <vector>

#include "engine/window/merged_meshes.h"

using engine::window::MergedMeshes;
using engine::window::MeshInstance;
using engine::window::MeshPiece;
using engine::window::MeshRun;

namespace {

MeshInstance Placed(float x) {
    MeshInstance instance;
    instance.model = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, x, 5, 6, 1};  // scale (2, 3, 4), then move
    instance.normalMatrix = {0.5f, 0, 0, 0, 1.0f / 3.0f, 0, 0, 0, 0.25f};
    instance.color = {0.1f, 0.2f, 0.3f, 1.0f};
    instance.curvature = 0.01f;
    return instance;
}

}  // namespace

// Each merged vertex is its unit vertex placed by its instance, with the instance's look; the runs
// are taken in order while they fit, the planes' faces after the closed ones'.
TEST(MergedMeshes, PlaceEachInstancesVerticesAndTakeTheRunsThatFit) {
    const engine::window::PrimitiveMeshes meshes = engine::window::BuildPrimitiveMeshes();
    MergedMeshes merged(meshes);
    const std::size_t fineSphere = 33 * 25;  // vertices of the fine sphere's grid
    const std::size_t tooMany = MergedMeshes::kMostVertices / fineSphere + 1;
    std::vector<MeshInstance> instances;
    for (std::size_t i = 0; i < 2 + tooMany + 1; ++i) instances.push_back(Placed(static_cast<float>(i)));
    const std::vector<MeshRun> runs = {{MeshPiece::Plane, 0, 1},
                                       {MeshPiece::Box, 1, 1},
                                       {MeshPiece::Sphere, 2, tooMany},
                                       {MeshPiece::TinySphere, 2 + tooMany, 1}};
    merged.Build(instances, runs);

    EXPECT_TRUE(merged.Merged(0));
    EXPECT_TRUE(merged.Merged(1));
    EXPECT_FALSE(merged.Merged(2)) << "its vertices do not fit";
    EXPECT_TRUE(merged.Merged(3)) << "a later run that fits is merged";
    const engine::window::MeshRange box = engine::window::RangeOf(meshes, MeshPiece::Box);
    const engine::window::MeshRange plane = engine::window::RangeOf(meshes, MeshPiece::Plane);
    const engine::window::MeshRange tiny = engine::window::RangeOf(meshes, MeshPiece::TinySphere);
    ASSERT_EQ(merged.closedIndexCount(), box.indexCount + tiny.indexCount);
    ASSERT_EQ(merged.indices().size(), merged.closedIndexCount() + plane.indexCount);

    // The box's first face, placed by instance 1: its vertices are the unit ones scaled and moved.
    for (std::uint32_t i = 0; i < box.indexCount; ++i) {
        const engine::window::MergedVertex& out = merged.vertices()[merged.indices()[i]];
        const auto& unit = meshes.vertices[meshes.indices[box.firstIndex + i]];
        EXPECT_FLOAT_EQ(out.position[0], unit.position.x * 2 + 1);
        EXPECT_FLOAT_EQ(out.position[1], unit.position.y * 3 + 5);
        EXPECT_FLOAT_EQ(out.position[2], unit.position.z * 4 + 6);
        EXPECT_FLOAT_EQ(out.normal[0], unit.normal.x * 0.5f);
        EXPECT_FLOAT_EQ(out.normal[2], unit.normal.z * 0.25f);
        EXPECT_EQ(out.color, instances[1].color);
        EXPECT_FLOAT_EQ(out.curvature, 0.01f);
    }
    // The plane's faces come last and are the plane's.
    const engine::window::MergedVertex& planeCorner =
        merged.vertices()[merged.indices()[merged.closedIndexCount()]];
    EXPECT_FLOAT_EQ(planeCorner.position[1], 5.0f) << "a unit plane lies at height 0, moved up by 5";
}
