/*
 * Serves the royal hunt's lair economy: feeding a lair for experience, building its portal,
 * reading its upgrade history and destroying it. The view pulls its figures and block flags
 * through callbacks that Please installs, while clicks come in as events. Paid actions check the
 * price, then share one routine that sends the action, waits for the matching result event and
 * takes the price from the local stock on success. Destruction runs a similar routine after two
 * confirmations. Unsubscribing clears _view, which ends the waits for action results.
 */
#include "features/sieges/screens/royal_hunt/royal_hunt_economy_mediator.h"

#include "config/loot/loot_config.h"
#include "config/royal_hunt/royal_hunt_config.h"
#include "features/realms/requests/realm_requests.h"
#include "features/sieges/screens/royal_hunt/royal_hunt_mediator.h"
#include "framework/events/notifier.h"
#include "framework/events/scoped_subscription.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "generic/text/string_extensions.h"
#include "localization/localization_interface.h"
#include "model/events/missions_events.h"
#include "model/loot/loot_helper.h"
#include "model/players/clan_permissions.h"
#include "model/players/user_profile.h"
#include "model/realm/realm_entities.h"
#include "model/realm/realm_entities_controller.h"
#include "model/realm/realms_controller.h"
#include "model/time/date_time_provider.h"
#include "net/requests/request_controller.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::sieges {

using State = model::RoyalHuntViewState;
using Currency = RoyalHuntEconomyRoot::Currency;

void RoyalHuntEconomyMediator::Please(RoyalHuntView* view, bool subscribe) {
  if (view && subscribe) _view = view;
  if (_view) {
    _view->OnEconomy.Please(subscribe, this, &RoyalHuntEconomyMediator::OnEconomyClicked);
    _view->OnHistory.Please(subscribe, this, &RoyalHuntEconomyMediator::OnHistoryClicked);
    if (subscribe) {
      // Both callbacks hold a plain pointer to this mediator, so the unsubscribing branch must
      // clear them before the mediator goes away.
      _view->RequestEconomyData = [this](std::int32_t index) { return GetEconomyData(index); };
      _view->RequestBlockStates = [this](std::int32_t index) { return GetBlockStates(index); };
    } else {
      _view->RequestEconomyData = nullptr;
      _view->RequestBlockStates = nullptr;
    }
    _view->OnDestroy.Please(subscribe, this, &RoyalHuntEconomyMediator::OnDestroyLair);
    if (auto* root = _view->EconomyRoot()) {
      root->OnUpgrade.Please(subscribe, this, &RoyalHuntEconomyMediator::OnLairUpgrade);
      root->OnPortal.Please(subscribe, this, &RoyalHuntEconomyMediator::OnBuildPortalConfirm);
    }
  }
  // Cleared last, since the steps above take their handlers off this same view.
  if (!subscribe) _view = nullptr;
}

// Allows one upgrade per server day. After an upgrade at 23:50, the next is open from 00:00, as
// midnight is later than 23:50; after one at 00:05, the lair waits for the following midnight. A
// null lair or an absent realms controller gives false.
bool RoyalHuntEconomyMediator::CanUpgrade(const model::LairPrivateData* lair) const {
  return lair && RealmsController &&
         RealmsController->GetServerTime().BeginningOfDay() > lair->LastUpgradeTime;
}

