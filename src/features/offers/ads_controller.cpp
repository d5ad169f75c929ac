/*
 * Drives a rewarded advert from sign-in to payout through callbacks and three routines. The first
 * authentication starts the network, and its initialised event then attaches the advert handlers
 * and asks for the first load. Showing an advert stores the request, blocks the game and starts a
 * silence countdown. The hidden, reward, failure and timeout paths each give the game back and go
 * through `PreloadAd` again. `_showingAd` makes giving back repeatable, and `_loadAdRetries` sets
 * the pause before the next load.
 */
#include "features/offers/ads_controller.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/app/project_settings.h"
#include "engine/split/platform_split.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/events/ads_events.h"
#include "model/events/global_events.h"
#include "model/events/networking_events.h"
#include "model/events/settings_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/loot/offers_profile.h"
#include "model/offers/ad_mediation.h"
#include "model/time/client_consts.h"
#include "model/time/date_time_provider.h"
#include "net/session/common_session_controller.h"
#include "ui/client/networking_helper.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_texts.h"
#include "ui/screens/screen_fade_interface.h"

namespace orvik::features::offers {

using generic::RoutineExtensions;

AdsController::~AdsController() = default;

void AdsController::OnDispose() {
  Please(false);
  PleaseSdk(false);
  if (!RoutineExecutor) return;
  RoutineExtensions::Stop(*RoutineExecutor, _initRoutine);
  RoutineExtensions::Stop(*RoutineExecutor, _adPreloadRoutine);
  RoutineExtensions::Stop(*RoutineExecutor, _gameBlockSkipperRoutine);
}

void AdsController::Please(bool subscribe) {
  NetworkingNotifier->Please<model::NetworkingEvents::Authenticated>(subscribe, this,
                                                                     &AdsController::OnAuthenticated);
  GlobalNotifier->Please<model::GlobalEvents::GamePausedOrLostFocus>(subscribe, this,
                                                                     &AdsController::OnPaused);
  GlobalNotifier->Please<model::GlobalEvents::GameUnpausedOrGainedFocus>(subscribe, this,
                                                                         &AdsController::OnResumed);
  AdsNotifier->Please<model::AdsEvents::SwitchAdShowing>(subscribe, this, &AdsController::SwitchAdShowing);
}

// The flag keeps the handlers from being attached twice, since a doubled reward handler would pay
// one advert out twice.
void AdsController::PleaseSdk(bool subscribe) {
  if (!AdMediation || _sdkSubscribed == subscribe) return;
  _sdkSubscribed = subscribe;
  AdMediation->RewardedLoaded.Please(subscribe, this, &AdsController::OnLoaded);
  AdMediation->RewardedLoadFailed.Please(subscribe, this, &AdsController::OnLoadFailed);
  AdMediation->RewardedDisplayFailed.Please(subscribe, this, &AdsController::OnDisplayFailed);
  AdMediation->RewardedHidden.Please(subscribe, this, &AdsController::OnHidden);
  AdMediation->RewardedRewardReceived.Please(subscribe, this, &AdsController::OnRewardReceived);
  // Displayed and clicked call for nothing.
  if (!subscribe) AdMediation->SdkInitialized.Unsubscribe(this, &AdsController::OnSdkInitialized);
}

std::string AdsController::RewardedAdUnitId() {
  const auto& settings = engine::ProjectRuntimeSettings::Instance();
  return engine::split::IsIos(engine::SplitBase::CurrentPlatform()) ? settings.rewardedAdIosUnitId
                                                                    : settings.rewardedAdAndroidUnitId;
}

// The session check comes first, so the network is not asked before sign-in. With `tryPreload` a
// miss also schedules a load, but the answer is still false for this call.
bool AdsController::IsAdAvailable(bool tryPreload) {
  if (!_sessionStarted || !AdMediation->IsInitialized()) return false;
  if (AdMediation->IsRewardedAdReady(RewardedAdUnitId())) return true;
  if (tryPreload) PreloadAd(0);
  return false;
}

void AdsController::ShowAd(bool isLimitedAd, std::int32_t watchingForLotId, bool watchingForScienceUpgrade) {
  if (!_sessionStarted || !IsAdAvailable(true)) {
    ShowNotAvailable();
    return;
  }
  // The request is kept in fields because the reward callback carries only a string; `OnAdWatched`
  // reads them back to know what to count and whom to tell.
  _isLimitedAd = isLimitedAd;
  _watchingForLotId = watchingForLotId;
  _watchingForScienceUpgrade = watchingForScienceUpgrade;
  // An earlier skipper finds the game given back and ends by itself.
  _gameBlockSkipperRoutine = RoutineExecutor->StartRoutine(SkipSilence());
  SwitchAdShowing(false);
  AdMediation->ShowRewardedAd(RewardedAdUnitId());
}

// Fade, sounds and interaction change together with `_showingAd`. The early return keeps the calls
// paired, so a reward followed by a hidden event releases the game once.
void AdsController::SwitchAdShowing(bool enableGameplay) {
  const bool blocked = !enableGameplay;
  if (_showingAd == blocked) return;
  ScreenFade->SetOnTransactionFadeEnabled(blocked);
  SettingsNotifier->Notify<model::SettingsEvents::PauseSounds>(blocked);
  GameplayController->ToggleInteraction(enableGameplay, this);
  _showingAd = blocked;
}

// Passing false to `IsAdAvailable` keeps the two methods from calling each other endlessly. A
// request made while a load is still waiting is dropped, so the earlier delay stands, even the 60
// seconds of a first session.
void AdsController::PreloadAd(float forcedDelay) {
  if (engine::SplitBase::IsEditor() || IsAdAvailable(false)) return;
  if (RoutineExtensions::IsWorking(_adPreloadRoutine.get())) return;
  // Without a forced delay the pause doubles with each failure: 0 failures give 1 second, 3 give
  // 8, and from 6 on it stays at 64.
  const float delay =
      forcedDelay > 0 ? forcedDelay : static_cast<float>(1 << std::min(MaxBackOffPower, _loadAdRetries));
  RoutineExtensions::Restart(*RoutineExecutor, LoadAfter(delay), _adPreloadRoutine);
}

// Later sign-ins change nothing, so the network is initialised once per controller.
void AdsController::OnAuthenticated() {
  if (_sessionStarted) return;
  _sessionStarted = true;
  RoutineExtensions::Restart(*RoutineExecutor, Initialize(), _initRoutine);
}

generic::Steps AdsController::Initialize() {
  co_yield generic::NextFrame();
  AdMediation->SetCreativeDebuggerEnabled(false);
  AdMediation->SetVerboseLogging(false);
  // Subscribed before the start, so that an event raised during `InitializeSdk` is not missed.
  AdMediation->SdkInitialized.Subscribe(this, &AdsController::OnSdkInitialized);
  AdMediation->InitializeSdk();
}

void AdsController::OnSdkInitialized() {
  AdMediation->SdkInitialized.Unsubscribe(this, &AdsController::OnSdkInitialized);
  // The handlers go on before the first load is requested, so its outcome is heard. A delay of 0
  // still means the 1-second pause here.
  PleaseSdk(true);
  PreloadAd(CommonSessionController->IsFirstSession() ? FirstSessionPreloadDelay : 0);
  AdsNotifier->Notify<model::AdsEvents::SdkInitialized>();
}

generic::Steps AdsController::LoadAfter(float delay) {
  co_yield generic::Wait::Seconds(delay);
  // Asked again after the wait, because an advert may have become ready in the meantime.
  if (!AdMediation->IsRewardedAdReady(RewardedAdUnitId())) AdMediation->LoadRewardedAd(RewardedAdUnitId());
}

void AdsController::OnLoaded(std::string) { _loadAdRetries = 0; }

void AdsController::OnLoadFailed(std::string) {
  // Counted before `PreloadAd` reads it: the first failure after a success waits 2 seconds, not 1.
  ++_loadAdRetries;
  UnblockIfShowing();
  PreloadAd(0);
}

void AdsController::OnDisplayFailed(std::string) {
  ShowNotAvailable();
  UnblockIfShowing();
  // A failed display lengthens the same pause as a failed load; only a successful load resets it.
  ++_loadAdRetries;
  PreloadAd(0);
}

// Closing the advert gives the game back whether or not a reward came; payment depends on the
// reward callback alone.
void AdsController::OnHidden(std::string) {
  UnblockIfShowing();
  PreloadAd(0);
}

void AdsController::OnRewardReceived(std::string) {
  // A reward that comes after the game was given back still pays out.
  OnAdWatched();
  UnblockIfShowing();
  PreloadAd(0);
}

void AdsController::OnAdWatched() {
  OffersProfile->MobsCountSinceAd = 0;
  model::AdsCountInfo& ads = OffersProfile->Ads();
  ++ads.AdsWatchedTotal;
  // Only limited adverts use up the limited count and move its date; the total above counts both
  // kinds.
  if (_isLimitedAd) {
    ++ads.NewAdWatchedCount;
    ads.LastAdWatchedDate = DateTimeProvider->OnlineSyncTime();
  }
  // Sent last, so listeners find the counters already updated.
  _adWatched.Dispatch(_watchingForLotId, _watchingForScienceUpgrade);
}

void AdsController::ShowNotAvailable() {
  ui::ShowMessagePopup(
      *PopupManager,
      fmt::format(fmt::runtime(ui::popup_texts::Localized(model::client_consts::NoAdsPopupKey)),
                  ui::NetworkingHelper::GetSupportUrl()));
}

void AdsController::UnblockIfShowing() {
  if (_showingAd) SwitchAdShowing(true);
}

// Counts `SilenceLimit` down by the executor's step each frame. If the advert still holds the game
// at the end, the game is released and the player told, without a payout and without adding to the
// failures.
generic::Steps AdsController::SkipSilence() {
  float left = SilenceLimit;
  while (true) {
    left -= RoutineExecutor->ExecuteRoutineStep();
    if (left <= 0) break;
    co_yield generic::NextFrame();
  }
  if (_showingAd) {
    SwitchAdShowing(true);
    ShowNotAvailable();
    PreloadAd(0);
  }
}

// The countdown stops while the game is not in front, so time spent there does not use up the
// limit; `OnResumed` starts it afresh with the full 13 seconds.
void AdsController::OnPaused(bool) { RoutineExtensions::Stop(*RoutineExecutor, _gameBlockSkipperRoutine); }

void AdsController::OnResumed() {
  if (!_showingAd) return;
  RoutineExtensions::Restart(*RoutineExecutor, SkipSilence(), _gameBlockSkipperRoutine);
}

}  // namespace orvik::features::offers
