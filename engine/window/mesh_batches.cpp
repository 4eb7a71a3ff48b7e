#include "engine/window/mesh_batches.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/window/matrix.h"

namespace engine::window {

namespace {

constexpr std::string_view kCurvedWorld = "curvedWorld";
constexpr float kCoarseSpherePixels = 64.0f;

bool ContainsWord(std::string_view text, std::string_view word) {
    const auto sameLetter = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    return std::search(text.begin(), text.end(), word.begin(), word.end(), sameLetter) != text.end();
}

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

MeshInstance LookOf(const Material& material) {
    MeshInstance look;
    look.color = material.color;
    look.lit = ContainsWord(material.shader, "unlit") ? 0.0f : 1.0f;
    look.curvature = material.shader == kCurvedWorld ? material.curvature : 0.0f;
    return look;
}

// The pieces of one object's mesh; calls add(piece, instance) for each.
template <class Add>
void ForEachMeshPiece(Primitive primitive, Vector3 extent, Vector3 position, const Quaternion& rotation,
                      const MeshInstance& look, float pixelSize, const Add& add) {
    const std::array<Vector3, 3> axes = RotatedAxes(rotation);
    auto piece = [&](MeshPiece kind, Vector3 offset, Vector3 scale) {
        MeshInstance instance = look;
        const Vector3 at = position + axes[0] * offset.x + axes[1] * offset.y + axes[2] * offset.z;
        instance.model = Mat4::TRS(at, axes, scale).m;
        instance.normalMatrix = Mat3::NormalMatrix(axes, scale).m;
        add(kind, instance);
    };
    switch (primitive) {
        case Primitive::Box:
            piece(MeshPiece::Box, {}, extent);
            break;
        case Primitive::Sphere: {
            const Vector3 size = Abs(extent);
            const float across = std::max(size.x, std::max(size.y, size.z)) / std::max(pixelSize, 1e-6f);
            piece(across < kCoarseSpherePixels ? MeshPiece::CoarseSphere : MeshPiece::Sphere, {}, extent);
            break;
        }
        case Primitive::Cylinder:
            piece(MeshPiece::Cylinder, {}, extent);
            break;
        case Primitive::Plane:
            piece(MeshPiece::Plane, {}, {extent.x, 1.0f, extent.z});
            break;
        case Primitive::Capsule: {
            const Vector3 size = Abs(extent);
            const float diameter = std::min(size.x, size.z);
            const float tube = std::max(size.y - diameter, 0.0f);
            const Vector3 cap{size.x, std::min(diameter, size.y), size.z};
            piece(MeshPiece::Tube, {}, {size.x, tube, size.z});
            piece(MeshPiece::UpperHalfSphere, {0, tube * 0.5f, 0}, cap);
            piece(MeshPiece::LowerHalfSphere, {0, -tube * 0.5f, 0}, cap);
            break;
        }
    }
}

}  // namespace

MeshRange RangeOf(const PrimitiveMeshes& meshes, MeshPiece piece) {
    switch (piece) {
        case MeshPiece::Box:
            return meshes.box;
        case MeshPiece::Sphere:
            return meshes.sphere;
        case MeshPiece::CoarseSphere:
            return meshes.coarseSphere;
        case MeshPiece::UpperHalfSphere:
            return meshes.upperHalfSphere;
        case MeshPiece::LowerHalfSphere:
            return meshes.lowerHalfSphere;
        case MeshPiece::Cylinder:
            return meshes.cylinder;
        case MeshPiece::Tube:
            return meshes.tube;
        case MeshPiece::Plane:
        case MeshPiece::Count:
            break;
    }
    return meshes.plane;
}

void MeshBatches::Build(const Scene& scene, const CameraView& view) {
    for (auto& pieces : solidByPiece_) pieces.clear();
    seeThrough_.clear();
    for (const MeshRenderer* renderer : scene.Enabled<MeshRenderer>()) {
        const GameObject& object = renderer->gameObject();
        const auto* filter = object.GetComponent<MeshFilter>();
        if (!filter || !renderer->sharedMaterial) continue;
        const Material& material = *renderer->sharedMaterial;
        if (material.color.a <= 0.0f) continue;
        const Vector3 position = object.position();
        const Vector3 extent = Vector3::Scale(filter->sharedMesh.size, object.lossyScale());
        const bool solid = material.color.a >= 1.0f;
        const float depth = Vector3::Dot(position - view.position, view.forward);
        const float pixelSize =
            filter->sharedMesh.primitive == Primitive::Sphere ? view.PixelSizeAt(position) : 1.0f;
        ForEachMeshPiece(filter->sharedMesh.primitive, extent, position, object.rotation(), LookOf(material),
                         pixelSize, [&](MeshPiece piece, const MeshInstance& instance) {
                             if (solid) {
                                 solidByPiece_[static_cast<std::size_t>(piece)].push_back(instance);
                             } else {
                                 seeThrough_.push_back({piece, depth, instance});
                             }
                         });
    }
    std::stable_sort(seeThrough_.begin(), seeThrough_.end(),
                     [](const SeeThrough& a, const SeeThrough& b) { return a.depth > b.depth; });

    instances_.clear();
    solidRuns_.clear();
    seeThroughRuns_.clear();
    for (std::size_t p = 0; p < solidByPiece_.size(); ++p) {
        if (solidByPiece_[p].empty()) continue;
        solidRuns_.push_back({static_cast<MeshPiece>(p), instances_.size(), solidByPiece_[p].size()});
        instances_.insert(instances_.end(), solidByPiece_[p].begin(), solidByPiece_[p].end());
    }
    for (const SeeThrough& item : seeThrough_) {
        if (seeThroughRuns_.empty() || seeThroughRuns_.back().piece != item.piece)
            seeThroughRuns_.push_back({item.piece, instances_.size(), 0});
        seeThroughRuns_.back().count += 1;
        instances_.push_back(item.instance);
    }
}

}  // namespace engine::window