std::optional<RoyalHuntEconomyRoot::Data> RoyalHuntEconomyMediator::GetEconomyData(
    std::int32_t lairIndex) const {
  // A null _main yields a null lair, so the return below also covers the later use of _main.
  auto lair = _main ? _main->GetLair(lairIndex) : nullptr;
  if (!lair || !RoyalHuntConfig || !RealmEntitiesController || !LootHelper) return std::nullopt;
  const config::LairUpgradeEntry* voids = RoyalHuntConfig->GetCost(config::LootType::VoidShard);
  const config::LairUpgradeEntry* bottles = RoyalHuntConfig->GetCost(config::LootType::Bottle);
  const model::LairPrivateData* data = RealmEntitiesController->Private(lair->Id);
  // Both prices and the lair's private data are needed; if one is absent the view gets no data at
  // all rather than a half-filled panel.
  if (!voids || !bottles || !data) return std::nullopt;
  const auto [low, high] = RoyalHuntConfig->Exp2Upgrade(data->Experience);
  RoyalHuntEconomyRoot::Data economy;
  economy.BottleCost = bottles->Price;
  economy.ExpBottleUpgrade = bottles->Step;
  economy.VoidCost = voids->Price;
  // The experience a feeding brings is its step, for void shards as for bottles.
  economy.ExpVoidUpgrade = voids->Step;
  // Progress is counted from the start of the present level. With bounds 100 and 250 and
  // experience 180, the bar shows 80 of 150.
  economy.CurrExp = data->Experience - low;
  economy.MaxExp = high - low;
  economy.Level = RoyalHuntConfig->Exp2Level(data->Experience);
  // Equal bounds mean there is no further level; MaxExp is then 0, so the view has to look at this
  // flag before dividing by it.
  economy.Finished = high == low;
  economy.Enabled = CanUpgrade(data);
  // Without a loot configuration the id is -1, and the figures are still returned.
  const std::int32_t bottleId = LootConfig ? (*LootConfig)[config::LootType::Bottle] : -1;
  const std::int32_t voidId = LootConfig ? (*LootConfig)[config::LootType::VoidShard] : -1;
  economy.EnoughB = model::loot_helper::Enough(*LootHelper, config::LootType::Bottle,
                                               generic::Quad(economy.BottleCost), bottleId);
  economy.EnoughV = model::loot_helper::Enough(*LootHelper, config::LootType::VoidShard,
                                               generic::Quad(economy.VoidCost), voidId);
  // The portal is paid in void shards, so its check uses the same loot id as feeding with them.
  economy.PortalCost = RoyalHuntConfig->PortalCost();
  economy.EnoughP = model::loot_helper::Enough(*LootHelper, config::LootType::VoidShard,
                                               generic::Quad(economy.PortalCost), voidId);
  // A portal leads from the player's realm to a lair of another.
  economy.PortalAvailable =
      RoyalHuntConfig->PortalEnabled() && UserProfile && UserProfile->RealmId() != _main->RealmIndex();
  // Kept apart from PortalAvailable: a lair can have a portal even when this player may not build
  // one.
  economy.PortalExists = lair->LairAddition && lair->LairAddition->HasPortal;
  return economy;
}

RoyalHuntView::BlockStates RoyalHuntEconomyMediator::GetBlockStates(std::int32_t lairIndex) const {
  // The flags start out false, so an early return grants nothing.
  RoyalHuntView::BlockStates flags{};
  if (!_main || !RealmEntitiesController || !UserProfile) return flags;
  const auto& timeline = RealmEntitiesController->LairTimelineData();
  const std::string clan = _main->GetSelfClanId();
  auto lair = _main->GetLair(lairIndex);
  // Needs a known battle time and a lair held by the player's own clan. The blank test comes
  // first, so a player without a clan cannot match a lair without an owner.
  if (!timeline || !timeline->ExpiresAt || generic::IsBlank(clan) || !lair || lair->OwnerId != clan)
    return flags;
  const model::ClanRank rank = UserProfile->CurrentPlayer().Rank;
  const model::LairPrivateData* data = RealmEntitiesController->Private(lair->Id);
  // A member of the holding clan gets this flag at any rank; the later ones depend on rank.
  flags[0] = true;
  flags[1] = model::clan_ranks::IsRoyalHuntSummonerRank(rank);
  // Leaders and admins ruin a lair, where the hunt allows it.
  flags[2] = model::clan_ranks::IsRoyalHuntDestroyerRank(rank) && RoyalHuntConfig &&
             RoyalHuntConfig->CanDestroyLair() && data;
  // Builds on flags[2], which has already tested data, so data can be dereferenced here. A lair
  // with experience 0 fails, as does one already upgraded today.
  flags[3] = flags[2] && CanUpgrade(data) && data->Experience > 0;
  return flags;
}

