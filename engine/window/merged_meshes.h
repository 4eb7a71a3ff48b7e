#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/color.h"
#include "engine/window/mesh_batches.h"
#include "engine/window/primitive_meshes.h"

namespace engine::window {

// One vertex of a merged list: already where its instance puts it, with its instance's look.
struct MergedVertex {
    std::array<float, 3> position;
    std::array<float, 3> normal;  // not of length 1: the shader makes it so
    Color color;
    float lit = 1.0f;
    float curvature = 0.0f;
};

// The solid instances of whole runs, their vertices moved on the CPU into one list, to be drawn
// with a call or two: for renderers that set up each instance of an instanced call as a draw of its
// own (browsers that draw in software), where a crowd of small meshes costs a draw each. Runs are
// taken in their order while their vertices fit in kMostVertices; the rest stay instanced. The
// closed pieces' faces come first, then the planes', whose both sides are drawn.
class MergedMeshes {
public:
    static constexpr std::size_t kMostVertices = 65536;

    explicit MergedMeshes(const PrimitiveMeshes& meshes);

    void Build(const std::vector<MeshInstance>& instances, const std::vector<MeshRun>& solidRuns);

    const std::vector<MergedVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t closedIndexCount() const { return closedIndexCount_; }  // the first indices
    // Whether solid run k of the last build was merged.
    bool Merged(std::size_t run) const { return run < merged_.size() && merged_[run] != 0; }
    bool MergedEvery() const { return std::find(merged_.begin(), merged_.end(), 0) == merged_.end(); }

private:
    // The vertices a piece's indices reach, which lie together in the unit meshes' list.
    struct Span {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    void Add(const MeshInstance& instance, MeshPiece piece, std::vector<std::uint32_t>& indices);

    const PrimitiveMeshes& meshes_;
    std::array<Span, static_cast<std::size_t>(MeshPiece::Count)> spans_{};
    std::vector<MergedVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<std::uint32_t> planeIndices_;  // scratch room, joined after the closed ones
    std::vector<std::uint8_t> merged_;
    std::size_t closedIndexCount_ = 0;
};

}  // namespace engine::window
