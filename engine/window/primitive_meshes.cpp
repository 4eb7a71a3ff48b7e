/*
 * Generates the unit shapes as triangles in one vertex list and one index list, and notes for each
 * the stretch of indices that draws it. Indices count from the start of the shared vertex list, so
 * a range needs no base vertex. The builders append and read the lists' sizes as they go, so a
 * range that covers two parts relies on their being added back to back. Triangles of the closed
 * shapes turn counter-clockwise about the outward normal, which the culling in mesh_pass.cpp
 * depends on.
 */
#include "engine/window/primitive_meshes.h"

#include <cmath>

namespace engine::window {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSlices = 32;
constexpr int kStacks = 24;  // even, so that the equator is a row of the grid
// A sphere has slices x stacks x 2 triangles: 1536 for the fine one, 320 for the coarse and 120
// for the tiny.
constexpr int kCoarseSlices = 16;
constexpr int kCoarseStacks = 10;
constexpr int kTinySlices = 10;
constexpr int kTinyStacks = 6;

using Index = std::uint32_t;

Index NextIndex(const PrimitiveMeshes& meshes) { return static_cast<Index>(meshes.vertices.size()); }
Index IndexCount(const PrimitiveMeshes& meshes) { return static_cast<Index>(meshes.indices.size()); }

// c lies across from a, and d across from b. The triangles a-b-c and c-b-d turn the same way,
// counter-clockwise about the normal if (b - a) x (c - a) points along it.
void AddQuadIndices(PrimitiveMeshes& meshes, Index a, Index b, Index c, Index d) {
    meshes.indices.insert(meshes.indices.end(), {a, b, c, c, b, d});
}

MeshRange AddBox(PrimitiveMeshes& meshes) {
    // Taken before anything is added: 6 faces x 2 triangles x 3 corners. Each face has four
    // vertices of its own, because a corner shared by three faces needs three normals.
    const MeshRange range{IndexCount(meshes), 36};
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // Two axes across the face.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        // u is at right angles to n, so u x v gives n back and the quad faces outwards: for n =
        // +x, u is +y and v is +z.
        const Vector3 v = Vector3::Cross(n, u);
        const Index first = NextIndex(meshes);
        for (int corner = 0; corner < 4; ++corner) {
            // Bit 0 of the corner picks the side along u and bit 1 the side along v, so corner 2
            // is at -u, +v.
            const float su = (corner & 1) ? 0.5f : -0.5f;
            const float sv = (corner & 2) ? 0.5f : -0.5f;
            meshes.vertices.push_back({n * 0.5f + u * su + v * sv, n});
        }
        AddQuadIndices(meshes, first, first + 1, first + 2, first + 3);
    }
    return range;
}

// Rows from the north pole (row 0) to the south pole, each of `slices` + 1 vertices; the rows of
// [fromStack, toStack) as one range, so that a half can be drawn alone.
struct SphereGrid {
    Index first;
    int slices;
    int stacks;
};

// The last vertex of a row repeats the place of the first, so quads never have to wrap round. The
// fine sphere takes 25 rows of 33 vertices, 825 in all.
SphereGrid AddSphereVertices(PrimitiveMeshes& meshes, int slices, int stacks) {
    const SphereGrid grid{NextIndex(meshes), slices, stacks};
    for (int stack = 0; stack <= stacks; ++stack) {
        const float polar = kPi * static_cast<float>(stack) / static_cast<float>(stacks);
        for (int slice = 0; slice <= slices; ++slice) {
            const float azimuth = 2.0f * kPi * static_cast<float>(slice) / static_cast<float>(slices);
            const Vector3 n{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                            std::sin(polar) * std::sin(azimuth)};
            meshes.vertices.push_back({n * 0.5f, n});
        }
    }
    return grid;
}

MeshRange AddSphereRows(PrimitiveMeshes& meshes, const SphereGrid& grid, int fromStack, int toStack) {
    const Index firstIndex = IndexCount(meshes);
    for (int stack = fromStack; stack < toStack; ++stack) {
        for (int slice = 0; slice < grid.slices; ++slice) {
            // b is the vertex right below a, one row on: with 32 slices, stack 1 and slice 0 give
            // a = first + 33 and b = first + 66.
            const Index a = grid.first + static_cast<Index>(stack * (grid.slices + 1) + slice);
            const Index b = a + static_cast<Index>(grid.slices) + 1;
            // In the rows at the poles, one triangle of each quad has two corners at the pole and
            // covers practically nothing.
            AddQuadIndices(meshes, a, a + 1, b, b + 1);
        }
    }
    return MeshRange{firstIndex, IndexCount(meshes) - firstIndex};
}

void AddSphere(PrimitiveMeshes& meshes) {
    const SphereGrid fine = AddSphereVertices(meshes, kSlices, kStacks);
    meshes.upperHalfSphere = AddSphereRows(meshes, fine, 0, kStacks / 2);
    // Has to follow the upper half directly, since the whole sphere is one range over both: 2304 +
    // 2304 = 4608 indices.
    meshes.lowerHalfSphere = AddSphereRows(meshes, fine, kStacks / 2, kStacks);
    meshes.sphere = {meshes.upperHalfSphere.firstIndex,
                     meshes.upperHalfSphere.indexCount + meshes.lowerHalfSphere.indexCount};
    const SphereGrid coarse = AddSphereVertices(meshes, kCoarseSlices, kCoarseStacks);
    meshes.coarseSphere = AddSphereRows(meshes, coarse, 0, kCoarseStacks);
    const SphereGrid tiny = AddSphereVertices(meshes, kTinySlices, kTinyStacks);
    meshes.tinySphere = AddSphereRows(meshes, tiny, 0, kTinyStacks);
}

// The rims are stored twice, with sideways normals for the side and upright ones for the discs,
// which keeps the edge sharp.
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
        // Top and bottom vertices alternate, so a is on top, a + 1 below it, and a + 2 and a + 3
        // are the next pair round.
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
        // Counter-clockwise seen from outside, above the top and below the bottom.
        for (int slice = 0; slice < kSlices; ++slice) {
            const Index rim = centre + 1 + static_cast<Index>(slice);
            if (y > 0) {
                meshes.indices.insert(meshes.indices.end(), {centre, rim + 1, rim});
            } else {
                meshes.indices.insert(meshes.indices.end(), {centre, rim, rim + 1});
            }
        }
    }
    // The discs come right after the tube, so one range covers both: 192 indices of side and 192
    // of discs.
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
    // Here (b - a) x (c - a) points down, against the +y normal. Planes are drawn with culling
    // off, so the winding does not decide whether they show.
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
