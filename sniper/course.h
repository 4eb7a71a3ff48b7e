#pragma once

#include <functional>
#include <limits>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "sniper/target_figure.h"

namespace sniper {

// One place in a course block. Each time its block is laid out it shows one of its patterns, or none,
// picked at random with weights that shift from their easy to their hard value as the course goes on
// (and stay at the hard value past difficulty 1); the pattern then arranges itself (heights, gaps) for
// that difficulty, which may go on past 1. A pattern is built the first
// time the spot shows it, so the scene loads with none built and a spot keeps only what it has shown.
class CourseSpot : public engine::Component {
public:
    // Places the pattern's parts for a difficulty and the height `lane` that the course runs at.
    using Arrange =
        std::function<void(engine::GameObject& root, engine::Random& random, float difficulty, float lane)>;
    struct Pattern {
        engine::Ref<engine::GameObject> root;            // built inactive, under the spot
        Arrange arrange;                                 // may be empty
        std::vector<engine::Ref<TargetFigure>> figures;  // stood up again on each lay-out
    };
    using Build = Pattern (*)(engine::Scene& scene, engine::GameObject& spot);
    struct Kind {
        Build build;
        float easyWeight = 1.0f;
        float hardWeight = 1.0f;
    };

    std::span<const Kind> kinds;
    float emptyEasyWeight = 1.0f;  // the weight of showing nothing
    float emptyHardWeight = 0.0f;
    int firstBlock = 0;  // blocks before this one leave the spot empty, so the start is calm

    void OnCreate() override;

    // Shows one pattern or none; the pattern's index, or -1 for none.
    int Lay(engine::Random& random, float difficulty, float lane, int blockIndex);
    int Shown() const { return shown; }
    int Built() const;

private:
    int Pick(engine::Random& random, float difficulty) const;
    Pattern& PatternOf(int kind);

    std::vector<Pattern> built;  // by kind; a pattern not yet built has no root
    int shown = -1;
};

// The height that the course runs at: a random walk from block to block, within reach of a bullet
// steered for one block's length, and wider in its steps as the course gets harder.
class CourseLine : public engine::Component {
public:
    float low = 2.5f;
    float high = 9.0f;
    float easyStep = 1.2f;    // the largest change from one block to the next at the start
    float hardStep = 2.5f;    // at difficulty 1
    float widestStep = 4.0f;  // and never more, however hard the course
    float height = 5.0f;      // the last block's lane; the start's height until then

    float Next(engine::Random& random, float difficulty);
};

// A course object of the pool: whenever the pool moves it to a new slot it lays its spots out anew,
// harder the farther along the course it is, so the recycled course keeps changing. The difficulty
// reaches 1 after `rampBlocks` blocks and keeps rising, so a run is ended by the course, not by
// the clock or by the health that head shots cost.
class CourseBlock : public engine::Component {
public:
    std::vector<engine::Ref<CourseSpot>> spots;
    engine::Ref<CourseLine> line;
    float blockSize = 16.0f;  // the pool's spacing: block i of the course stands at x = i × blockSize
    int rampBlocks = 40;      // blocks from the start to difficulty 1

    void OnFrame() override;

    int BlockIndex() const;
    float Difficulty() const;

private:
    void LayOut();

    float laidAtX = std::numeric_limits<float>::quiet_NaN();
};

}  // namespace sniper
