/*
 * Runs the panel that shows a lair's current boss and the two after it. Opening it asks for a
 * fresh read of the lair, waits for the change event, switches the screen's state and fills the
 * slots from the lair's private data. A click on the first slot summons when no siege is running,
 * opens the siege when the player is already in it, and joins it otherwise. The routines are
 * suspended across frames, so they test _view again after waiting, because Please clears it on
 * unsubscribing.
 */
#include "features/sieges/screens/royal_hunt/royal_hunt_bosses_mediator.h"

#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/royal_hunt/royal_hunt_config.h"
#include "config/sieges/lair_siege_config.h"
#include "config/sieges/siege_entries.h"
#include "features/sieges/requests/siege_requests.h"
#include "features/sieges/screens/royal_hunt/royal_hunt_mediator.h"
#include "features/sieges/screens/royal_hunt/royal_hunt_view.h"
#include "features/sieges/screens/siege_list_widgets.h"
#include "features/sieges/screens/siege_ui_contracts.h"
#include "framework/events/notifier.h"
#include "framework/events/scoped_subscription.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "localization/localization_interface.h"
#include "model/battler/siege_data.h"
#include "model/events/missions_events.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/json/dict_reads.h"
#include "model/players/clan_permissions.h"
#include "model/players/user_profile.h"
#include "model/realm/realm_entities.h"
#include "model/realm/realm_entities_controller.h"
#include "model/realm/realms_controller.h"
#include "model/time/date_time_provider.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "ui/popups/message_popup.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::sieges {

using generic::DateTime;
using State = model::RoyalHuntViewState;

namespace {

// The lair actions of the realm entities' queue.
constexpr std::int32_t kReread = 0;
constexpr std::int32_t kSummon = 1;
// The statuses a join reports inside its reply.
constexpr std::int32_t kJoined = 200;
constexpr std::int32_t kFinished = 410;

}  // namespace

// Without a localization the key itself is shown, so a label is never left without its source
// text.
std::string RoyalHuntBossesMediator::Text(const char* key) const {
  return Localization ? Localization->Get(key) : key;
}

void RoyalHuntBossesMediator::Please(RoyalHuntView* view, bool subscribe) {
  // Unsubscribing works on the stored view, whichever view is passed in, so the handlers come off
  // the object they were put on.
  if (view && subscribe) _view = view;
  if (_view) {
    if (auto* root = _view->BossesRoot()) {
      // The callback holds a plain pointer to this mediator, so it has to be cleared on
      // unsubscribing, before the mediator can go away.
      root->RequestTimers = subscribe ? std::function([this] { return GetTimers(); }) : nullptr;
      root->OnBoss.Please(subscribe, this, &RoyalHuntBossesMediator::OnBossClicked);
    }
    _view->OnBosses.Please(subscribe, this, &RoyalHuntBossesMediator::OnBossesClicked);
  }
  // This comes last because the steps above still need the view. It is also the signal on which
  // waiting routines give up.
  if (!subscribe) _view = nullptr;
}

// The newcomer flag outweighs the rank: a member whose rank may summon is still refused while
// ClanNewbie is set.
bool RoyalHuntBossesMediator::HasRights() const {
  if (!UserProfile || !UserProfile->ClanId()) return false;
  const model::Player& player = UserProfile->CurrentPlayer();
  return !player.ClanNewbie && model::clan_ranks::IsRoyalHuntSummonerRank(player.Rank);
}

std::tuple<DateTime, DateTime, DateTime> RoyalHuntBossesMediator::GetTimers() const {
  const DateTime weekEnd =
      RealmsController ? RealmsController->GetServerTime().EndOfWeek() : DateTime::MinValue();
  // With no known battle time the minimum date stays, so the later test of now against it fails
  // and the summon entry gets a false flag.
  DateTime battle = DateTime::MinValue();
  if (RealmEntitiesController)
    if (const auto& timeline = RealmEntitiesController->LairTimelineData(); timeline && timeline->ExpiresAt)
      battle = *timeline->ExpiresAt;
  // The order is week end, summoning end, battle. If the week ends at 00:00, summoning ends at
  // 23:00 the evening before.
  return {weekEnd, weekEnd - generic::TimeSpan::FromHours(1), battle};
}

