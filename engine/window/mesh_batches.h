#pragma once

#include <array>
#include <vector>

#include "common/color.h"
#include "engine/components/renderers.h"
#include "engine/window/camera_view.h"
#include "engine/window/primitive_meshes.h"

namespace engine {
class Scene;
}

namespace engine::window {

using common::Color;

// The pieces of the unit meshes that a mesh is drawn with (a capsule is a tube and two caps).
enum class MeshPiece {
    Box,
    Sphere,
    CoarseSphere,
    UpperHalfSphere,
    LowerHalfSphere,
    Cylinder,
    Tube,
    Plane,
    Count
};

MeshRange RangeOf(const PrimitiveMeshes& meshes, MeshPiece piece);

// One drawn piece, as the mesh shader reads it per instance: where it is, how its normals turn, its
// colour, whether light falls on it and how far the curved-world shader bends it.
struct MeshInstance {
    std::array<float, 16> model;
    std::array<float, 9> normalMatrix;
    Color color;
    float lit = 1.0f;
    float curvature = 0.0f;
};

// A run of instances of one piece, drawn with one call.
struct MeshRun {
    MeshPiece piece = MeshPiece::Box;
    std::size_t first = 0;  // in the instances
    std::size_t count = 0;
};

// Every enabled mesh renderer of a scene as instances grouped into runs of one piece: solid ones by
// piece, see-through ones from far to near (runs of one piece next to each other in that order).
// A mesh's full extent in its object's axes is its size times the object's scale (a box's edges, a
// sphere's diameters, a capsule's or cylinder's diameter x height x diameter, a plane's width x - x
// depth); a capsule's caps stay round when it is stretched, and a sphere less than 64 pixels across
// on the screen is drawn coarse. Built on the CPU alone, into the same storage every frame.
class MeshBatches {
public:
    void Build(const Scene& scene, const CameraView& view);

    const std::vector<MeshInstance>& instances() const { return instances_; }
    const std::vector<MeshRun>& solidRuns() const { return solidRuns_; }
    const std::vector<MeshRun>& seeThroughRuns() const { return seeThroughRuns_; }

private:
    struct SeeThrough {
        MeshPiece piece;
        float depth;
        MeshInstance instance;
    };

    std::array<std::vector<MeshInstance>, static_cast<std::size_t>(MeshPiece::Count)> solidByPiece_;
    std::vector<SeeThrough> seeThrough_;
    std::vector<MeshInstance> instances_;
    std::vector<MeshRun> solidRuns_;
    std::vector<MeshRun> seeThroughRuns_;
};

}  // namespace engine::window
