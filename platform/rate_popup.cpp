/*
 * Builds the rating popup once, hidden, and afterwards only switches its canvas object on and off.
 * A request either opens the popup and keeps its callback in onClosed_, or puts the callback in
 * declined_ for OnFrame to run. RateUs and Later both end in Close, which hides the canvas and
 * runs the kept callback. The request count and the shown flag sit in the static run_, so every
 * instance shares them.
 */
#include "platform/rate_popup.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "engine/components/ui_build.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace platform {

namespace {

constexpr int kPopupSortingOrder = 900;
// Pale controls with dark labels on the dark panel: gold stars when chosen, grey ones when not.
constexpr engine::Color kStarOn{1.0f, 0.80f, 0.15f, 1.0f};
constexpr engine::Color kStarOff{0.62f, 0.64f, 0.70f, 1.0f};
constexpr engine::Color kRateButton{0.62f, 0.90f, 0.60f, 1.0f};
constexpr engine::Color kLaterButton{0.86f, 0.87f, 0.91f, 1.0f};
constexpr engine::Color kDarkLabel{0.06f, 0.07f, 0.10f, 1.0f};

engine::Button& AddPaleButton(engine::Scene& scene, engine::GameObject& canvas, const std::string& name,
                              std::string label, engine::Layout layout, std::function<void()> onClick,
                              float fontSize) {
    engine::Button& button =
        engine::AddButton(scene, canvas, name, std::move(label), layout, std::move(onClick), fontSize);
    // The label is looked up as a child named after the button, for example "laterButtonLabel", so
    // this depends on AddButton keeping to that naming.
    button.gameObject().FindChild(name + "Label")->GetComponent<engine::Text>()->color = kDarkLabel;
    return button;
}

}  // namespace

RatePopup::RunRecord RatePopup::run_;

void RatePopup::StartNewRun() { run_ = {}; }

void RatePopup::OnCreate() { BuildPopup(); }

void RatePopup::ShowRatingPopup(std::function<void()> onClosed) {
    // Counted before the check, so declined requests count too: with requestsToSkip at 1, the
    // first request tests 1 > 1 and is declined, the second tests 2 > 1 and may show.
    run_.requests += 1;
    if (!MayShow()) {
        declined_.push_back(std::move(onClosed));
        return;
    }
    run_.shown = true;
    onClosed_ = std::move(onClosed);
    SetStars(0);
    popup_->SetActive(true);
}

bool RatePopup::MayShow() const {
    return popup_ && !run_.shown && !Showing() && run_.requests > requestsToSkip;
}

bool RatePopup::Showing() const { return popup_ && popup_->ActiveSelf(); }

void RatePopup::OnFrame() {
    if (declined_.empty()) return;
    std::vector<std::function<void()>> due;
    // The queue is emptied before the loop because a callback may call ShowRatingPopup again and
    // add to declined_; that entry then waits for the next frame and does not disturb the
    // iteration.
    due.swap(declined_);
    for (const std::function<void()>& callback : due) {
        if (callback) callback();
    }
}

void RatePopup::SetStars(int stars) {
    // Values outside 0 to 5 are pulled to the nearest end. SetStars(3) then turns indexes 0 to 2
    // gold and leaves 3 and 4 grey.
    stars_ = std::clamp(stars, 0, static_cast<int>(starButtons_.size()));
    for (std::size_t i = 0; i < starButtons_.size(); ++i) {
        if (engine::Button* star = starButtons_[i].Get())
            star->color = static_cast<int>(i) < stars_ ? kStarOn : kStarOff;
    }
}

// The stand-in has no store page to open: rating closes the popup like "Later".
void RatePopup::RateUs() {
    if (Showing()) Close();
}

void RatePopup::Later() {
    if (Showing()) Close();
}

void RatePopup::Close() {
    popup_->SetActive(false);
    // The popup is hidden and the member emptied before the call, so the callback sees Showing()
    // as false and a later press cannot run it twice. The nullptr is needed because a moved-from
    // std::function has an unspecified value.
    std::function<void()> callback = std::move(onClosed_);
    onClosed_ = nullptr;
    if (callback) callback();
}

void RatePopup::BuildPopup() {
    engine::Scene& scene = this->scene();
    engine::GameObject& canvasObject = scene.CreateObject("RatePopupCanvas", &gameObject());
    canvasObject.AddComponent<engine::Canvas>().sortingOrder = kPopupSortingOrder;
    engine::AddImage(scene, canvasObject, "shade", {{0.5f, 0.5f}, {}, {4000, 4000}}, {0, 0, 0, 0.6f});
    engine::Image& panel = engine::AddImage(scene, canvasObject, "panel", {{0.5f, 0.5f}, {}, {900, 560}},
                                            {0.12f, 0.13f, 0.18f, 1});
    panel.cornerRadius = 28.0f;
    engine::AddText(scene, canvasObject, "title", "Enjoying the game?", {{0.5f, 0.5f}, {0, 190}, {860, 90}},
                    60.0f);
    for (std::size_t i = 0; i < starButtons_.size(); ++i) {
        const int stars = static_cast<int>(i) + 1;
        // Centres the row with stars 130 units apart: i = 0 gives -260, i = 2 gives 0 and i = 4
        // gives 260.
        const float x = 130.0f * (static_cast<float>(i) - 2.0f);
        engine::Button& star = AddPaleButton(scene, canvasObject, "star" + std::to_string(stars), "*",
                                             {{0.5f, 0.5f}, {x, 40}, {110, 110}},
                                             engine::Bind(*this, &RatePopup::SetStars, stars), 72.0f);
        star.cornerRadius = 55.0f;
        starButtons_[i] = star;
    }
    AddPaleButton(scene, canvasObject, "rateButton", "Rate us", {{0.5f, 0.5f}, {-200, -170}, {320, 100}},
                  engine::Bind(*this, &RatePopup::RateUs), 44.0f)
        .color = kRateButton;
    AddPaleButton(scene, canvasObject, "laterButton", "Later", {{0.5f, 0.5f}, {200, -170}, {320, 100}},
                  engine::Bind(*this, &RatePopup::Later), 44.0f)
        .color = kLaterButton;
    popup_ = canvasObject;
    SetStars(0);
    canvasObject.SetActive(false);
}

}  // namespace platform