// Takes a null lair, so callers can pass a search result straight in. When the lair's private part
// or a configuration is absent, the panel keeps what it showed before.
void RoyalHuntBossesMediator::UpdateView(const model::RealmEntityData* lair) {
  RoyalHuntBossesRoot* root = _view ? _view->BossesRoot() : nullptr;
  if (!root || !lair || !lair->LairAddition || !lair->LairPrivate || !LairSiegeConfig || !RoyalHuntConfig)
    return;
  const model::LairPrivateData& data = *lair->LairPrivate;
  // Cleared before the slots are filled, because SetBoss writes it again when it shows a running
  // siege; clearing it afterwards would lose that countdown.
  root->CurrentSiegeTime = DateTime::MinValue();
  const std::int32_t configId = lair->LairAddition->ConfigId;
  const std::int32_t lairLevel = lair->LairAddition->Level;
  const std::int32_t max = LairSiegeConfig->Level2BossCount(configId, lairLevel);
  // This level comes from experience and is what SetBoss holds against a boss's required level.
  // The boss counts use the level stored in LairAddition instead.
  const std::int32_t level = RoyalHuntConfig->Exp2Level(data.Experience);
  std::int32_t count = 0;
  auto current = data.CurrentBoss > 0 ? LairSiegeConfig->GetBossEntry(data.CurrentBoss) : nullptr;
  if (current) {
    // The chain is followed by id, one step at a time. Where it ends, a null entry goes to
    // SetBoss, which hides that slot.
    auto next = LairSiegeConfig->GetBossNext(configId, current->ID);
    auto after = next ? LairSiegeConfig->GetBossNext(configId, next->ID) : nullptr;
    SetBoss(data, current.get(), 0, level);
    SetBoss(data, next.get(), 1, level);
    SetBoss(data, after.get(), 2, level);
    // The current boss counts as one more summon while it has no siege and the lair has reached
    // its level. If Level2BossFrees gives 4, the panel shows 5 before the summon and 4 while the
    // siege runs.
    count = LairSiegeConfig->Level2BossFrees(configId, lairLevel, current->ID) +
            (!data.CurrentSiege && lairLevel >= current->LairLevel ? 1 : 0);
  } else {
    // Without a current boss the three slots are hidden, and the count stays 0 beside the maximum.
    for (std::size_t i = 0; i < 3; ++i) SetBoss(data, nullptr, i, level);
  }
  root->SetupData(count, max);
}

void RoyalHuntBossesMediator::SetBoss(const model::LairPrivateData& lair,
                                      const config::LairSiegeBossEntry* boss, std::size_t index,
                                      std::int32_t level) {
  RoyalHuntBossesRoot* root = _view ? _view->BossesRoot() : nullptr;
  BossSiegeUIItem* item = root ? root->Item(index) : nullptr;
  if (!item) return;
  auto hero = boss && BattlerConfig ? BattlerConfig->TryHeroEntry(boss->BossId) : nullptr;
  // A null boss, an absent configuration and an unknown hero all end here with the slot hidden, so
  // boss may be dereferenced below.
  if (!hero) {
    item->OwnerNode().SetActive(false);
    return;
  }
  item->OwnerNode().SetActive(true);
  const model::HeroFrameData frame =
      HeroFrameRegistry
          ? HeroFrameRegistry
                ->GetFrameSpriteData(hero->InitialRarity, 0, false, 0, model::EliteData{}, hero->CustomFrame)
                .value_or(model::HeroFrameData{})
          : model::HeroFrameData{};
  // Points into the lair's own data without copying it, so it must not be kept beyond this call.
  const generic::Json* siege = lair.CurrentSiege ? &*lair.CurrentSiege : nullptr;
  const std::string siegeId = siege ? model::dict::GetText(*siege, "id", "").value_or("") : std::string();
  // The running siege is the current boss's: the bosses after it stand at their whole health, where
  // each row showed the besieged boss's hit points over its own limit.
  const bool currentBoss = boss->ID == lair.CurrentBoss;
  // With a limit of 1000 and current_hp at 350, the current boss shows 350 of 1000; with no siege
  // it shows 1000 of 1000.
  const std::int64_t hp = siege && currentBoss ? model::dict::GetLong(*siege, "current_hp") : hero->HitPoints;
  item->SetData({siegeId, static_cast<std::int32_t>(index)}, Text(boss->BossName.c_str()), hero->Icon,
                hero->Avatar, frame, hp, hero->HitPoints, boss->Points, -1, boss->Players);
  item->SetColors(BossSiegeUIItem::BossType::None);
  const DateTime now = DateTimeProvider ? DateTimeProvider->OnlineSyncTime() : DateTime::MinValue();
  const auto [weekEnd, summonEnd, battleTime] = GetTimers();
  using Info = BossSiegeUIItem::InfoType;
  // The order of these tests decides which text wins. A lair at level 3 facing a boss that needs 5
  // shows the level lock whatever the player's rank, and a player without rights sees the rights
  // lock even while a siege runs. Bosses after the current one reach the last branch once the
  // level suffices.
  if (level < boss->LairLevel) {
    item->SetInfo(Info::Label, Text("ROYAL_HUNT_LAIR_INFO_SUMMON_W_LOCK_LVL"), true);
  } else if (currentBoss && !HasRights()) {
    item->SetInfo(Info::Label, Text("ROYAL_HUNT_LAIR_INFO_SUMMON_W_LOCK_NEWBEE"), true);
  } else if (currentBoss && siege) {
    // This branch returns early, since the NoTime call at the end is meant for slots without a
    // countdown.
    item->SetInfo(Info::None, std::string(), true);
    const DateTime ends = model::dict::GetUniversalTime(*siege, "expires_at");
    item->SetTime((ends - now).TotalSeconds());
    if (auto* root = _view ? _view->BossesRoot() : nullptr) root->CurrentSiegeTime = ends;
    return;
  } else if (currentBoss && summonEnd < now) {
    item->SetInfo(Info::Label, Text("ROYAL_HUNT_LAIR_INFO_SUMMON_END"), true);
  } else if (currentBoss) {
    item->SetInfo(Info::Summon, std::string(), now < battleTime);
  } else {
    item->SetInfo(Info::Label, Text("ROYAL_HUNT_LAIR_INFO_SUMMON_W_LOCK_PREW"), true);
  }
  item->NoTime();
}

