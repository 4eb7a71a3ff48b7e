#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/play/bot.h"

namespace engine {
class GameObject;
}

namespace sniper {

// A player of the sniper bullet: it fires with a press once it has looked at the start, then steers
// by holding and releasing the pointer. Before each frame it looks at what is drawn ahead on the
// screen (the heads, the barricades, the tank, the ground and the storm), tries a number of courses
// through them in its head (climb or dive to one height, then perhaps to another), and keeps to the
// one that passes through the most heads and the fewest obstacles. It learns how briskly the bullet
// climbs and falls from watching it fly. On the game-over screen it presses Restart.
class SniperBot : public engine::Bot {
public:
    SniperBot();

    void Play(const engine::Scene& scene, engine::Input& input, engine::Random& random) override;

private:
    // Something drawn ahead: a box, or a disc of `radius`. A body is the rest of a figure with a head.
    enum class Kind : std::uint8_t { Barricade, Tank, Head, Body };
    struct Shape {
        Kind kind = Kind::Barricade;
        int group = 0;  // the object the shape belongs to: a wall, a balloon, a head
        float left = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
        float top = 0.0f;
        float radius = 0.0f;  // 0 for a box
        engine::Vector2 centre;
    };
    // The bullet as the plan flies it.
    struct Flight {
        float x = 0.0f;
        float y = 0.0f;
        float vy = 0.0f;
        bool held = false;
        bool pushing = false;  // the hand as the bullet feels it: a frame after the hand itself
        int sinceSwitch = 0;   // frames since the pointer last went down or up
    };
    // Steer for `first` until x reaches `switchX`, then for `then`.
    struct Course {
        float first = 0.0f;
        float switchX = 0.0f;
        float then = 0.0f;
    };

    static constexpr int kSamples = 24;
    static constexpr int kColumns = 64;
    static constexpr int kPerColumn = 32;
    static constexpr float kColumnWidth = 0.5f;
    static constexpr int kMaxGroups = 64;
    static constexpr std::size_t kMaxShapes = 255;
    static constexpr int kDwell = 4;  // frames at least between a press and a release, as a hand makes them
    static constexpr float kRoom = 0.3f;          // kept from every obstacle
    static constexpr float kHalfLength = 0.575f;  // the bullet's outline, a capsule
    static constexpr float kHalfHeight = 0.17f;

    bool PressRestart(const engine::Scene& scene, engine::Input& input);
    void Press(engine::Input& input, engine::Random& random);
    void Release(engine::Input& input);

    struct Sample {
        float x = 0.0f;
        float y = 0.0f;
        float t = 0.0f;
    };
    void Watch(const engine::GameObject& bullet, float now);
    bool SampleAged(float now, float age, Sample& sample) const;

    void Look(const engine::Scene& scene, const engine::GameObject& bullet);
    int GroupOf(const engine::GameObject& object);
    void AddToBox(const Shape& shape);
    void FileInColumns();
    void ChooseCourses();
    const Course* Best() const;

    bool WantsHold(const Flight& flight, float height) const;
    void Advance(Flight& flight, float height) const;
    // What a course costs; a course that cannot come to `toBeat` or under is given up early, at a
    // cost above `toBeat`.
    float Cost(const Course& course, float toBeat) const;
    float Meet(const Flight& from, const Flight& to, std::uint64_t& met) const;
    enum class Nearness : std::uint8_t { Clear, Close, Inside };
    static Nearness NearnessTo(const Shape& shape, float x, float y);

    // What the bot has seen of the bullet.
    std::array<Sample, kSamples> seen_{};
    int samples_ = 0;
    Flight now_;
    float vx_ = 0.0f;
    float climb_;  // upward acceleration while held, as learned
    float fall_;   // downward acceleration when let go (negative)
    float frameSeconds_ = 1.0f / 60.0f;

    // What it has seen ahead, filed in columns of the course so that a flight meets only its own.
    std::vector<Shape> shapes_;
    std::vector<const engine::GameObject*> groups_;
    std::array<std::array<std::uint8_t, kPerColumn>, kColumns> columns_{};
    std::array<std::uint8_t, kColumns> filled_{};
    float columnsFrom_ = 0.0f;
    std::vector<Course> courses_;
    Course lastBest_;
    std::vector<float> headsX_;  // the heads ahead, from near to far: what a course can still gain

    bool fired_ = false;
    int frames_ = 0;
    int screenFrames_ = 0;
    engine::Vector2 pressAt_;
};

}  // namespace sniper
