#pragma once

#include <cstdint>
#include <vector>

#include "common/vector3.h"

namespace engine::window {

using common::Vector3;

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

// A run of triangles in the shared index list.
struct MeshRange {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// The unit primitives, all centred on the origin in one vertex and index list:
//   box       1 x 1 x 1
//   sphere    diameter 1, with its upper and lower halves drawable on their own (capsule caps), and
//             a coarse one of far fewer triangles for spheres that look small on the screen
//   cylinder  diameter 1, height 1 along y; `tube` is its side without the end discs
//   plane     1 x 1 in the x-z plane, facing +y
struct PrimitiveMeshes {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    MeshRange box;
    MeshRange sphere;
    MeshRange upperHalfSphere;
    MeshRange lowerHalfSphere;
    MeshRange coarseSphere;
    MeshRange tinySphere;
    MeshRange cylinder;
    MeshRange tube;
    MeshRange plane;
};

PrimitiveMeshes BuildPrimitiveMeshes();

}  // namespace engine::window