void RoyalHuntBossesMediator::OnBossesClicked() {
  if (!_view || !_main || !RoutineExecutor) return;
  auto lair = _main->GetLair(_view->CurrentState.param);
  if (!lair) return;
  // The routine gets the lair's id rather than the entity, and looks the entity up again after the
  // wait to show fresh data.
  RoutineExecutor->StartRoutine(ReadRoutine(lair->Id));
}

generic::Steps RoyalHuntBossesMediator::ReadRoutine(model::MissionId lair) {
  ui::SpinnerHold spinner(Spinner.Get(), this);
  // The handler below writes to this local by reference, so the subscription has to end before the
  // routine does.
  bool requested = false;
  // Subscribed before the request goes out, so that an answer arriving at once is not missed.
  auto checker = framework::SubscribeWhile<model::MissionsEvents::MissionsChanged>(
      MissionNotifier.Get(), model::MissionsEvents::MissionsChanged::Handler::Closure(
                                 this, [&requested, lair](std::vector<model::MissionId> ids) {
                                   // One matching id in a batch is enough, and once set the flag
                                   // survives later batches that lack the lair.
                                   for (const model::MissionId& id : ids)
                                     requested = requested || id.Like(lair);
                                 }));
  RealmEntitiesController->Action(lair, kReread);
  // Resumes on the event or after ReadWaitSeconds; the flag tells the two apart below.
  co_yield generic::Wait::Timeout(ReadWaitSeconds, [&requested] { return requested; });
  checker.End();
  spinner.Release();
  // A player who has moved to another state during the wait must not be pulled into the bosses
  // panel by a late answer.
  if (!_view || _view->CurrentState.state != State::Lair || !requested ||
      !RealmEntitiesController->Private(lair))
    co_return;
  _view->Switch(State::Bosses, _view->CurrentState.param);
  auto entity = RealmEntitiesController->Search(lair);
  UpdateView(entity.get());
}

void RoyalHuntBossesMediator::OnBossClicked(std::int32_t index) {
  // Index 0 is the current boss, the one slot that can be acted on; clicks on the later two do
  // nothing.
  if (index != 0 || !_view || !_main || !HasRights() || !RoutineExecutor) return;
  auto lair = _main->GetLair(_view->CurrentState.param);
  if (!lair || !lair->LairPrivate || lair->LairPrivate->CurrentBoss <= 0) return;
  if (const auto& siege = lair->LairPrivate->CurrentSiege) {
    const std::string siegeId = model::dict::GetText(*siege, "id", "").value_or("");
    // Joining is judged from the player's list of active sieges, which may hold null entries. A
    // match opens the siege directly instead of sending a second join.
    bool joined = false;
    if (LairSiegeRequests)
      for (const model::SiegeBase& active : LairSiegeRequests->ActiveSieges())
        joined = joined || (active && active->Id == siegeId);
    RoutineExecutor->StartRoutine(joined ? ShowRoutine(lair->Id, siegeId) : JoinRoutine(lair->Id, siegeId));
    return;
  }
  RoutineExecutor->StartRoutine(SummonRoutine(lair->Id));
}

