/*
 * Chooses an account group once and keeps it in the preferences. SelectGroup settles it at once if
 * the account or a known attribution allows; otherwise it subscribes to the attribution events and
 * starts a deadline, and whichever comes first decides. The state is static, and Init must come
 * before SelectGroup so that a stored group is found and a new one can be saved.
 */
#include "app/accounts/account_groups.h"

#include <algorithm>
#include <cctype>

#include "app/wrappers/attribution.h"
#include "backend_sdk/sdk_main.h"
#include "generic/random/random.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "platform/storage/preferences.h"

namespace orvik::app {

namespace {

// Takes copies so that both can be lowered in place. An empty `part` is found in any text.
bool ContainsIgnoringCase(std::string text, std::string part) {
  auto lower = [](std::string& s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  };
  lower(text);
  lower(part);
  return text.find(part) != std::string::npos;
}

}  // namespace

void AccountGroupSelector::Init(generic::IRoutineExecutor* executor, platform::Preferences* prefs) {
  _executor = executor;
  _prefs = prefs;
  // -1 means that no group is chosen yet, which also holds when there are no preferences.
  _accountGroupId = prefs && prefs->HasKey(PrefsKey) ? prefs->GetInt(PrefsKey) : -1;
}

void AccountGroupSelector::Reset() {
  Unsubscribe();
  _accountGroupId = -1;
  _adjustWaitStarted = false;
  _executor = nullptr;
  _prefs = nullptr;
  _deadline = -1;
}

void AccountGroupSelector::SelectGroup() {
  if (_accountGroupId == -1) StartWaitingAdjustAttribution();
}

void AccountGroupSelector::SetGroup(int group) {
  _accountGroupId = group;
  // Without preferences the group lasts only as long as the process.
  if (_prefs) _prefs->SetInt(PrefsKey, group);
  AmplitudeWrapper::SetUserProperty("account_group_id", group);
  AmplitudeWrapper::SetGroup("account_group", std::to_string(group));
  AmplitudeWrapper::LogEvent("nb_account_group_selected");
}

void AccountGroupSelector::StartWaitingAdjustAttribution() {
  // The second check stops repeated calls from subscribing and starting the routine again while a
  // wait is running.
  if (Selected() || _adjustWaitStarted) return;
  _adjustWaitStarted = true;
  // An account that existed before this start gets the default group, without looking at its
  // attribution.
  if (ostrel::SdkMain::Initialized() && !ostrel::SdkMain::AccountJustCreated()) {
    SetGroup(DefaultGroupId);
  } else if (const auto& attribution = AdjustWrapper::Attribution()) {
    SelectGroupFromAttribution(*attribution);
  } else {
    AdjustWrapper::AttributionChanged.Subscribe(&AccountGroupSelector::OnAttributionChanged);
    AdjustWrapper::SessionFailed.Subscribe(&AccountGroupSelector::OnAdjustSessionFailed);
    // Unscaled time keeps the wait at ten real seconds whatever the game's time scale: started at
    // 5, it ends at 15.
    _deadline = generic::RoutineClock().UnscaledTime() + AttributionWaitTime;
    if (_executor) _executor->StartRoutine(ForceDefaultGroupRoutine());
  }
}

void AccountGroupSelector::SelectGroupFromAttribution(const AdjustAttributionData& data) {
  if (data.Campaign.empty() || !ContainsIgnoringCase(data.Campaign, CampaignMarker)) {
    SetGroup(DefaultGroupId);
    return;
  }
  SetGroup(generic::random_utils::Range(0, 2) == 0 ? 100 : 101);
}

generic::Steps AccountGroupSelector::ForceDefaultGroupRoutine() {
  // Looks once a second, so the default may come slightly after the deadline; a group chosen
  // meanwhile ends the loop and makes the check below do nothing.
  while (!Selected() && generic::RoutineClock().UnscaledTime() < _deadline)
    co_yield generic::Wait::Seconds(1.0);
  CheckDeadline();
}

void AccountGroupSelector::CheckDeadline() {
  // A negative deadline means that no wait was started, so there is nothing to expire.
  if (Selected() || _deadline < 0 || generic::RoutineClock().UnscaledTime() < _deadline) return;
  SetGroup(DefaultGroupId);
  Unsubscribe();
}

void AccountGroupSelector::OnAttributionChanged() {
  if (Selected()) return;
  // A change that brings no attribution is handled like a failed session and gives the default
  // group.
  if (!AdjustWrapper::Attribution()) {
    OnAdjustSessionFailed();
    return;
  }
  SelectGroupFromAttribution(*AdjustWrapper::Attribution());
  Unsubscribe();
}

void AccountGroupSelector::OnAdjustSessionFailed() {
  if (Selected()) return;
  SetGroup(DefaultGroupId);
  Unsubscribe();
}

void AccountGroupSelector::Unsubscribe() {
  AdjustWrapper::AttributionChanged.Unsubscribe(&AccountGroupSelector::OnAttributionChanged);
  AdjustWrapper::SessionFailed.Unsubscribe(&AccountGroupSelector::OnAdjustSessionFailed);
}

}  // namespace orvik::app
