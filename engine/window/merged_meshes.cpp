/*
 * Bakes runs of instanced pieces into one vertex and index list in world space. The constructor
 * measures once which vertices each piece's indices reach. Each Build then starts from empty
 * lists, takes or skips whole runs by that measure, and has Add transform and copy the vertices.
 * The unit meshes are held by reference, so they must outlive this object and keep their layout.
 */
#include "engine/window/merged_meshes.h"

#include <algorithm>
#include <limits>

namespace engine::window {

MergedMeshes::MergedMeshes(const PrimitiveMeshes& meshes) : meshes_(meshes) {
    for (std::size_t p = 0; p < spans_.size(); ++p) {
        const MeshRange range = RangeOf(meshes_, static_cast<MeshPiece>(p));
        std::uint32_t low = std::numeric_limits<std::uint32_t>::max();
        std::uint32_t high = 0;
        for (std::uint32_t i = range.firstIndex; i < range.firstIndex + range.indexCount; ++i) {
            low = std::min(low, meshes_.indices[i]);
            high = std::max(high, meshes_.indices[i]);
        }
        // Indices 24 to 47 give {24, 24}; a piece without indices keeps {0, 0}, as low would still
        // be the largest integer.
        if (range.indexCount > 0) spans_[p] = {low, high - low + 1};
    }
}

void MergedMeshes::Build(const std::vector<MeshInstance>& instances, const std::vector<MeshRun>& solidRuns) {
    vertices_.clear();
    indices_.clear();
    planeIndices_.clear();
    merged_.assign(solidRuns.size(), 0);
    for (std::size_t k = 0; k < solidRuns.size(); ++k) {
        const MeshRun& run = solidRuns[k];
        const std::size_t needed = run.count * spans_[static_cast<std::size_t>(run.piece)].count;
        // A run that does not fit is skipped whole, yet later, smaller runs are still tried: with
        // 60000 vertices taken, one of 6000 is passed over and one of 5000 merged.
        if (vertices_.size() + needed > kMostVertices) continue;
        merged_[k] = 1;
        std::vector<std::uint32_t>& indices = run.piece == MeshPiece::Plane ? planeIndices_ : indices_;
        for (std::size_t i = run.first; i < run.first + run.count; ++i) Add(instances[i], run.piece, indices);
    }
    // Must be read before the planes' indices are appended, as it marks where they start.
    closedIndexCount_ = indices_.size();
    indices_.insert(indices_.end(), planeIndices_.begin(), planeIndices_.end());
}

void MergedMeshes::Add(const MeshInstance& instance, MeshPiece piece, std::vector<std::uint32_t>& indices) {
    const Span span = spans_[static_cast<std::size_t>(piece)];
    const MeshRange range = RangeOf(meshes_, piece);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const std::array<float, 16>& m = instance.model;        // by columns
    const std::array<float, 9>& n = instance.normalMatrix;  // by columns
    for (std::uint32_t v = span.first; v < span.first + span.count; ++v) {
        const MeshVertex& unit = meshes_.vertices[v];
        const Vector3 p = unit.position;
        const Vector3 q = unit.normal;
        MergedVertex& out = vertices_.emplace_back();
        for (int row = 0; row < 3; ++row) {
            out.position[row] = m[row] * p.x + m[4 + row] * p.y + m[8 + row] * p.z + m[12 + row];
            out.normal[row] = n[row] * q.x + n[3 + row] * q.y + n[6 + row] * q.z;
        }
        out.color = instance.color;
        out.lit = instance.lit;
        out.curvature = instance.curvature;
    }
    // Shifts indices from the unit list to this copy: with base 100 and span.first 24, index 26
    // becomes 102.
    for (std::uint32_t i = range.firstIndex; i < range.firstIndex + range.indexCount; ++i)
        indices.push_back(base + meshes_.indices[i] - span.first);
}

}  // namespace engine::window
