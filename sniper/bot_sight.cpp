#include "sniper/bot.h"

#include <algorithm>
#include <cmath>

#include "engine/components/renderers.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

// What the bot sees ahead of the bullet, filed so that a tried course meets only what lies along it.
namespace sniper {

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr float kSightAhead = 24.0f;
constexpr float kBelowReach = -0.5f;  // what is drawn lower or higher the bullet never gets to
constexpr float kAboveReach = 13.5f;

enum class Seen : std::uint8_t { Nothing, Barricade, Tank, Head, Body };
struct Part {
    const GameObject* object = nullptr;  // the whole it is part of
    Seen seen = Seen::Nothing;
};

bool HasHead(const GameObject& figure) {
    for (const GameObject* child : figure.children()) {
        if (child->CompareTag("head")) return true;
    }
    return false;
}

// What a sprite is part of: a barricade, a tank (the ground and the storm are one), a head, or the
// rest of a figure that has a head; what else is drawn the bullet flies past.
Part PartOf(const GameObject& sprite) {
    constexpr int kDepth = 4;
    const GameObject* object = &sprite;
    for (int i = 0; i < kDepth && object; ++i, object = object->parent()) {
        if (object->CompareTag("barricade")) return {object, Seen::Barricade};
        if (object->CompareTag("tank")) return {object, Seen::Tank};
        if (object->CompareTag("head")) return {object, Seen::Head};
    }
    const GameObject* figure = sprite.parent();
    if (figure && HasHead(*figure)) return {figure, Seen::Body};
    return {};
}

// How far a sprite reaches from its centre along x and y, turned as it is drawn.
Vector2 HalfReach(const GameObject& object, Vector2 size) {
    const engine::Vector3 scale = object.lossyScale();
    const Vector2 half{0.5f * size.x * std::fabs(scale.x), 0.5f * size.y * std::fabs(scale.y)};
    const engine::Vector3 along = object.rotation() * engine::Vector3{1.0f, 0.0f, 0.0f};
    const float c = std::fabs(along.x);
    const float s = std::fabs(along.y);
    return {c * half.x + s * half.y, s * half.x + c * half.y};
}

}  // namespace

// What is drawn ahead of the bullet, on the screen.
void SniperBot::Look(const engine::Scene& scene, const GameObject& bullet) {
    shapes_.clear();
    groups_.clear();
    const float from = bullet.position().x - 1.0f;
    const float to = bullet.position().x + kSightAhead;
    const float screenRight = static_cast<float>(scene.engine().input().ScreenWidth());
    for (const engine::SpriteRenderer* sprite : scene.Enabled<engine::SpriteRenderer>()) {
        const GameObject& object = sprite->gameObject();
        const Part part = PartOf(object);
        if (!part.object) continue;
        const engine::Vector3 at = object.position();
        const Vector2 reach = HalfReach(object, sprite->size);
        Shape shape;
        shape.left = at.x - reach.x;
        shape.right = at.x + reach.x;
        shape.bottom = at.y - reach.y;
        shape.top = at.y + reach.y;
        shape.centre = {at.x, at.y};
        if (shape.right < from || shape.left > to || shape.top < kBelowReach || shape.bottom > kAboveReach)
            continue;
        Vector2 onScreen;
        if (!engine::ScreenPointOf(scene, {shape.left, at.y, 0.0f}, onScreen) || onScreen.x > screenRight)
            continue;
        const bool round = sprite->shape == engine::Shape2D::Circle;
        switch (part.seen) {
            case Seen::Head:
                // The face is the head; the eye and the helmet are on it.
                if (!round || reach.x < 0.15f) continue;
                shape.kind = Kind::Head;
                break;
            case Seen::Body:
                shape.kind = Kind::Body;
                break;
            case Seen::Tank:
                shape.kind = Kind::Tank;
                break;
            default:
                shape.kind = Kind::Barricade;
                break;
        }
        if (round) shape.radius = std::max(reach.x, reach.y);
        shape.group = GroupOf(*part.object);
        if (shape.kind == Kind::Tank) shape.radius = 0.0f;
        if (shape.kind == Kind::Head || shape.radius > 0.0f) {
            if (shapes_.size() < kMaxShapes) shapes_.push_back(shape);
        } else {
            AddToBox(shape);
        }
    }
    FileInColumns();
}

// A wall, a figure's body, the ground or the storm is drawn in many pieces but met as one: one box
// round the boxes of each (the round pieces, a balloon, keep their own shape).
void SniperBot::AddToBox(const Shape& shape) {
    for (Shape& known : shapes_) {
        if (known.kind != shape.kind || known.group != shape.group || known.radius > 0.0f) continue;
        known.left = std::min(known.left, shape.left);
        known.right = std::max(known.right, shape.right);
        known.bottom = std::min(known.bottom, shape.bottom);
        known.top = std::max(known.top, shape.top);
        return;
    }
    if (shapes_.size() < kMaxShapes) shapes_.push_back(shape);
}

int SniperBot::GroupOf(const GameObject& object) {
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i] == &object) return static_cast<int>(i);
    }
    if (groups_.size() >= kMaxGroups) return kMaxGroups - 1;
    groups_.push_back(&object);
    return static_cast<int>(groups_.size()) - 1;
}

// Each shape goes in every column that a bullet touching it could be in.
void SniperBot::FileInColumns() {
    filled_.fill(0);
    columnsFrom_ = now_.x - 1.0f;
    const float reach = 0.6f + kRoom;
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        const Shape& shape = shapes_[i];
        const int first = std::max(0, static_cast<int>((shape.left - reach - columnsFrom_) / kColumnWidth));
        const int last =
            std::min(kColumns - 1, static_cast<int>((shape.right + reach - columnsFrom_) / kColumnWidth));
        for (int c = first; c <= last; ++c) {
            if (filled_[c] < kPerColumn) columns_[c][filled_[c]++] = static_cast<std::uint8_t>(i);
        }
    }
}

}  // namespace sniper
