#include "platform/ad_mediation.h"

#include <algorithm>
#include <utility>

#include "engine/components/ui_build.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"

// The SDK's set-up and frame work, its banner and MREC views, and what all its ads share; the
// full-screen ads are in ad_mediation_full_screen.cpp.
namespace platform {

namespace {

constexpr std::string_view kNetworkName = "Simulated network";

template <class T>
void SetShown(const engine::Ref<T>& panel, bool shown) {
    if (T* p = panel.Get()) p->gameObject().SetActive(shown);
}

}  // namespace

void AdMediation::OnCreate() {
    // The three handlers are matched to AdPanelActions by position and share one type, so swapping
    // two would still compile but wire the wrong control.
    panels_ = BuildAdPanels(
        scene(), gameObject(),
        {engine::Bind(*this, &AdMediation::ClickMRec), engine::Bind(*this, &AdMediation::ClickFullScreenAd),
         engine::Bind(*this, &AdMediation::CloseFullScreenAd)});
}

// Raises what has fallen due, in the order it arose. What the handlers cause in turn is raised in a
// later frame, never inside the handler's call. The banner follows the screen's shape, which a phone
// may turn at any time.
void AdMediation::OnFrame() {
    FitBanner();
    const double now = time().unscaledTime;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        if (pending_[i].due <= now) {
            raising_.push_back(std::move(pending_[i]));
        } else {
            if (kept != i) pending_[kept] = std::move(pending_[i]);
            ++kept;
        }
    }
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(kept), pending_.end());
    for (PendingRaise& due : raising_) due.raise();
    raising_.clear();
}

// The player left the scene (the back button works over an ad): an ad on screen goes with it,
// without a word to handlers that are going too.
void AdMediation::OnDisable() {
    if (showing_) units_[*showing_].state = UnitState::Idle;
    showing_.reset();
    if (engine::GameObject* panel = panels_.fullScreen.Get()) panel->SetActive(false);
}

void AdMediation::OnDestroy() { pending_.clear(); }

void AdMediation::SetSdkKey(std::string_view key) {
    Note("SetSdkKey", {});
    sdkKey_ = key;
}

void AdMediation::InitializeSdk(std::optional<std::vector<std::string>> /*adUnitIds*/) {
    Note("InitializeSdk", {});
    // Decided at the call, not when the event is raised, so a key set after InitializeSdk does not
    // change the report. Without a key the event still comes, with initialized false.
    const SdkConfiguration configuration{!sdkKey_.empty()};
    Defer(0.0f, [this, configuration] { sdkInitialized.Raise(configuration); });
}

// Banner.

void AdMediation::CreateBanner(const std::string& adUnitId, AdPosition position) {
    Note("CreateBanner", adUnitId);
    banner_ = {adUnitId, true, false, false, position};
    FitBanner();
    SetShown(panels_.banner, false);
}

void AdMediation::SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) {
    Note("SetBannerBackgroundColor", adUnitId);
    if (!banner_.created || banner_.adUnitId != adUnitId) return;
    if (engine::Image* panel = panels_.banner.Get()) panel->color = color;
    if (engine::Text* label = panels_.bannerLabel.Get()) label->color = LabelColorOn(color);
}

void AdMediation::ShowBanner(const std::string& adUnitId) {
    Note("ShowBanner", adUnitId);
    if (!banner_.created || banner_.adUnitId != adUnitId) return;
    banner_.shown = true;
    SetShown(panels_.banner, true);
}

void AdMediation::HideBanner(const std::string& adUnitId) {
    Note("HideBanner", adUnitId);
    if (!banner_.created || banner_.adUnitId != adUnitId) return;
    banner_.shown = false;
    SetShown(panels_.banner, false);
}

// MREC view: it loads by itself once created.

void AdMediation::CreateMRec(const std::string& adUnitId, AdPosition position) {
    Note("CreateMRec", adUnitId);
    mrecView_ = {adUnitId, true, false, false};
    if (engine::Button* panel = panels_.mrec.Get()) PlaceAt(*panel, position);
    SetShown(panels_.mrec, false);
    Defer(loadSeconds, [this, adUnitId] { FinishMRecLoad(adUnitId); });
}