void RoyalHuntEconomyMediator::OnEconomyClicked() {
  if (!_view || !_main || !RealmEntitiesController || !DateTimeProvider) return;
  auto lair = _main->GetLair(_view->CurrentState.param);
  if (!lair) return;
  const model::LairPrivateData* data = RealmEntitiesController->Private(lair->Id);
  // Private data no older than FreshSeconds, that limit included, opens the panel at once. Older
  // or absent data goes through a read first.
  if (data && (DateTimeProvider->OnlineSyncTime() - data->Timestamp).TotalSeconds() <= FreshSeconds) {
    _view->Switch(State::Economy, _view->CurrentState.param);
    return;
  }
  if (RoutineExecutor) RoutineExecutor->StartRoutine(ReadRoutine(lair->Id));
}

generic::Steps RoyalHuntEconomyMediator::ReadRoutine(model::MissionId lair) {
  ui::SpinnerHold spinner(Spinner.Get(), this);
  bool requested = false;
  // The subscription comes before the request so that a quick answer is not missed. It must also
  // end before the routine does, as its handler writes to a local by reference.
  auto checker = framework::SubscribeWhile<model::MissionsEvents::MissionsChanged>(
      MissionNotifier.Get(), model::MissionsEvents::MissionsChanged::Handler::Closure(
                                 this, [&requested, lair](std::vector<model::MissionId> ids) {
                                   // The answer is recognised as a batch holding this lair alone;
                                   // a wider update that happens to include it does not count.
                                   requested = ids.size() == 1 && ids[0] == lair;
                                 }));
  RealmEntitiesController->Request(lair);
  co_yield generic::Wait::Timeout(ReadWaitSeconds, [&requested] { return requested; });
  checker.End();
  spinner.Release();
  // The switch needs an answer in time, private data to show and a player still in the lair state;
  // otherwise a late reply would move them off another panel.
  if (_view && _view->CurrentState.state == State::Lair && requested &&
      RealmEntitiesController->Private(lair))
    _view->Switch(State::Economy, _view->CurrentState.param);
}

void RoyalHuntEconomyMediator::OnHistoryClicked() {
  if (!_view || !_main || !RoutineExecutor) return;
  if (auto lair = _main->GetLair(_view->CurrentState.param))
    RoutineExecutor->StartRoutine(HistoryRoutine(lair->Id));
}

generic::Steps RoyalHuntEconomyMediator::HistoryRoutine(model::MissionId lair) {
  auto task = RealmRequests ? RealmRequests->RequestUpgradeHistory(lair) : nullptr;
  if (!task || !RequestController) co_return;
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  while (!task->IsDone) co_yield generic::NextFrame();
  // Leaving the economy panel while the request runs drops the reply, so the history does not open
  // over another state.
  if (!_view || _view->CurrentState.state != State::Economy || !task->Success() || !task->Result) co_return;
  // Filled before the switch, so the history panel opens with its new rows.
  if (auto* history = _view->HistoryRoot()) history->SetData(*task->Result);
  _view->Switch(State::History, _view->CurrentState.param);
}

void RoyalHuntEconomyMediator::OnLairUpgrade(Currency currency) {
  if (!_view || !RoyalHuntConfig || !LootConfig || !LootHelper || !RoutineExecutor) return;
  const config::LootType type =
      currency == Currency::Bottle ? config::LootType::Bottle : config::LootType::VoidShard;
  const config::LairUpgradeEntry* cost = RoyalHuntConfig->GetCost(type);
  if (!cost) return;
  const std::int32_t lootId = (*LootConfig)[type];
  // Checked again at the click, because the panel's own flag dates from its last refresh. A
  // shortage ends here without a message.
  if (!model::loot_helper::Enough(*LootHelper, type, generic::Quad(cost->Price), lootId)) return;
  // The action tells the server which currency to take, while price and loot id serve the local
  // deduction after success.
  RoutineExecutor->StartRoutine(
      UpgradeRoutine(cost->Price, lootId, currency == Currency::Bottle ? UpgradeBottles : UpgradeVoid));
}

