#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/color.h"
#include "engine/components/renderers.h"
#include "engine/window/camera_view.h"
#include "engine/window/primitive_meshes.h"

namespace engine {
class Scene;
}  // namespace engine

namespace engine::window {

using common::Color;

// The pieces of the unit meshes that a mesh is drawn with (a capsule is a tube and two caps).
enum class MeshPiece {
    Box,
    Sphere,
    CoarseSphere,
    TinySphere,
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
// on the screen is drawn coarse, less than 25 tiny (either outline strays from a circle by at most
// some 0.6 of a pixel). Built on the CPU alone, into the same storage every frame.
//
// Most meshes stand still from one frame to the next, so each renderer's instances are kept and made
// again only when what they are made of changes: its object's transform version (which a move of it
// or of an ancestor, or a new parent, changes), its mesh, or its material's colour, shader or curvature. An
// instance that changed but keeps its place is written over in the lists; they are written again only when a
// place changed (a renderer came or went, a sphere turned coarse, a see-through mesh moved) or the camera
// moved: as it moves, some sphere is likely to turn coarse or fine.
class MeshBatches {
public:
    void Build(const Scene& scene, const CameraView& view);

    const std::vector<MeshInstance>& instances() const { return instances_; }
    const std::vector<MeshRun>& solidRuns() const { return solidRuns_; }
    const std::vector<MeshRun>& seeThroughRuns() const { return seeThroughRuns_; }

private:
    static constexpr std::size_t kMostPieces = 3;  // a capsule's

    // One renderer's instances and what they were made of. The renderer's lifeline tells which
    // renderer it is, and holding it keeps another renderer from being taken for this one.
    struct Kept {
        std::shared_ptr<Lifeline> life;  // none: a hole left by a renderer that is gone
        // What the instances were made of.
        bool hasShape = false;
        bool hasLook = false;
        std::uint64_t transformVersion = 0;
        Mesh mesh;
        Color color;
        std::uint32_t shader = 0;  // in shaders_
        float curvature = 0.0f;
        // What was made of it.
        bool drawn = false;  // it has a mesh filter and a material that shows
        bool solid = true;
        Vector3 position;
        float across = 0.0f;  // a sphere's largest extent
        float depth = 0.0f;   // along the camera's view, for the see-through ones
        std::size_t pieceCount = 0;
        std::array<MeshPiece, kMostPieces> pieces{};
        std::array<std::uint32_t, kMostPieces> slots{};  // where they are in instances_
        // The first piece here and the others (a capsule's caps) apart, made for the first mesh of
        // more than one piece: most meshes are of one, and a crowd's kept pieces stay close.
        MeshInstance first;
        std::unique_ptr<std::array<MeshInstance, kMostPieces - 1>> others;

        MeshInstance& Instance(std::size_t piece) { return piece == 0 ? first : (*others)[piece - 1]; }
        const MeshInstance& Instance(std::size_t piece) const {
            return piece == 0 ? first : (*others)[piece - 1];
        }
    };

    struct Place {
        std::size_t pieceCount;
        std::array<MeshPiece, kMostPieces> pieces;
        bool solid;
        float depth;
        bool operator==(const Place&) const = default;
    };

    enum class Change { None, Instances, Place };

    struct SeeThrough {
        float depth;
        std::uint32_t kept;
        std::uint32_t piece;
    };

    // A shader's name and what it does, worked out once for all the materials that name it.
    struct Shader {
        std::string name;
        float lit = 1.0f;
        bool curved = false;
    };
    static constexpr std::size_t kMostShaders = 64;

    Kept& KeptFor(const MeshRenderer& renderer);
    std::uint32_t ShaderOf(const Material& material);
    Change Refresh(Kept& kept, const MeshRenderer& renderer, const CameraView& view);
    static Place PlaceOf(const Kept& kept);
    static void RemakeShape(Kept& kept, const GameObject& object, const MeshFilter& filter,
                            std::uint64_t version);
    void RemakeLook(Kept& kept, const Material& material, std::uint32_t shader) const;
    void DropHoles();
    void Tally(const Kept& kept);
    void WriteLists();

    std::vector<Kept> kept_;  // in the order of the enabled renderers, with holes
    std::size_t next_ = 0;    // the next of kept_ to match while building
    std::size_t holes_ = 0;
    bool built_ = false;
    bool viewChanged_ = false;  // in this build: which spheres are coarse, how far the meshes are
    bool rewrite_ = false;      // in this build: the lists are to be written again, not written over
    std::vector<Shader> shaders_;
    const Material* lastMaterial_ = nullptr;  // in this build, and its shader: meshes share materials
    std::uint32_t lastShader_ = 0;
    CameraView lastView_;
    std::array<std::size_t, static_cast<std::size_t>(MeshPiece::Count)> solidCounts_{};
    std::vector<SeeThrough> seeThrough_;
    std::vector<MeshInstance> instances_;
    std::vector<MeshRun> solidRuns_;
    std::vector<MeshRun> seeThroughRuns_;
};

}  // namespace engine::window
