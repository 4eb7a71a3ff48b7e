#include "linedefence/creator.h"

#include "common/number_text.h"
#include "engine/components/camera.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "linedefence/m_game_manager.h"
#include "linedefence/maker.h"
#include "linedefence/pad_cursor.h"
#include "linedefence/shared_values.h"

namespace linedefence {

namespace {
constexpr int kRedBudgetAtOrBelow = 9;
constexpr int kDefaultLineReward = 200;
constexpr const char* kOutOfLines = "You don't have more lines!";
}  // namespace

bool Creator::isAddingLine = false;

Creator::Creator()
    : lineReward(kDefaultLineReward), activeLine(kMaxLines), lineGO(kMaxLines), count(-1), objectIndex(-1) {}

void Creator::OnStart() {
    manager = scene().FindObjectOfType<MGameManager>();
    normalPointsColor = showPoints->color;
}

void Creator::OnLateFrame() {
    const engine::Input& pointer = input();
    if (pointer.PointerWentDown() && !manager->isGameOver) Press();
    if (pointer.PointerWentUp() && !manager->isGameOver) Release();
    if (count >= 0 && activeLine[count]) Draw();
    if (pointer.KeyWentDown(engine::Key::Escape)) engine().LoadScene(kRestartSceneIndex);
    DestroyOverTime();
    ShowStatus();
    LineIsOver();
    if (isAddingLine) Reward();
}

// The tables hold one game's lines; a press beyond the last one draws nothing.
void Creator::Press() {
    if (count + 1 >= kMaxLines) return;
    count += 1;
    engine::GameObject& line = scene().Instantiate(*linePrefab);
    lineGO[count] = line;
    activeLine[count] = line.GetComponent<Maker>();
    objectCount += 1;
    drawingByPad = padCursor && input().PadHeld(engine::PadButton::RightTrigger);
}

// A release with no line of this game before it (the press came before the scene opened) has
// nothing to end.
void Creator::Release() {
    drawingByPad = false;
    if (count < 0) return;
    activeLine[count] = nullptr;
    if (destroyImediately && lineGO[count]) scene().Destroy(*lineGO[count]);
}

// A unit of budget goes for every frame of drawing, whether or not the line took a new point.
void Creator::Draw() {
    const engine::Vector2 screen = drawingByPad ? padCursor->ScreenPosition() : input().PointerPosition();
    const engine::Vector3 world =
        engine::Camera::Main(scene())->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    const engine::Vector2 point{world.x, world.y};
    if (infiniteLine) {
        activeLine[count]->UpdateLine(point);
    } else if (maxPoints > 0) {
        activeLine[count]->UpdateLine(point);
        maxPoints -= 1;
    }
}

// At most one line goes per frame, always the oldest not yet taken.
void Creator::DestroyOverTime() {
    if (objectIndex >= count) return;
    time += FrameTime();
    if (time > timeToDestroy || objectCount >= maxObjects) {
        objectIndex += 1;
        if (lineGO[objectIndex]) scene().Destroy(*lineGO[objectIndex]);
        time = 0.0f;
        objectCount -= 1;
    }
}

// A reward that lifts the budget above the red mark gives the display its own colour back.
void Creator::ShowStatus() {
    showPoints->color = maxPoints <= kRedBudgetAtOrBelow ? engine::Color::Red() : normalPointsColor;
    showPoints->text = infiniteLine ? "infinite" : common::ToText(maxPoints);
}

void Creator::LineIsOver() {
    if (maxPoints <= 0) manager->GameOver(kOutOfLines);
}

void Creator::Reward() {
    maxPoints += lineReward;
    StartRoutine(ShowLineReward());
    isAddingLine = false;
}

// A notice shown while another is up is hidden when the first one's time is over.
engine::Routine Creator::ShowLineReward() {
    lineRewardText->gameObject().SetActive(true);
    lineRewardText->text = " +" + common::ToText(lineReward);
    lineRewardText->color = kRewardYellow;
    co_await engine::WaitSeconds(kRewardNoticeSeconds);
    lineRewardText->gameObject().SetActive(false);
}

void Creator::DestroyAll() {
    for (int index = objectIndex + 1; index <= count; ++index) {
        if (lineGO[index]) scene().Destroy(*lineGO[index]);
    }
}

float Creator::FrameTime() const { return engine::Component::time().deltaTime; }

}  // namespace linedefence
