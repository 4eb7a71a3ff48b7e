/*
 * Moves each pair of format and ad unit id through Idle, Loading, Ready, Showing and back to Idle,
 * in units_. Load and Show change the state at once, but the events go through Defer to the queue
 * that OnFrame empties, so no caller gets one inside its own call. While showing_ holds the index
 * of the unit on screen, Show refuses another ad. Both formats share this path; a rewarded video
 * adds a revenue event and a reward.
 */
#include "platform/ad_mediation.h"

#include <utility>

#include "engine/core/game_object.h"

// The SDK's full-screen ads, interstitials and rewarded videos: each ad unit is loaded, shown over
// the game and closed by the player, and must then be loaded again.
namespace platform {

void AdMediation::LoadInterstitial(const std::string& adUnitId) {
    Note("LoadInterstitial", adUnitId);
    Load(AdFormat::Interstitial, adUnitId);
}

bool AdMediation::IsInterstitialReady(const std::string& adUnitId) const {
    const FullScreenUnit* unit = FindUnit(AdFormat::Interstitial, adUnitId);
    return unit && unit->state == UnitState::Ready;
}

void AdMediation::ShowInterstitial(const std::string& adUnitId, std::optional<std::string> /*placement*/,
                                   std::optional<std::string> /*customData*/) {
    // Noted before Show decides, so a refused show appears in Calls() too.
    Note("ShowInterstitial", adUnitId);
    Show(AdFormat::Interstitial, adUnitId);
}

void AdMediation::LoadRewardedAd(const std::string& adUnitId) {
    Note("LoadRewardedAd", adUnitId);
    Load(AdFormat::Rewarded, adUnitId);
}

bool AdMediation::IsRewardedAdReady(const std::string& adUnitId) const {
    const FullScreenUnit* unit = FindUnit(AdFormat::Rewarded, adUnitId);
    return unit && unit->state == UnitState::Ready;
}

void AdMediation::ShowRewardedAd(const std::string& adUnitId, std::optional<std::string> /*placement*/,
                                 std::optional<std::string> /*customData*/) {
    Note("ShowRewardedAd", adUnitId);
    Show(AdFormat::Rewarded, adUnitId);
}

// A load asked for while the unit is loading, loaded or on screen changes nothing.
void AdMediation::Load(AdFormat format, const std::string& adUnitId) {
    FullScreenUnit& unit = UnitOf(format, adUnitId);
    if (unit.state != UnitState::Idle) return;
    unit.state = UnitState::Loading;
    // The closure copies the id, because the caller's string may be gone when the answer falls
    // due.
    Defer(loadSeconds, [this, format, adUnitId] { FinishLoad(format, adUnitId); });
}

void AdMediation::FinishLoad(AdFormat format, std::string adUnitId) {
    FullScreenUnit& unit = UnitOf(format, adUnitId);
    if (unit.state != UnitState::Loading) return;
    // Settle the state before raising: the handlers may ask for more.
    const bool fails = LoadFails(adUnitId);
    // A failed unit is Idle again by the time loadFailed is raised, so its handler can call Load
    // at once. The reference is not used after this, since a handler that loads a new id may grow
    // units_ and invalidate it.
    unit.state = fails ? UnitState::Idle : UnitState::Ready;
    FullScreenAdEvents& events = EventsOf(format);
    if (fails) {
        events.loadFailed.Raise(adUnitId, {AdErrorCode::NoFill, "No fill"});
    } else {
        events.loaded.Raise(adUnitId, InfoOf(format, adUnitId));
    }
}

void AdMediation::Show(AdFormat format, const std::string& adUnitId) {
    // Tested before readiness, so an unloaded unit also gets AlreadyShowing here. A refusal leaves
    // the unit's state alone: a Ready ad stays Ready.
    if (showing_) {
        FailToShow(format, adUnitId, AdErrorCode::AlreadyShowing, "Another ad is on screen");
        return;
    }
    const FullScreenUnit* unit = FindUnit(format, adUnitId);
    if (!unit || unit->state != UnitState::Ready) {
        FailToShow(format, adUnitId, AdErrorCode::NotReady, "No ad is loaded");
        return;
    }
    // An index survives the growth of units_ when another id is loaded during the ad; a pointer
    // would not. For the third unit the subtraction gives 2.
    const std::size_t index = static_cast<std::size_t>(unit - units_.data());
    units_[index].state = UnitState::Showing;
    showing_ = index;
    if (engine::Text* title = panels_.fullScreenTitle.Get())
        title->text = format == AdFormat::Rewarded ? "Rewarded video ad" : "Interstitial ad";
    if (engine::GameObject* panel = panels_.fullScreen.Get()) panel->SetActive(true);
    Defer(0.0f, [this, format, adUnitId] {
        const AdInfo info = InfoOf(format, adUnitId);
        EventsOf(format).displayed.Raise(adUnitId, info);
        if (format == AdFormat::Rewarded) rewarded.revenuePaid.Raise(adUnitId, info);
    });
}

void AdMediation::FailToShow(AdFormat format, const std::string& adUnitId, AdErrorCode code,
                             std::string message) {
    Defer(0.0f, [this, format, adUnitId, code, message = std::move(message)] {
        EventsOf(format).displayFailed.Raise(adUnitId, {code, message}, InfoOf(format, adUnitId));
    });
}

void AdMediation::ClickFullScreenAd() {
    if (!showing_) return;
    // A copy, because the ad may be closed and showing_ empty before the event is raised.
    const FullScreenUnit unit = units_[*showing_];
    Defer(0.0f, [this, unit] {
        EventsOf(unit.format).clicked.Raise(unit.adUnitId, InfoOf(unit.format, unit.adUnitId));
    });
}

// The player pressed "X": the ad goes, a rewarded video grants its reward, and the unit must be
// loaded again before it can show.
void AdMediation::CloseFullScreenAd() {
    if (!showing_) return;
    units_[*showing_].state = UnitState::Idle;
    const FullScreenUnit unit = units_[*showing_];
    showing_.reset();
    if (engine::GameObject* panel = panels_.fullScreen.Get()) panel->SetActive(false);
    // The reward is copied at the close, so a later change to it does not alter this grant. When
    // hidden is raised, the unit is already Idle and its handler can load the next ad.
    Defer(0.0f, [this, unit, granted = reward] {
        const AdInfo info = InfoOf(unit.format, unit.adUnitId);
        if (unit.format == AdFormat::Rewarded) rewarded.receivedReward.Raise(unit.adUnitId, granted, info);
        EventsOf(unit.format).hidden.Raise(unit.adUnitId, info);
    });
}

// The same id under two formats gives two units. The reference holds until the next new unit is
// added.
AdMediation::FullScreenUnit& AdMediation::UnitOf(AdFormat format, const std::string& adUnitId) {
    for (FullScreenUnit& unit : units_) {
        if (unit.format == format && unit.adUnitId == adUnitId) return unit;
    }
    return units_.emplace_back(FullScreenUnit{format, adUnitId, UnitState::Idle});
}

// Unlike UnitOf, this adds nothing: an id never loaded gives null, which the ready queries answer
// with false and Show with NotReady.
const AdMediation::FullScreenUnit* AdMediation::FindUnit(AdFormat format, const std::string& adUnitId) const {
    for (const FullScreenUnit& unit : units_) {
        if (unit.format == format && unit.adUnitId == adUnitId) return &unit;
    }
    return nullptr;
}

}  // namespace platform