// Shared by both kinds of feeding and by the portal, which differ just in these three arguments.
generic::Steps RoyalHuntEconomyMediator::UpgradeRoutine(std::int32_t price, std::int32_t lootId,
                                                        std::int32_t action) {
  auto lair = _view && _main ? _main->GetLair(_view->CurrentState.param) : nullptr;
  if (!lair) co_return;
  // The id is fixed before the wait, so the result is matched to the lair acted on even if the
  // view turns to another.
  const model::MissionId id = lair->Id;
  ui::SpinnerHold spinner(Spinner.Get(), this);
  // Empty while no answer has come, false for a refusal, true for success. An empty result must
  // not be taken for a refusal, or leaving the screen would count as an error.
  std::optional<bool> result;
  auto handler = framework::SubscribeWhile<model::MissionsEvents::LairUpgradeResult>(
      MissionNotifier.Get(), model::MissionsEvents::LairUpgradeResult::Handler::Closure(
                                 this, [&result, id](model::MissionId lairId, bool success) {
                                   if (lairId == id) result = success;
                                 }));
  // Sent after the handler is in place, since the result comes as an event and would otherwise be
  // lost.
  RealmEntitiesController->Action(id, action);
  while (!result && _view) co_yield generic::NextFrame();
  co_yield generic::NextFrame();
  handler.End();
  spinner.Release();
  // The price is the client's copy of what the server has just taken.
  if (result && *result && LootHelper) model::loot_helper::Spend(*LootHelper, lootId, generic::Quad(price));
  // The deduction stands above this test, so a success that has arrived lowers the local stock
  // even if the screen has been left meanwhile.
  if (!_view || !result) co_return;
  if (*result) {
    // In another state there are no economy figures on screen to refresh.
    if (_view->CurrentState.state == State::Economy) _view->UpdateData();
  } else {
    ShowMessage("ROYAL_HUNT_LAIR_INFO_EKO_ERROR");
  }
}

void RoyalHuntEconomyMediator::OnBuildPortalConfirm() {
  if (!PopupManager) return;
  // The question tells what the portal does; the ruin's warning has no place here.
  auto args = std::make_shared<ui::InfoPopupArgs>(Text("ROYAL_HUNT_LAIR_INFO_EKO_PORTAL_DESCR"), "UI_hero25",
                                                  Text("ROYAL_HUNT_LAIR_INFO_EKO_PORTAL_BTN_UPGRADE"),
                                                  Text("CANCEL"), std::function<void()>{});
  args->HideTitle = true;
  // The popup can outlive this mediator, so its button holds a Ref and does nothing once Get
  // returns null.
  const generic::Ref<RoyalHuntEconomyMediator> self(this);
  args->ButtonClicked = [self] {
    if (RoyalHuntEconomyMediator* economy = self.Get()) economy->OnBuildPortal();
  };
  PopupManager->ShowPopup<ui::InfoPopup>(std::move(args));
}

// Repeats the checks after the question, because the stock or the portal setting may have changed
// while the popup was open.
void RoyalHuntEconomyMediator::OnBuildPortal() {
  if (!_view || !RoyalHuntConfig || !RoyalHuntConfig->PortalEnabled() || !LootConfig || !LootHelper ||
      !RoutineExecutor)
    return;
  // Read once, so the amount checked is also the amount deducted later.
  const std::int32_t price = RoyalHuntConfig->PortalCost();
  const std::int32_t voidId = (*LootConfig)[config::LootType::VoidShard];
  if (!model::loot_helper::Enough(*LootHelper, config::LootType::VoidShard, generic::Quad(price), voidId))
    return;
  RoutineExecutor->StartRoutine(UpgradeRoutine(price, voidId, Portal));
}

