/*
 * Holds the login calendar as a list of days plus the time of the last claim, and derives from
 * these two whether a claim is open and which day is current. Session data and reload replies both
 * end in Refresh, which overwrites them with the server's values. A claim changes them before its
 * request is sent; the reply then issues the loot, or a refusal restores them and starts a reload.
 * These changes are announced by an event, on which the screen redraws itself.
 */
#include "features/day_rewards/day_rewards_controller.h"

#include "features/loot/show_loot_issued_popup_command.h"
#include "framework/core/facade.h"
#include "generic/lifetime/ref.h"
#include "model/events/daily_bonuses_events.h"
#include "model/events/global_events.h"
#include "model/events/networking_session_events.h"
#include "model/loot/loot_controller_interface.h"
#include "model/offers/server_offers.h"
#include "model/realm/realms_controller.h"
#include "model/time/date_time_provider.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"

namespace orvik::features::day_rewards {

using model::DailyBonusesEvents;
using model::DayRewardServerData;

void DayRewardsController::Please(bool subscribe) {
  if (GlobalNotifier)
    GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                             &DayRewardsController::OnGameStopped);
  if (NetworkingNotifier)
    NetworkingNotifier->Please<model::NetworkingSessionEvents::ApplySessionData<DayRewardServerData>>(
        subscribe, this, &DayRewardsController::OnSessionData);
}

// Compares the start of the server's day with the last claim: a claim at 23:50 yesterday lies
// before today's midnight and leaves today open, one at 00:10 today closes it.
bool DayRewardsController::CanConsumeDayReward() const {
  return RealmsController->GetServerTime().BeginningOfDay() > _lastConsumeTime;
}

// The number holds steady through a claim. With days 1 to 3 consumed and a claim open, the first
// loop gives 4; once day 4 is claimed, the backward loop gives 4 again, not 5.
std::int32_t DayRewardsController::CurrentDay() const {
  if (CanConsumeDayReward()) {
    for (const model::DayRewardData& day : _bonuses)
      if (!day.Consumed) return day.Day;
    // With every day consumed the count stands for the last day, which relies on days numbered
    // from 1 without gaps. An empty calendar gives 0.
    return static_cast<std::int32_t>(_bonuses.size());
  }
  for (auto day = _bonuses.rbegin(); day != _bonuses.rend(); ++day)
    if (day->Consumed) return day->Day;
  return 0;
}

std::shared_ptr<net::RequestTask> DayRewardsController::RequestRewards() {
  generic::Json params;
  params.Set("mode", 1);
  auto task = std::make_shared<net::HashTask<DayRewardServerData>>(
      model::HttpMethod::GET, "day_rewards", std::move(params), std::vector<net::CustomHeader>{},
      [](net::RequestTask&, const generic::Json& reply) { return DayRewardServerData::Parse(reply); });
  // The reply can come after the controller is gone, so the closure holds a Ref and checks it
  // instead of capturing this.
  generic::Ref<DayRewardsController> self(this);
  task->Process = [self](const DayRewardServerData& data) {
    if (auto* controller = self.Get()) controller->Refresh(data);
    return true;
  };
  if (NetworkingNotifier) net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  return net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
}

std::shared_ptr<net::RequestTask> DayRewardsController::ConsumeReward(std::int32_t day) {
  // The calendar changes at once; a claim the server refuses is taken back and the server's calendar
  // asked for, so that neither the claim nor the day's lock outlives the refusal.
  const generic::DateTime lastConsumeTime = _lastConsumeTime;
  // Stamped before the request goes out, so that CanConsumeDayReward turns false and a second
  // press is dropped while the first is under way.
  _lastConsumeTime = DateTimeProvider->OnlineSyncTime();
  bool claimed = false;
  for (model::DayRewardData& bonus : _bonuses) {
    if (bonus.Day != day) continue;
    // Remembers whether this call set the flag, so that a refusal does not reopen a day that was
    // consumed earlier.
    claimed = !bonus.Consumed;
    bonus.Consumed = true;
    break;
  }
  Notifier->Notify<DailyBonusesEvents::DailyBonusStateChanged>();
  generic::Json params;
  params.Set("index", day);
  auto task = std::make_shared<net::HashTask<model::ServerLootResult>>(
      model::HttpMethod::POST, "day_rewards/consume", std::move(params), std::vector<net::CustomHeader>{},
      [](net::RequestTask&, const generic::Json& reply) { return model::ServerLootResult::Parse(reply); });
  generic::Ref<DayRewardsController> self(this);
  task->Process = [self](const model::ServerLootResult& result) {
    auto* controller = self.Get();
    return controller != nullptr && controller->IssueLoot(&result);
  };
  if (NetworkingNotifier) {
    task->AddErrorHandler(net::RequestTask::ErrorHandler::Closure(
        [self, day, claimed, lastConsumeTime](const model::NetworkingException& error) {
          auto* controller = self.Get();
          // Errors that GoesOnFrom turns down leave the local claim as it is.
          if (controller == nullptr || !net::GoesOnFrom(error)) return;
          controller->TakeBackClaim(day, claimed, lastConsumeTime);
        }));
    net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  }
  return net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
}

void DayRewardsController::TakeBackClaim(std::int32_t day, bool claimed, generic::DateTime lastConsumeTime) {
  _lastConsumeTime = lastConsumeTime;
  for (model::DayRewardData& bonus : _bonuses) {
    if (bonus.Day != day) continue;
    if (claimed) bonus.Consumed = false;
    break;
  }
  Notifier->Notify<DailyBonusesEvents::DailyBonusStateChanged>();
  // The reply passes through Refresh and replaces the values just restored.
  RequestRewards();
}

void DayRewardsController::Refresh(const DayRewardServerData& data) {
  _lastConsumeTime = data.LastConsumeTime;
  // A reply without rewards keeps the days on hand and renews only the claim time.
  if (data.Rewards) _bonuses = *data.Rewards;
  Notifier->Notify<DailyBonusesEvents::DailyBonusStateChanged>();
}

bool DayRewardsController::IssueLoot(const model::ServerLootResult* data) {
  if (data == nullptr) return false;
  if (!data->Loot) return true;
  // The loot is issued before the popup is considered, so a missing command runner or nothing to
  // show costs the player only the popup.
  auto collection = std::make_shared<model::IssuedLootCollection>(
      LootController->Issue(*data->Loot, model::LootIssueSource::DailyBonus));
  if (!CommandRunner || !loot::ShowLootIssuedPopupCommand::CanBeShown(collection.get(), nullptr)) return true;
  auto command = std::make_shared<loot::ShowLootIssuedPopupCommand>();
  CommandRunner->ExecuteCommand<loot::IssuedLoot, loot::IssuedLootOptions>(*command, collection, nullptr);
  return true;
}

// No start of day is later than the maximum time, so claims stay closed until Refresh sets a new
// one. No event is sent here.
void DayRewardsController::OnGameStopped(model::StopArgs) {
  _bonuses.clear();
  // Nothing can be claimed until the next session or reload says otherwise.
  _lastConsumeTime = generic::DateTime::MaxValue();
}

}  // namespace orvik::features::day_rewards
