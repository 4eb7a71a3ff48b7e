/*
 * Turns a block's position into its content: a block that finds itself at a new x derives its
 * index and difficulty from it, draws one lane from its line and hands these to its spots. Each
 * spot rolls a pattern, builds it if needed, arranges it while hidden and then shows it. The line
 * keeps its height between calls, so the order in which blocks are laid out shapes the walk.
 */
#include "sniper/course.h"

#include <algorithm>
#include <cmath>

#include "common/math.h"
#include "engine/core/game_object.h"

namespace sniper {

namespace {
float Between(float easy, float hard, float difficulty) { return easy + (hard - easy) * difficulty; }
}  // namespace

float CourseLine::Next(engine::Random& random, float difficulty) {
    const float step = std::min(Between(easyStep, hardStep, difficulty), widestStep);
    height = std::clamp(height + random.Range(-step, step), low, high);
    return height;
}

// `kinds` must be set before this runs, as PatternOf indexes `built` by kind without a check.
void CourseSpot::OnCreate() { built.resize(kinds.size()); }

int CourseSpot::Lay(engine::Random& random, float difficulty, float lane, int blockIndex) {
    if (shown >= 0) PatternOf(shown).root->SetActive(false);
    shown = blockIndex < firstBlock ? -1 : Pick(random, common::Clamp01(difficulty));
    if (shown < 0) return shown;
    Pattern& pattern = PatternOf(shown);
    if (pattern.arrange) pattern.arrange(*pattern.root, random, difficulty, lane);
    pattern.root->SetActive(true);
    for (auto& figure : pattern.figures) figure->Stand();
    return shown;
}

int CourseSpot::Built() const {
    return static_cast<int>(
        std::count_if(built.begin(), built.end(), [](const Pattern& p) { return p.root; }));
}

CourseSpot::Pattern& CourseSpot::PatternOf(int kind) {
    Pattern& pattern = built[static_cast<std::size_t>(kind)];
    if (!pattern.root) pattern = kinds[static_cast<std::size_t>(kind)].build(scene(), gameObject());
    return pattern;
}

int CourseSpot::Pick(engine::Random& random, float difficulty) const {
    float total = Between(emptyEasyWeight, emptyHardWeight, difficulty);
    for (const Kind& kind : kinds) total += Between(kind.easyWeight, kind.hardWeight, difficulty);
    float roll = random.Range(0.0f, total) - Between(emptyEasyWeight, emptyHardWeight, difficulty);
    if (roll < 0.0f) return -1;
    // With weights of 1.2 for empty, then 3, 2 and others up to a total of 10, a draw of 5 leaves
    // 3.8, then 0.8, then -1.2: index 1.
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        roll -= Between(kinds[i].easyWeight, kinds[i].hardWeight, difficulty);
        if (roll < 0.0f) return static_cast<int>(i);
    }
    // Rounding can leave the roll at zero or just above it after the last weight; the last kind
    // takes it.
    return kinds.empty() ? -1 : static_cast<int>(kinds.size()) - 1;
}

// The pool moves a block by setting its position; a block that stands where it was laid out stays.
void CourseBlock::OnFrame() {
    const float x = gameObject().position().x;
    // `laidAtX` starts as NaN, which equals nothing, so the first frame lays the block out
    // wherever it stands.
    if (x == laidAtX) return;
    laidAtX = x;
    LayOut();
}

void CourseBlock::LayOut() {
    const float difficulty = Difficulty();
    const int index = BlockIndex();
    const float lane = line->Next(random(), difficulty);
    for (auto& spot : spots) spot->Lay(random(), difficulty, lane, index);
}

int CourseBlock::BlockIndex() const {
    return static_cast<int>(std::lround(gameObject().position().x / blockSize));
}

float CourseBlock::Difficulty() const {
    return std::max(0.0f, static_cast<float>(BlockIndex()) / static_cast<float>(rampBlocks));
}

}  // namespace sniper
