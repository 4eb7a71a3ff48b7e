#include "engine/window/mesh_batches.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/window/matrix.h"

namespace engine::window {

namespace {

constexpr std::string_view kCurvedWorld = "curvedWorld";
constexpr float kCoarseSpherePixels = 64.0f;
constexpr float kTinySpherePixels = 25.0f;
constexpr float kNearest = -std::numeric_limits<float>::infinity();

bool ContainsWord(std::string_view text, std::string_view word) {
    const auto sameLetter = [](char a, char b) {
        // The casts matter: std::tolower is undefined for negative char values other than EOF.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    return std::search(text.begin(), text.end(), word.begin(), word.end(), sameLetter) != text.end();
}

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// The pieces of one object's mesh; calls add(piece, model, normal matrix) for each. A sphere is given as
// fine: whether it is drawn coarse depends on the camera, decided every frame.
template <class Add>
void ForEachMeshPiece(Primitive primitive, Vector3 size, Vector3 position, const Quaternion& rotation,
                      const Add& add) {
    const std::array<Vector3, 3> axes = RotatedAxes(rotation);
    auto piece = [&](MeshPiece kind, Vector3 offset, Vector3 scale) {
        const Vector3 at = position + axes[0] * offset.x + axes[1] * offset.y + axes[2] * offset.z;
        add(kind, Mat4::TRS(at, axes, scale).m, Mat3::NormalMatrix(axes, scale).m);
    };
    switch (primitive) {
        case Primitive::Box:
            piece(MeshPiece::Box, {}, size);
            break;
        case Primitive::Sphere:
            piece(MeshPiece::Sphere, {}, size);
            break;
        case Primitive::Cylinder:
            piece(MeshPiece::Cylinder, {}, size);
            break;
        case Primitive::Plane:
            piece(MeshPiece::Plane, {}, {size.x, 1.0f, size.z});
            break;
        case Primitive::Capsule: {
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

// How far ahead of the renderer being checked its parts are asked for: the renderer itself, then
// (once it has come) its object, then (once that has come) the object's first component, most often
// its mesh filter.
constexpr int kRendererAhead = 12;
constexpr int kObjectAhead = 8;
constexpr int kFilterAhead = 4;

void Prefetch(const void* at, std::size_t size) {
    const auto* bytes = static_cast<const char*>(at);
    for (std::size_t line = 0; line < size; line += 64) __builtin_prefetch(bytes + line);
}

// Walks the renderers some way ahead of the one being checked.
class Ahead {
public:
    using Renderers = Scene::EnabledComponents<MeshRenderer>;
    Ahead(const Renderers& renderers, int distance) : at_(renderers.begin()), end_(renderers.end()) {
        for (int k = 0; k < distance && at_ != end_; ++k) ++at_;
    }
    const MeshRenderer* Next() {
        if (!(at_ != end_)) return nullptr;
        const MeshRenderer* renderer = *at_;
        ++at_;
        return renderer;
    }

private:
    Renderers::Iterator at_;
    Renderers::Iterator end_;
};

bool SameMesh(const Mesh& a, const Mesh& b) { return a.primitive == b.primitive && a.size == b.size; }

// Whether the camera moved or changed in a way that changes which spheres are coarse or how far
// away the see-through meshes are.
bool SameSight(const CameraView& a, const CameraView& b) {
    return a.position == b.position && a.forward == b.forward && a.orthographic == b.orthographic &&
           a.orthographicSize == b.orthographicSize && a.tanHalfFov == b.tanHalfFov &&
           a.screenHeight == b.screenHeight;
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
        case MeshPiece::TinySphere:
            return meshes.tinySphere;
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
    viewChanged_ = !built_ || !SameSight(view, lastView_);
    lastView_ = view;
    const std::size_t keptBefore = kept_.size();
    const std::size_t holesBefore = holes_;
    rewrite_ = viewChanged_;
    next_ = 0;
    lastMaterial_ = nullptr;
    solidCounts_.fill(0);
    seeThrough_.clear();
    // The renderers' objects lie apart in memory and the frame has just swept them out of the
    // caches: ask for those of a few renderers ahead while checking this one.
    const auto renderers = scene.Enabled<MeshRenderer>();
    Ahead rendererAhead(renderers, kRendererAhead);
    Ahead objectAhead(renderers, kObjectAhead);
    Ahead filterAhead(renderers, kFilterAhead);
    for (const MeshRenderer* renderer : renderers) {
        if (const MeshRenderer* later = rendererAhead.Next()) Prefetch(later, sizeof(MeshRenderer));
        if (const MeshRenderer* later = objectAhead.Next())
            Prefetch(&later->gameObject(), sizeof(GameObject));
        if (const MeshRenderer* later = filterAhead.Next()) {
            const auto& components = later->gameObject().components();
            if (!components.empty()) Prefetch(components.front().get(), sizeof(MeshFilter));
        }
        Kept& kept = KeptFor(*renderer);
        rewrite_ |= Refresh(kept, *renderer, view) == Change::Place;
        if (kept.drawn) Tally(kept);
    }
    // The renderers not met again are gone.
    for (; next_ < keptBefore; ++next_) {
        if (!kept_[next_].life) continue;
        kept_[next_].life.reset();
        ++holes_;
    }
    rewrite_ |= holes_ != holesBefore || kept_.size() != keptBefore;
    if (rewrite_) WriteLists();
    if (holes_ > kept_.size() / 2) DropHoles();
    built_ = true;
}

// The renderers come in the order they were enabled: those of the last frame that are still
// enabled, in the same order, then the new ones. A kept one that is not the renderer's was
// disabled, destroyed or moved to the end, and leaves a hole.
MeshBatches::Kept& MeshBatches::KeptFor(const MeshRenderer& renderer) {
    const std::shared_ptr<Lifeline>& life = renderer.Life();
    for (; next_ < kept_.size(); ++next_) {
        Kept& kept = kept_[next_];
        if (kept.life == life) {
            ++next_;
            return kept;
        }
        if (!kept.life) continue;
        kept.life.reset();
        ++holes_;
    }
    Kept& added = kept_.emplace_back();
    added.life = life;
    next_ = kept_.size();
    return added;
}

// The materials do not change while the lists are built, so that a run of meshes of one material
// looks its shader up once.
std::uint32_t MeshBatches::ShaderOf(const Material& material) {
    if (&material == lastMaterial_) return lastShader_;
    lastMaterial_ = &material;
    for (std::uint32_t k = 0; k < shaders_.size(); ++k) {
        if (shaders_[k].name == material.shader) return lastShader_ = k;
    }
    if (shaders_.size() == kMostShaders) {
        // Names made on the fly: start again rather than grow, and let every look be made again.
        shaders_.clear();
        for (Kept& kept : kept_) kept.hasLook = false;
    }
    shaders_.push_back({material.shader, ContainsWord(material.shader, "unlit") ? 0.0f : 1.0f,
                        material.shader == kCurvedWorld});
    return lastShader_ = static_cast<std::uint32_t>(shaders_.size() - 1);
}

// Brings one renderer's instances up to date. Where they keep their places in the lists, those
// that changed are written there at once; else the lists are written again.
MeshBatches::Change MeshBatches::Refresh(Kept& kept, const MeshRenderer& renderer, const CameraView& view) {
    const GameObject& object = renderer.gameObject();
    const auto* filter = object.GetComponent<MeshFilter>();
    const Material* material = renderer.sharedMaterial.get();
    const bool drawn = filter && material && material->color.a > 0.0f;
    const bool shown = drawn && !kept.drawn;
    if (drawn != kept.drawn) {
        kept.drawn = drawn;
        if (!drawn) return Change::Place;
    }
    if (!drawn) return Change::None;

    const std::uint64_t version = object.TransformVersion();
    const bool newShape =
        !kept.hasShape || kept.transformVersion != version || !SameMesh(kept.mesh, filter->sharedMesh);
    const std::uint32_t shader = ShaderOf(*material);
    const bool newLook = !kept.hasLook || kept.color != material->color || kept.shader != shader ||
                         kept.curvature != material->curvature;
    const bool remade = newShape || newLook;
    if (!remade && !viewChanged_) return shown ? Change::Place : Change::None;

    const Place before = PlaceOf(kept);
    if (newShape) RemakeShape(kept, object, *filter, version);
    if (newLook) RemakeLook(kept, *material, shader);
    kept.depth = Vector3::Dot(kept.position - view.position, view.forward);
    if (kept.mesh.primitive == Primitive::Sphere) {
        const float pixels = kept.across / std::max(view.PixelSizeAt(kept.position), 1e-6f);
        kept.pieces[0] = pixels < kTinySpherePixels     ? MeshPiece::TinySphere
                         : pixels < kCoarseSpherePixels ? MeshPiece::CoarseSphere
                                                        : MeshPiece::Sphere;
    }
    if (shown || !(PlaceOf(kept) == before)) return Change::Place;
    if (!remade) return Change::None;
    if (!rewrite_) {
        for (std::size_t p = 0; p < kept.pieceCount; ++p) instances_[kept.slots[p]] = kept.Instance(p);
    }
    return Change::Instances;
}

// Where a renderer's instances go in the lists: which pieces, solid or not, and how far.
MeshBatches::Place MeshBatches::PlaceOf(const Kept& kept) {
    return {kept.pieceCount, kept.pieces, kept.solid, kept.solid ? 0.0f : kept.depth};
}

void MeshBatches::RemakeShape(Kept& kept, const GameObject& object, const MeshFilter& filter,
                              std::uint64_t version) {
    kept.hasShape = true;
    kept.transformVersion = version;
    kept.mesh = filter.sharedMesh;
    kept.position = object.position();
    // Every unit mesh is symmetric across its own axes: a mirrored one is drawn as its unmirrored
    // twin, which covers the same surface with its faces still wound outward.
    const Vector3 size = Abs(Vector3::Scale(kept.mesh.size, object.lossyScale()));
    kept.across = std::max(size.x, std::max(size.y, size.z));
    kept.pieceCount = 0;
    ForEachMeshPiece(kept.mesh.primitive, size, kept.position, object.rotation(),
                     [&kept](MeshPiece piece, const std::array<float, 16>& model,
                             const std::array<float, 9>& normalMatrix) {
                         kept.pieces[kept.pieceCount] = piece;
                         if (kept.pieceCount == 1 && !kept.others) {
                             kept.others = std::make_unique<std::array<MeshInstance, kMostPieces - 1>>();
                             kept.others->fill(kept.first);  // its look
                         }
                         MeshInstance& instance = kept.Instance(kept.pieceCount);
                         instance.model = model;
                         instance.normalMatrix = normalMatrix;
                         ++kept.pieceCount;
                     });
}

void MeshBatches::RemakeLook(Kept& kept, const Material& material, std::uint32_t shader) const {
    kept.hasLook = true;
    kept.color = material.color;
    kept.shader = shader;
    kept.curvature = material.curvature;
    kept.solid = kept.color.a >= 1.0f;
    const Shader& kind = shaders_[shader];
    auto paint = [&](MeshInstance& instance) {
        instance.color = kept.color;
        instance.lit = kind.lit;
        instance.curvature = kind.curved ? kept.curvature : 0.0f;
    };
    paint(kept.first);
    if (kept.others) std::for_each(kept.others->begin(), kept.others->end(), paint);
}

void MeshBatches::DropHoles() {
    std::erase_if(kept_, [](const Kept& kept) { return !kept.life; });
    holes_ = 0;
}

// Solid instances by piece, in the renderers' order, then the see-through ones far to near (the
// pieces of one mesh in their order where depths are equal): each instance is copied once.
// Counts a renderer's solid pieces by piece, and lists its see-through ones, for WriteLists.
void MeshBatches::Tally(const Kept& kept) {
    const auto k = static_cast<std::uint32_t>(&kept - kept_.data());
    for (std::uint32_t p = 0; p < kept.pieceCount; ++p) {
        if (kept.solid) {
            solidCounts_[static_cast<std::size_t>(kept.pieces[p])] += 1;
        } else {
            seeThrough_.push_back({kept.depth, k, p});
        }
    }
}

void MeshBatches::WriteLists() {
    // Far to near; a depth that is not a number counts as nearest, so that the order is total.
    const auto farther = [](const SeeThrough& a, const SeeThrough& b) {
        const float da = std::isnan(a.depth) ? kNearest : a.depth;
        const float db = std::isnan(b.depth) ? kNearest : b.depth;
        if (da != db) return da > db;
        return a.kept != b.kept ? a.kept < b.kept : a.piece < b.piece;
    };
    std::sort(seeThrough_.begin(), seeThrough_.end(), farther);

    std::size_t total = seeThrough_.size();
    for (const std::size_t count : solidCounts_) total += count;
    instances_.resize(total);
    solidRuns_.clear();
    seeThroughRuns_.clear();
    std::array<std::size_t, static_cast<std::size_t>(MeshPiece::Count)> at{};
    std::size_t first = 0;
    for (std::size_t p = 0; p < solidCounts_.size(); ++p) {
        at[p] = first;
        if (solidCounts_[p] == 0) continue;
        solidRuns_.push_back({static_cast<MeshPiece>(p), first, solidCounts_[p]});
        first += solidCounts_[p];
    }
    for (Kept& kept : kept_) {
        if (!kept.life || !kept.drawn || !kept.solid) continue;
        for (std::size_t p = 0; p < kept.pieceCount; ++p) {
            kept.slots[p] = static_cast<std::uint32_t>(at[static_cast<std::size_t>(kept.pieces[p])]++);
            instances_[kept.slots[p]] = kept.Instance(p);
        }
    }
    for (const SeeThrough& item : seeThrough_) {
        Kept& kept = kept_[item.kept];
        kept.slots[item.piece] = static_cast<std::uint32_t>(first);
        const MeshPiece piece = kept.pieces[item.piece];
        if (seeThroughRuns_.empty() || seeThroughRuns_.back().piece != piece)
            seeThroughRuns_.push_back({piece, first, 0});
        seeThroughRuns_.back().count += 1;
        instances_[first++] = kept.Instance(item.piece);
    }
}

}  // namespace engine::window