generic::Steps RoyalHuntBossesMediator::ShowRoutine(model::MissionId lair, std::string siegeId) {
  auto task = LairSiegeRequests ? LairSiegeRequests->GetSiege(siegeId) : nullptr;
  if (!task) co_return;
  // The handler does nothing, so a failure brings no message from this routine, which ends at the
  // Success test below.
  task->AddErrorHandler(net::RequestTask::ErrorHandler::Closure([](const model::NetworkingException&) {}));
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!_view || !task->Success() || !task->Result || !*task->Result) co_return;
  // The siege is handed over before the screen opens, so it is there when the screen starts.
  if (LairSiegeUIMediator) LairSiegeUIMediator->SetRequestedSiege(*task->Result);
  OpenLairSiege(lair);
}

generic::Steps RoyalHuntBossesMediator::JoinRoutine(model::MissionId lair, std::string siegeId) {
  // Shared rather than a plain local, because the request holds the callback and may outlive this
  // routine's frame.
  auto status = std::make_shared<std::int32_t>(0);
  auto task = LairSiegeRequests
                  ? LairSiegeRequests->JoinBoss(siegeId, [status](std::int32_t value) { *status = value; })
                  : nullptr;
  if (!task) co_return;
  // The siege's own answers come in the reply with their status; a join the server refuses outright is
  // told and joins nothing, the boss standing as it was.
  if (NetworkingNotifier) net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!_view || !task->Success()) co_return;
  // A successful request is not yet a successful join. Status 200 opens the siege, 410 tells that
  // it has finished, and other values, including an unset 0, show the overflow text.
  if (*status == kJoined) {
    if (task->Result && *task->Result && LairSiegeUIMediator)
      LairSiegeUIMediator->SetRequestedSiege(*task->Result);
    OpenLairSiege(lair);
  } else if (PopupManager) {
    ui::ShowMessagePopup(*PopupManager, Text(*status == kFinished ? "BOSS_SIEGE_ATTACK_FINISHED_HINT"
                                                                  : "BOSS_SIEGE_USER_OVERFLOW"));
  }
}

void RoyalHuntBossesMediator::OpenLairSiege(const model::MissionId& lair) {
  // The lair is set before the panel opens, for the same reason as the siege.
  if (LairSiegeUIMediator) LairSiegeUIMediator->SetLair(lair);
  if (!ScreenManager) return;
  ScreenManager->HideView(model::ViewType::RoyalHunt, false);
  ScreenManager->OpenPanelByView(model::ViewType::LairSiege, {}, true, true);
}

generic::Steps RoyalHuntBossesMediator::SummonRoutine(model::MissionId lair) {
  ui::SpinnerHold spinner(Spinner.Get(), this);
  // Empty means no answer yet, which keeps it apart from a refusal; the wait ends on an answer or
  // when the view is released.
  std::optional<bool> result;
  auto handler = framework::SubscribeWhile<model::MissionsEvents::LairSummonResult>(
      MissionNotifier.Get(), model::MissionsEvents::LairSummonResult::Handler::Closure(
                                 this, [&result, lair](model::MissionId id, bool success) {
                                   if (id == lair) result = success;
                                 }));
  RealmEntitiesController->Action(lair, kSummon);
  while (!result && _view) co_yield generic::NextFrame();
  // One more frame passes after the wait, so the redraw does not run in the step that noticed the
  // answer.
  co_yield generic::NextFrame();
  handler.End();
  spinner.Release();
  if (!_view || !result) co_return;
  if (*result) {
    // The lair is looked up anew, so the slots show its state after the summon, and just when the
    // bosses are still on screen.
    if (_view->CurrentState.state == State::Bosses && _main)
      UpdateView(_main->GetLair(_view->CurrentState.param).get());
  } else if (PopupManager) {
    ui::ShowMessagePopup(*PopupManager, Text("ROYAL_HUNT_LAIR_INFO_SUMMON_ERROR"));
  }
}

}  // namespace orvik::features::sieges