void AdMediation::ShowMRec(const std::string& adUnitId) {
    Note("ShowMRec", adUnitId);
    if (!mrecView_.created || mrecView_.adUnitId != adUnitId) return;
    mrecView_.shown = true;
    SetShown(panels_.mrec, true);
    // An impression needs the view both shown and loaded. While the load is still under way, it is
    // left to FinishMRecLoad.
    if (mrecView_.loaded) RaiseMRecImpression();
}

void AdMediation::HideMRec(const std::string& adUnitId) {
    Note("HideMRec", adUnitId);
    if (!mrecView_.created || mrecView_.adUnitId != adUnitId) return;
    mrecView_.shown = false;
    SetShown(panels_.mrec, false);
}

void AdMediation::FitBanner() {
    engine::Image* panel = panels_.banner.Get();
    const engine::Canvas* canvas = panels_.canvas.Get();
    if (!panel || !canvas) return;
    const engine::Input& screen = input();
    const float scale = canvas->ScaleFactor(screen.ScreenWidth(), screen.ScreenHeight());
    if (scale <= 0.0f) return;
    panel->size = BannerSizeFor(static_cast<float>(screen.ScreenWidth()) / scale);
    if (engine::Text* label = panels_.bannerLabel.Get()) label->size = panel->size;
    PlaceAt(*panel, banner_.position);
}

// Runs from the queue, loadSeconds after CreateMRec. After a failure the view stays created but
// not loaded, and nothing here tries again.
void AdMediation::FinishMRecLoad(std::string adUnitId) {
    // A view created meanwhile for another ad unit has a load of its own.
    if (!mrecView_.created || mrecView_.adUnitId != adUnitId) return;
    if (LoadFails(adUnitId)) {
        mrec.loadFailed.Raise(adUnitId, {AdErrorCode::NoFill, "No fill"});
        return;
    }
    mrecView_.loaded = true;
    mrec.loaded.Raise(adUnitId, InfoOf(AdFormat::MRec, adUnitId));
    if (mrecView_.shown) RaiseMRecImpression();
}

void AdMediation::RaiseMRecImpression() {
    // Copied now, since another CreateMRec may overwrite the slot before the event is raised.
    const std::string adUnitId = mrecView_.adUnitId;
    Defer(0.0f, [this, adUnitId] { mrec.revenuePaid.Raise(adUnitId, InfoOf(AdFormat::MRec, adUnitId)); });
}

void AdMediation::ClickMRec() {
    if (!mrecView_.shown) return;
    const std::string adUnitId = mrecView_.adUnitId;
    // The stand-in has no landing page to stay on: the view expands and collapses at once.
    Defer(0.0f, [this, adUnitId] {
        const AdInfo info = InfoOf(AdFormat::MRec, adUnitId);
        mrec.clicked.Raise(adUnitId, info);
        mrec.expanded.Raise(adUnitId, info);
        mrec.collapsed.Raise(adUnitId, info);
    });
}

// Helpers.

void AdMediation::Note(std::string_view operation, const std::string& adUnitId) {
    calls_.push_back({std::string(operation), adUnitId, time().time});
}

// Due times use the unscaled clock, so answers keep coming while scaled time stands still. A delay
// of 1 asked for at 12.5 falls due at 13.5.
void AdMediation::Defer(float delaySeconds, std::function<void()> raise) {
    pending_.push_back({time().unscaledTime + delaySeconds, std::move(raise)});
}

// Asked when a load finishes, not when it starts, so changing failLoads or failingAdUnits during
// the wait decides loads already under way.
bool AdMediation::LoadFails(const std::string& adUnitId) const {
    return failLoads ||
           std::find(failingAdUnits.begin(), failingAdUnits.end(), adUnitId) != failingAdUnits.end();
}

AdInfo AdMediation::InfoOf(AdFormat format, const std::string& adUnitId) const {
    return {adUnitId, format, std::string(kNetworkName), 0.0};
}

FullScreenAdEvents& AdMediation::EventsOf(AdFormat format) {
    if (format == AdFormat::Rewarded) return rewarded;
    return interstitial;
}

}  // namespace platform
