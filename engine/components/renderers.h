#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

// What the window draws. These components hold the state the games set; the window's drawer reads
// it each frame. No art files: shapes and colours are the art.

enum class Shape2D { Rectangle, RoundedRectangle, Circle, Triangle, Capsule };

// A 2D sprite drawn as a coloured shape of `size` world units, centred on its object.
class SpriteRenderer : public Component {
public:
    using Kind = ComponentKindOf<ComponentKind::SpriteRenderer, SpriteRenderer>;

    Color color = Color::White();
    Shape2D shape = Shape2D::Rectangle;
    Vector2 size{1.0f, 1.0f};
    int sortingOrder = 0;
};

// A polyline through its positions, in world space.
class LineRenderer : public Component {
public:
    using Kind = ComponentKindOf<ComponentKind::LineRenderer, LineRenderer>;

    std::vector<Vector3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    int sortingOrder = 0;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) { positions.resize(count > 0 ? static_cast<std::size_t>(count) : 0u); }
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
};

// A fading ribbon behind a moving object: the points its object passed in the last `time` seconds.
class TrailRenderer : public Component {
public:
    using Kind = ComponentKindOf<ComponentKind::TrailRenderer, TrailRenderer>;

    float time = 0.5f;
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    bool emitting = true;

    struct Point {
        Vector3 position;
        double born;
    };
    const std::vector<Point>& points() const { return points_; }
    void Clear() { points_.clear(); }

    void OnLateFrame() override;

private:
    static constexpr std::size_t kMaxPoints = 64;
    std::vector<Point> points_;
};

// A text drawn in the world at its object's place, facing the camera (floating combat texts).
class WorldText : public Component {
public:
    using Kind = ComponentKindOf<ComponentKind::WorldText, WorldText>;

    std::string text;
    Color color = Color::White();
    float height = 0.5f;  // world units
    bool bold = true;
    int sortingOrder = 100;
};

enum class Primitive { Box, Sphere, Capsule, Cylinder, Plane };

struct Mesh {
    Primitive primitive = Primitive::Box;
    Vector3 size{1.0f, 1.0f, 1.0f};
};

// The shaders: "lit" (the default; lit by the sun and the sky), any name with "unlit" in it (flat
// colour), and "curvedWorld" (lit, and bent down ever more steeply with the distance ahead of the
// camera, by `curvature` units per square unit, as if the world were a drum rolling under the view).
struct Material {
    std::string name;
    Color color = Color::White();
    std::string shader = "lit";
    float curvature = 0.002f;
};

// The mesh of a 3D object.
class MeshFilter : public Component {
public:
    using Kind = ComponentKindOf<ComponentKind::MeshFilter, MeshFilter>;

    Mesh sharedMesh;
};

// Draws its object's mesh with a material. `material()` gives this renderer's own copy of the
// shared material, made on first use, so that changing it leaves other objects alone.
class MeshRenderer : public Component {
public:
    using Kind = ComponentKindOf<ComponentKind::MeshRenderer, MeshRenderer>;

    MeshRenderer() : sharedMaterial(std::make_shared<Material>()) {}
    // Shares `material` from the start, so that no default material is made only to be replaced.
    explicit MeshRenderer(std::shared_ptr<Material> material) : sharedMaterial(std::move(material)) {}
    MeshRenderer(const MeshRenderer& other);

    std::shared_ptr<Material> sharedMaterial;
    Material& material();

private:
    bool ownsMaterial_ = false;
};

}  // namespace engine