void RoyalHuntEconomyMediator::OnDestroyLair() {
  if (!PopupManager) return;
  const generic::Ref<RoyalHuntEconomyMediator> self(this);
  // Two questions guard the destruction. This closure is the first popup's button and opens the
  // second, whose button starts the routine, so cancelling either leaves the lair untouched.
  auto second = [self] {
    RoyalHuntEconomyMediator* economy = self.Get();
    if (!economy || !economy->PopupManager) return;
    // Texts are reached through the Ref's pointer, as the closure deliberately captures no this.
    auto args = std::make_shared<ui::InfoPopupArgs>(
        economy->Text("ROYAL_HUNT_LAIR_INFO_DESTR_POP_02"), "UI_hero05_damned",
        economy->Text("ROYAL_HUNT_LAIR_INFO_BTN_DESTR"), economy->Text("CANCEL"), std::function<void()>{});
    args->HideTitle = true;
    args->ButtonClicked = [self] {
      if (RoyalHuntEconomyMediator* economy = self.Get(); economy && economy->RoutineExecutor)
        economy->RoutineExecutor->StartRoutine(economy->DestroyRoutine());
    };
    economy->PopupManager->ShowPopup<ui::InfoPopup>(std::move(args));
  };
  auto args = std::make_shared<ui::InfoPopupArgs>(Text("ROYAL_HUNT_LAIR_INFO_DESTR_POP_01"), "UI_hero05",
                                                  Text("ROYAL_HUNT_LAIR_INFO_BTN_DESTR"), Text("CANCEL"),
                                                  std::function<void()>{});
  args->HideTitle = true;
  args->ButtonClicked = std::move(second);
  PopupManager->ShowPopup<ui::InfoPopup>(std::move(args));
}

generic::Steps RoyalHuntEconomyMediator::DestroyRoutine() {
  // The lair is looked up once both questions are answered, from the view's state at that time.
  auto lair = _view && _main ? _main->GetLair(_view->CurrentState.param) : nullptr;
  if (!lair || !MissionNotifier || !RealmEntitiesController) co_return;
  const model::MissionId id = lair->Id;
  ui::SpinnerHold spinner(Spinner.Get(), this);
  // Holds the server's status instead of a yes or no, because the refusals have different
  // messages.
  std::optional<std::int32_t> code;
  auto handler = framework::SubscribeWhile<model::MissionsEvents::LairDestroyResult>(
      MissionNotifier.Get(), model::MissionsEvents::LairDestroyResult::Handler::Closure(
                                 this, [&code, id](model::MissionId lairId, std::int32_t status) {
                                   if (lairId == id) code = status;
                                 }));
  RealmEntitiesController->Action(id, Destroy);
  while (!code && _view) co_yield generic::NextFrame();
  // A further frame passes before the handler ends, and a result arriving in it is still taken.
  co_yield generic::NextFrame();
  handler.End();
  spinner.Release();
  if (!_view || !code) co_return;
  // Status 200 refreshes the view, 409 shows the limit text, and another value such as 500 shows
  // the general error.
  if (*code == 200)
    _view->UpdateData();
  else
    ShowMessage(*code == 409 ? "ROYAL_HUNT_LAIR_INFO_DESTR_POP_01_LIMIT"
                             : "ROYAL_HUNT_LAIR_INFO_DESTR_POP_01_ERROR");
}

void RoyalHuntEconomyMediator::ShowMessage(const char* key) {
  if (PopupManager) ui::ShowMessagePopup(*PopupManager, Text(key));
}

// Falls back to the key itself when there is no localization.
std::string RoyalHuntEconomyMediator::Text(const char* key) const {
  return Localization ? Localization->Get(key) : std::string(key);
}

}  // namespace orvik::features::sieges
