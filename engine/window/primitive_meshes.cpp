#include "engine/window/primitive_meshes.h"

#include <cmath>

namespace engine::window {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSlices = 32;
constexpr int kStacks = 24;  // even, so that the equator is a row of the grid

using Index = std::uint32_t;

Index NextIndex(const PrimitiveMeshes& meshes) { return static_cast<Index>(meshes.vertices.size()); }
Index IndexCount(const PrimitiveMeshes& meshes) { return static_cast<Index>(meshes.indices.size()); }

void AddQuadIndices(PrimitiveMeshes& meshes, Index a, Index b, Index c, Index d) {
    meshes.indices.insert(meshes.indices.end(), {a, b, c, c, b, d});
}

MeshRange AddBox(PrimitiveMeshes& meshes) {
    const MeshRange range{IndexCount(meshes), 36};
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // Two axes across the face.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        const Vector3 v = Vector3::Cross(n, u);
        const Index first = NextIndex(meshes);
        for (int corner = 0; corner < 4; ++corner) {
            const float su = (corner & 1) ? 0.5f : -0.5f;
            const float sv = (corner & 2) ? 0.5f : -0.5f;
            meshes.vertices.push_back({n * 0.5f + u * su + v * sv, n});
        }
        AddQuadIndices(meshes, first, first + 1, first + 2, first + 3);
    }
    return range;
}

// Rows from the north pole (row 0) to the south pole, each of kSlices + 1 vertices.
void AddSphere(PrimitiveMeshes& meshes) {
    const Index first = NextIndex(meshes);
    for (int stack = 0; stack <= kStacks; ++stack) {
        const float polar = kPi * static_cast<float>(stack) / kStacks;
        for (int slice = 0; slice <= kSlices; ++slice) {
            const float azimuth = 2.0f * kPi * static_cast<float>(slice) / kSlices;
            const Vector3 n{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                            std::sin(polar) * std::sin(azimuth)};
            meshes.vertices.push_back({n * 0.5f, n});
        }
    }
    auto addRows = [&](int fromStack, int toStack) {
        const MeshRange range{IndexCount(meshes), 0};
        for (int stack = fromStack; stack < toStack; ++stack) {
            for (int slice = 0; slice < kSlices; ++slice) {
                const Index a = first + static_cast<Index>(stack * (kSlices + 1) + slice);
                const Index b = a + kSlices + 1;
                AddQuadIndices(meshes, a, a + 1, b, b + 1);
            }
        }
        return MeshRange{range.firstIndex, IndexCount(meshes) - range.firstIndex};
    };
    meshes.upperHalfSphere = addRows(0, kStacks / 2);
    meshes.lowerHalfSphere = addRows(kStacks / 2, kStacks);
    meshes.sphere = {meshes.upperHalfSphere.firstIndex,
                     meshes.upperHalfSphere.indexCount + meshes.lowerHalfSphere.indexCount};
}

void AddCylinder(PrimitiveMeshes& meshes) {
    const Index side = NextIndex(meshes);
    for (int slice = 0; slice <= kSlices; ++slice) {
        const float azimuth = 2.0f * kPi * static_cast<float>(slice) / kSlices;
        const Vector3 n{std::cos(azimuth), 0.0f, std::sin(azimuth)};
        meshes.vertices.push_back({n * 0.5f + Vector3{0, 0.5f, 0}, n});
        meshes.vertices.push_back({n * 0.5f + Vector3{0, -0.5f, 0}, n});
    }
    meshes.tube.firstIndex = IndexCount(meshes);
    for (int slice = 0; slice < kSlices; ++slice) {
        const Index a = side + static_cast<Index>(slice * 2);
        AddQuadIndices(meshes, a, a + 2, a + 1, a + 3);
    }
    meshes.tube.indexCount = IndexCount(meshes) - meshes.tube.firstIndex;
    for (float y : {0.5f, -0.5f}) {
        const Vector3 n{0, y > 0 ? 1.0f : -1.0f, 0};
        const Index centre = NextIndex(meshes);
        meshes.vertices.push_back({{0, y, 0}, n});
        for (int slice = 0; slice <= kSlices; ++slice) {
            const float azimuth = 2.0f * kPi * static_cast<float>(slice) / kSlices;
            meshes.vertices.push_back({{0.5f * std::cos(azimuth), y, 0.5f * std::sin(azimuth)}, n});
        }
        for (int slice = 0; slice < kSlices; ++slice) {
            const Index rim = centre + 1 + static_cast<Index>(slice);
            meshes.indices.insert(meshes.indices.end(), {centre, rim, rim + 1});
        }
    }
    meshes.cylinder = {meshes.tube.firstIndex, IndexCount(meshes) - meshes.tube.firstIndex};
}

MeshRange AddPlane(PrimitiveMeshes& meshes) {
    const MeshRange range{IndexCount(meshes), 6};
    const Index first = NextIndex(meshes);
    for (int corner = 0; corner < 4; ++corner) {
        const float x = (corner & 1) ? 0.5f : -0.5f;
        const float z = (corner & 2) ? 0.5f : -0.5f;
        meshes.vertices.push_back({{x, 0, z}, {0, 1, 0}});
    }
    AddQuadIndices(meshes, first, first + 1, first + 2, first + 3);
    return range;
}

}  // namespace

PrimitiveMeshes BuildPrimitiveMeshes() {
    PrimitiveMeshes meshes;
    meshes.box = AddBox(meshes);
    AddSphere(meshes);
    AddCylinder(meshes);
    meshes.plane = AddPlane(meshes);
    return meshes;
}

}  // namespace engine::window
