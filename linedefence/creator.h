#pragma once

#include <string>
#include <vector>

#include "engine/components/ui.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace linedefence {

class Maker;
class MGameManager;
class PadCursor;

// The line drawing: each press starts a line from the template and every frame of drawing feeds it
// the pointer's world position and spends one unit of the budget. Lines do not last: the oldest
// goes when a set time has passed or when too many are counted, and all go when the game ends.
// An enemy's removal grants a budget reward; a budget of 0 ends the game. A line begun with the
// pad's right trigger held follows the pad's cursor instead of the pointer.
class Creator : public engine::Component {
public:
    static constexpr int kMaxLines = 1000;  // the lines one game can hold

    Creator();

    engine::Ref<engine::GameObject> linePrefab;  // the line template: Maker, line renderer, edge collider
    bool destroyImediately = false;              // a line blocks only while it is being drawn
    bool infiniteLine = false;                   // drawing spends no budget
    int maxPoints = 0;                           // the budget: frames of drawing left
    int lineReward;                              // budget added by one reward
    int maxObjects = 0;                          // when this many lines are counted, the oldest goes
    engine::Ref<engine::Text> showPoints;        // the budget display
    engine::Ref<engine::Text> lineRewardText;    // the reward notice
    float timeToDestroy = 0.0f;                  // seconds between two timed removals of the oldest line
    engine::Ref<PadCursor> padCursor;            // where the pad draws; none: the pad draws at the pointer

    // A budget reward is pending: set by an enemy's removal, consumed once per frame.
    static bool isAddingLine;

    void OnStart() override;
    void OnLateFrame() override;

    // Removes every line still present, oldest first; the counters stay as they are.
    void DestroyAll();

private:
    void Press();
    void Release();
    void Draw();
    void DestroyOverTime();
    void ShowStatus();
    void LineIsOver();
    void Reward();
    engine::Routine ShowLineReward();
    float FrameTime() const;

    std::vector<engine::Ref<Maker>> activeLine;           // the line under the pointer, by line index
    std::vector<engine::Ref<engine::GameObject>> lineGO;  // every line's object, by line index
    engine::Ref<MGameManager> manager;
    int count;                        // index of the newest line
    int objectCount = 0;              // lines made and not yet taken by the timed removal
    int objectIndex;                  // index of the last line taken by the timed removal
    float time = 0.0f;                // gathered towards the next timed removal
    bool drawingByPad = false;        // the line under the pointer follows the pad's cursor
    engine::Color normalPointsColor;  // the budget display's colour above the red mark, as the scene set it
};

}  // namespace linedefence
