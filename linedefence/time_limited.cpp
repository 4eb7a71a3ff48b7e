#include "linedefence/time_limited.h"

#include "common/number_text.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "linedefence/m_game_manager.h"
#include "linedefence/shared_values.h"

namespace linedefence {

namespace {
constexpr const char* kTimeOver = "The time is over!";
}  // namespace

bool TimeLimited::addTime = false;

// A reward still pending from an earlier game belongs to that game.
void TimeLimited::OnCreate() {
    addTime = false;
    time = maxTime;
    gameM = scene().FindObjectOfType<MGameManager>();
}

void TimeLimited::OnStep() { Timer(); }

// The count stops just below 0; a reward after the end lifts it and the count runs again.
void TimeLimited::Timer() {
    if (time >= 0.0f) time -= engine::Component::time().deltaTime;
    if (addTime) {
        time += timeReward;
        addTime = false;
        StartRoutine(ShowReward());
    }
    if (time <= 0.0f) gameM->GameOver(kTimeOver);
    showTime->color = time < kRedBelow ? engine::Color::Red() : engine::Color::White();
    showTime->text = common::ToFixed(time, 0);
}

engine::Routine TimeLimited::ShowReward() {
    rewardText->gameObject().SetActive(true);
    rewardText->text = " +" + common::ToText(timeReward);
    rewardText->color = kRewardYellow;
    co_await engine::WaitSeconds(kRewardNoticeSeconds);
    rewardText->gameObject().SetActive(false);
}

}  // namespace linedefence
