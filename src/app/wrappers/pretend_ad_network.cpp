/*
 * Plays the part of a rewarded-advert network with timed routines, and answers its caller through
 * dispatched events instead of return values. Starting, loading and showing run as separate
 * routines on the injected executor, and two flags put them in order: a load needs `_initialized`,
 * a show needs `_ready`. A show uses up the loaded advert, so another load must finish before the
 * next one.
 */
#include "app/wrappers/pretend_ad_network.h"

#include "generic/routines/routine.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"

namespace orvik::app {

using generic::RoutineExtensions;

std::optional<AdOutcome> PretendAdNetwork::ParseOutcome(std::string_view text) {
  if (text == "watched") return AdOutcome::Watched;
  if (text == "skipped") return AdOutcome::Skipped;
  if (text == "silent") return AdOutcome::Silent;
  if (text == "failed") return AdOutcome::Failed;
  if (text == "unavailable") return AdOutcome::Unavailable;
  return std::nullopt;
}

PretendAdNetwork::~PretendAdNetwork() = default;

void PretendAdNetwork::OnDispose() {
  if (!RoutineExecutor) return;
  RoutineExtensions::Stop(*RoutineExecutor, _startRoutine);
  RoutineExtensions::Stop(*RoutineExecutor, _loadRoutine);
  RoutineExtensions::Stop(*RoutineExecutor, _playRoutine);
}

void PretendAdNetwork::InitializeSdk() {
  if (_initialized || RoutineExtensions::IsWorking(_startRoutine.get())) return;
  RoutineExtensions::Restart(*RoutineExecutor, Start(), _startRoutine);
}

generic::Steps PretendAdNetwork::Start() {
  // A network answers its start on a later frame, never inside the call.
  co_yield generic::NextFrame();
  // Set before the dispatch, so a handler of SdkInitialized can already call LoadRewardedAd and
  // have it accepted.
  _initialized = true;
  SdkInitialized.Dispatch();
}

void PretendAdNetwork::LoadRewardedAd(const std::string& unit) {
  // A load that comes too early, twice or with an advert waiting is dropped without an event.
  if (!_initialized || _ready || RoutineExtensions::IsWorking(_loadRoutine.get())) return;
  RoutineExtensions::Restart(*RoutineExecutor, Load(unit), _loadRoutine);
}

// Takes the unit by value: the body resumes after the caller's reference may be gone.
generic::Steps PretendAdNetwork::Load(std::string unit) {
  co_yield generic::Wait::Seconds(LoadSeconds);
  // Read after the wait, so SetOutcome still affects a load under way; Play instead keeps the
  // outcome passed to it at the show.
  if (_outcome == AdOutcome::Unavailable) {
    RewardedLoadFailed.Dispatch(unit);
    co_return;
  }
  _ready = true;
  RewardedLoaded.Dispatch(unit);
}

void PretendAdNetwork::ShowRewardedAd(const std::string& unit) {
  if (!_ready || RoutineExtensions::IsWorking(_playRoutine.get())) {
    // Dispatched inside the call itself, whereas a `Failed` outcome is reported by Play a frame
    // later.
    RewardedDisplayFailed.Dispatch(unit);
    return;
  }
  _ready = false;
  RoutineExtensions::Restart(*RoutineExecutor, Play(unit, _outcome), _playRoutine);
}

generic::Steps PretendAdNetwork::Play(std::string unit, AdOutcome outcome) {
  co_yield generic::NextFrame();
  if (outcome == AdOutcome::Failed) {
    RewardedDisplayFailed.Dispatch(unit);
    co_return;
  }
  // A silent network has taken the advert and never says another word about it.
  if (outcome == AdOutcome::Silent) co_return;
  ++_shown;
  RewardedDisplayed.Dispatch(unit);
  model::AdImpression impression;
  impression.adUnitId = unit;
  impression.adFormat = "REWARDED";
  impression.networkName = NetworkName;
  impression.revenue = ImpressionRevenue;
  impression.revenuePrecision = "exact";
  RewardedRevenuePaid.Dispatch(unit, impression);
  co_yield generic::Wait::Seconds(ShowSeconds);
  // The reward precedes the hidden event; a skipped advert gives only the latter.
  if (outcome == AdOutcome::Watched) RewardedRewardReceived.Dispatch(unit);
  RewardedHidden.Dispatch(unit);
}

}  // namespace orvik::app
