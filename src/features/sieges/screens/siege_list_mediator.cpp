/*
 * Keeps the list of open sieges drawn and current while it is on screen, and sends the player's
 * searches for new bosses. Please() hooks the view's events and starts two routines: a ticker that
 * rewrites the timers each second, and a refresher that asks the server every ten seconds or as
 * soon as _forceUpdateSieges is raised. Both end in UpdateFull(), which maps the sieges held by
 * Requests to rows. Hide() leaves the routines running and only clears _isShown, which makes them
 * idle. Show() does nothing until Please() has given a view, and a stale list first waits in
 * ShowRoutine() for the refresher's result.
 */
#include "features/sieges/screens/siege_list_mediator.h"

#include <fmt/format.h>

#include <vector>

#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/loot/loot_config.h"
#include "config/sieges/boss_siege_config.h"
#include "features/sieges/requests/siege_requests.h"
#include "features/sieges/screens/siege_attack_mediator.h"
#include "features/sieges/screens/siege_bank_mediator.h"
#include "features/sieges/screens/siege_bank_widgets.h"
#include "features/sieges/screens/siege_decks_mediator.h"
#include "features/sieges/screens/siege_interval_mediator.h"
#include "features/sieges/screens/siege_list_widgets.h"
#include "features/sieges/screens/siege_ratings_mediator.h"
#include "features/sieges/screens/siege_restore_widgets.h"
#include "features/sieges/screens/siege_ui_contracts.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "localization/localization_interface.h"
#include "model/battler/siege_data.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_helper.h"
#include "model/loot/loot_ui_data.h"
#include "model/time/client_consts.h"
#include "model/time/date_time_provider.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/session/online_controller.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::sieges {

using generic::RoutineExtensions;

namespace {

// The added handler does nothing with the exception; RefreshRoutine() learns of a failure from
// Success() instead.
void IgnoreErrors(net::RequestTask& task) {
  task.AddErrorHandler(net::RequestTask::ErrorHandler::Closure([](const model::NetworkingException&) {}));
}

// The end is exclusive: a siege whose Time equals `now` is already over. A null entry counts as
// over too, so callers may dereference whatever passes.
bool Alive(const model::SiegeBaseData* siege, const generic::DateTime& now) {
  return siege && siege->CurrentHp > 0 && siege->Time > now;
}

}  // namespace

SiegeListMediator::SiegeListMediator(ISiegeUIMediator* baseMediator) : BaseMediator(baseMediator) {}

SiegeListMediator::~SiegeListMediator() = default;

std::string SiegeListMediator::Text(std::string_view key) const {
  return Localization ? Localization->Get(key) : std::string(key);
}

// Without a Localization the bare key comes back and the arguments are dropped.
std::string SiegeListMediator::Format(std::string_view key, const std::vector<std::string>& arguments) const {
  return Localization ? Localization->Format(key, arguments) : std::string(key);
}

const model::SiegeBaseDatas& SiegeListMediator::ActiveSieges() const { return Requests->ActiveSieges(); }

std::shared_ptr<net::RequestTask> SiegeListMediator::RequestSieges() {
  auto task = Requests->GetActiveSieges();
  if (task) IgnoreErrors(*task);
  return task;
}

bool SiegeListMediator::CheckPersonal(const model::SiegeBaseData& siege) const { return siege.Personal; }

void SiegeListMediator::SetupHint(int) {
  if (auto* widget = View ? View->SiegesWidget() : nullptr) widget->SetHint(std::string());
}

// A missing config or entry gives a BossData whose Id is 0, which UpdateFull() reads as "no such
// boss" and hides the row.
SiegeListMediator::BossData SiegeListMediator::GetBossData(std::int32_t configId) const {
  auto entry = SiegeConfig ? SiegeConfig->GetBossEntry(configId) : nullptr;
  if (!entry) return {};
  return {entry->ID, entry->BossId, entry->BossName, entry->Points, entry->Players};
}

// Called again, it stops both routines before starting them, so there is never a second ticker.
// With a null view it unsubscribes from the remembered View first and forgets it only afterwards.
void SiegeListMediator::Please(ISiegeUIView* view, bool subscribe) {
  if (view) View = view;
  if (View)
    if (auto* widget = View->SiegesWidget()) {
      widget->HideSiegesClicked.Please(subscribe, this, &SiegeListMediator::OnHideSiegesClick);
      widget->SiegeClicked.Please(subscribe, this, &SiegeListMediator::OnSiegeClick);
      widget->FindBossSiegeClicked.Please(subscribe, this, &SiegeListMediator::TrackBoss);
      // TrackPersonalBoss is overloaded, so the cast is needed to pick the version without
      // arguments; the bank's event below takes the one with an entry and a price.
      widget->ShowPersonalSiegeClicked.Please(
          subscribe, this, static_cast<void (SiegeListMediator::*)()>(&SiegeListMediator::TrackPersonalBoss));
    }
  if (View)
    if (auto* popup = View->FindPersonalBossPopup())
      popup->BtnClick.Please(subscribe, this, &SiegeListMediator::SpendDemonHornForBoss);
  if (BaseMediator)
    if (auto* bank = BaseMediator->BankMediator())
      bank->OnTrackCBClick.Please(
          subscribe, this,
          static_cast<void (SiegeListMediator::*)(std::shared_ptr<const config::LootBaseData>, std::int64_t)>(
              &SiegeListMediator::TrackPersonalBoss));
  if (BaseMediator)
    if (auto* interval = BaseMediator->IntervalMediator()) interval->Please(view, subscribe);
  // Cleared only now, because the unsubscribing above still needs the old view. The loops of both
  // routines also end on a null View.
  if (!view) View = nullptr;
  StopRoutines();
  if (subscribe) {
    _tickRoutine = RoutineExecutor->StartRoutine(TickRoutine());
    _refreshRoutine = RoutineExecutor->StartRoutine(RefreshRoutine());
  } else {
    _isShown = false;
  }
}

void SiegeListMediator::StopRoutines() {
  RoutineExtensions::Stop(*RoutineExecutor, _tickRoutine);
  RoutineExtensions::Stop(*RoutineExecutor, _refreshRoutine);
  // A stopped ShowRoutine() never reaches its own line that turns the spinner off, so it is turned
  // off here, and only if that routine was still running.
  if (RoutineExtensions::IsWorking(_showRoutine.get())) {
    RoutineExtensions::Stop(*RoutineExecutor, _showRoutine);
    if (Spinner) Spinner->Toggle(false, this);
  }
}

void SiegeListMediator::Show() {
  if (!View || _isShown) return;
  _isShown = true;
  // The age of the held list decides the path: one merged 12 s ago waits behind the spinner for a
  // new one, one merged 3 s ago is drawn at once. Exactly 5 s still counts as fresh.
  const double age = (DateTimeProvider->OnlineSyncTime() - ActiveSieges().TimeStamp).TotalSeconds();
  if (age > FreshSeconds)
    RoutineExtensions::Restart(*RoutineExecutor, ShowRoutine(), _showRoutine);
  else
    ShowAtOnce();
}

// Unlike Show(), it also works when the list is already shown and takes no account of the list's
// age. _isShown has to be set before the routine runs, as RefreshRoutine() sends nothing while it
// is false.
void SiegeListMediator::UpdateList() {
  if (!View) return;
  _isShown = true;
  RoutineExtensions::Restart(*RoutineExecutor, ShowRoutine(), _showRoutine);
}

generic::Steps SiegeListMediator::ShowRoutine() {
  if (Spinner) Spinner->Toggle(true, this);
  // Wakes RefreshRoutine() out of its wait; this routine sends no request itself and only watches
  // for the result.
  _forceUpdateSieges = true;
  // The time stamp and the failure count are noted before the wait, so that only a change after
  // this point ends it.
  const generic::DateTime remembered = ActiveSieges().TimeStamp;
  const std::int32_t failures = _failedRefreshes;
  // The wait also ends when a refresh fails, the connection is lost or after a while, so that an
  // unreachable server leaves the player on the list as last known rather than behind the spinner.
  co_yield generic::Wait::Timeout(ShowWaitSeconds, [this, remembered, failures] {
    return !View || !_isShown || ActiveSieges().TimeStamp > remembered || _failedRefreshes != failures ||
           (OnlineController && !OnlineController->Connected());
  });
  if (Spinner) Spinner->Toggle(false, this);
  // Hide() during the wait ends it as well; then the spinner goes and the list stays hidden.
  if (View && _isShown) ShowAtOnce();
}

void SiegeListMediator::ShowAtOnce() {
  if (BaseMediator) {
    if (auto* attack = BaseMediator->AttackMediator()) attack->Hide();
    if (auto* ratings = BaseMediator->RatingsMediator()) ratings->Hide();
    if (auto* decks = BaseMediator->DecksMediator()) decks->Hide();
  }
  // The widget must be visible before UpdateFull(), which returns at once for a hidden one.
  if (auto* widget = View ? View->SiegesWidget() : nullptr) widget->Show();
  UpdateFull();
}

// Rebuilds the rows from the held sieges without asking the server. The order matters: rows must
// exist before they are filled, ShowEmpty() must come before UpdateButtons(), whose hint goes to a
// different place on an empty list, and FitToRows() comes last because it measures the rows left
// active.
void SiegeListMediator::UpdateFull() {
  BossSiegesWidget* widget = View ? View->SiegesWidget() : nullptr;
  if (!widget || !_isShown || !widget->Visible()) return;
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  // The pointers lead into the held list and are used only within this call, which never yields.
  std::vector<const model::SiegeBaseData*> live;
  for (const model::SiegeBase& siege : ActiveSieges())
    if (Alive(siege.get(), now)) live.push_back(siege.get());
  widget->Resize(static_cast<int>(live.size()));
  // Runs to MaxCount(), not to the number of live sieges, so that rows left from a longer list are
  // hidden: with one live siege, the indices from 1 on get a null siege.
  for (int index = 0; index < widget->MaxCount(); ++index) {
    const model::SiegeBaseData* siege =
        index < static_cast<int>(live.size()) ? live[static_cast<std::size_t>(index)] : nullptr;
    const BossData boss = siege ? GetBossData(siege->ConfigId) : BossData{};
    // The siege's ConfigId leads to a boss entry, and that entry's BossId to the hero with the
    // name of its pictures and its full hit points. If either step fails the row is hidden, but
    // its index stays taken, so the rows after it keep theirs.
    auto hero = boss.Id != 0 && BattlerConfig ? BattlerConfig->GetHeroEntry(boss.BossId) : nullptr;
    if (!siege || !hero) {
      widget->HideSiege(index);
      continue;
    }
    SiegeAttackMediator* attack = BaseMediator ? BaseMediator->AttackMediator() : nullptr;
    widget->SetSiegeData(index, siege->Id, Text(boss.BossName), hero->Icon, hero->Avatar,
                         attack ? attack->GetBossFrameData(*hero) : model::HeroFrameData{}, siege->CurrentHp,
                         hero->HitPoints, boss.Points, siege->PlayersCount, boss.Players,
                         CheckPersonal(*siege));
    widget->SetSiegeTime(index, (siege->Time - now).TotalSeconds());
  }
  widget->ShowEmpty(live.empty());
  SetupHint(static_cast<int>(live.size()));
  UpdateButtons(static_cast<int>(live.size()));
  if (BaseMediator) {
    if (auto* interval = BaseMediator->IntervalMediator()) interval->UpdateInterval();
    if (auto* decks = BaseMediator->DecksMediator()) decks->UpdateDeckIndex();
  }
  widget->FitToRows(true);
}

void SiegeListMediator::UpdateButtons(int siegeCount) {
  BossSiegesWidget* widget = View ? View->SiegesWidget() : nullptr;
  // The lair screen finds no sieges here: it has no big-boss window nor ratings of boss sieges.
  if (!widget || !_isShown || !widget->Visible() || !BaseMediator || !BaseMediator->RatingsMediator() ||
      !BaseMediator->IntervalMediator())
    return;
  SiegeRatingsMediator* ratings = BaseMediator->RatingsMediator();
  auto entry = ratings->GetSiegeEntry(ratings->CurrentPeriod().configId);
  if (!entry) return;
  // No siege can be found in the last hour of the server week.
  double finishTime = 0;
  const bool finished = BaseMediator->IntervalMediator()->IsSiegeFinished(finishTime);
  // Searching stops at the limit itself, while the count turns red only above it: with exactly
  // BossesLimit sieges the button is off and the count is plain.
  const bool showButton = !finished && siegeCount < config::BossSiegeConfig::BossesLimit;
  // Must precede SetSiegeFindHint(), which may switch the finished row off again when the list is
  // empty.
  widget->ToggleSiegeFinished(finished);
  const std::string finishedText = Format("BOSS_SIEGE_HINT_FINISHED", {Text(entry->NameID)});
  std::string hint;
  if (siegeCount == 0) {
    hint = Text("BOSS_SIEGE_FIND_HINT");
  } else {
    std::string count = std::to_string(siegeCount);
    if (siegeCount > config::BossSiegeConfig::BossesLimit)
      count = fmt::format("<color=#F11F16>{0}</color>", count);
    hint = Format("BOSS_SIEGE_HINT", {count, std::to_string(config::BossSiegeConfig::BossesLimit)});
  }
  widget->SetSiegeFindHint(!finished, siegeCount, hint, finishedText, finishTime, showButton);
}

generic::Steps SiegeListMediator::TickRoutine() {
  while (View) {
    co_yield generic::Wait::Seconds(1.0f);
    // The view is read again after each wait, since Please() may have changed it during that
    // second.
    BossSiegesWidget* widget = View ? View->SiegesWidget() : nullptr;
    if (!widget || !_isShown || !widget->Visible()) continue;
    const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
    bool ended = false;
    for (const model::SiegeBase& siege : ActiveSieges())
      if (!Alive(siege.get(), now)) ended = true;
    // A siege that ran out or fell is dropped from the rows right away, and the raised flag has
    // the refresher fetch the server's list without waiting out its ten seconds.
    if (ended) {
      UpdateFull();
      _forceUpdateSieges = true;
      continue;
    }
    int index = 0;
    // Reached only when each held siege is alive, so none is null and the position in the held
    // list is the row index that UpdateFull() gives.
    for (const model::SiegeBase& siege : ActiveSieges())
      widget->SetSiegeTime(index++, (siege->Time - now).TotalSeconds());
    if (auto* interval = BaseMediator ? BaseMediator->IntervalMediator() : nullptr)
      interval->UpdateInterval();
  }
  _tickRoutine.reset();
}

generic::Steps SiegeListMediator::RefreshRoutine() {
  while (true) {
    co_yield generic::Wait::Timeout(RefreshSeconds, [this] { return _forceUpdateSieges; });
    // Lowered before the request goes out, so that a refresh asked for while this one is under way
    // is kept and starts the next round at once. It also keeps the `continue` below from looping
    // without a wait.
    _forceUpdateSieges = false;
    if (!View) break;
    if (!_isShown || (OnlineController && !OnlineController->Connected())) continue;
    auto task = RequestSieges();
    if (!task) continue;
    // Goes without a spinner, as it runs in the background; the player's own searches below show
    // one.
    net::Send(task, *RequestController, net::RequestSpinner::None, net::RequestQueue::Queued);
    while (!task->IsDone) co_yield generic::NextFrame();
    if (!task->Success()) {
      // Releases a ShowRoutine() that is waiting, which then shows the list as last known. After
      // the 5 s pause the loop waits its usual time again, so an unforced retry comes about 15 s
      // after the failure.
      ++_failedRefreshes;
      co_yield generic::Wait::Seconds(5.0f);
      continue;
    }
    UpdateFull();
  }
  _refreshRoutine.reset();
}

void SiegeListMediator::TrackBoss() {
  // Drops a refresh that was asked for but not yet begun; a successful search redraws the list
  // itself.
  _forceUpdateSieges = false;
  auto task = Requests->TrackBoss();
  if (!task) return;
  // The list takes a found boss only from the answer: a search the server turns down is told, and the
  // list stays as it was, to search again.
  if (NetworkingNotifier) net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  RoutineExecutor->StartRoutine(TrackRoutine(task));
}

// Takes the task by value, so the coroutine keeps it alive after the caller's own pointer is gone.
// If the list was hidden or the view released meanwhile, UpdateFull() does nothing.
generic::Steps SiegeListMediator::TrackRoutine(std::shared_ptr<net::RequestTask> task) {
  while (!task->IsDone) co_yield generic::NextFrame();
  if (task->Success()) UpdateFull();
}

void SiegeListMediator::TrackPersonalBoss() {
  BossSiegeFindPersonalPopup* popup = View ? View->FindPersonalBossPopup() : nullptr;
  SiegeBankMediator* bank = BaseMediator ? BaseMediator->BankMediator() : nullptr;
  if (!popup || !bank || !LootHelper || !LootDescriber) return;
  const std::int32_t horn = model::client_consts::loot::PersonalBossItem.ID;
  const generic::Quad count = model::loot_helper::Count(*LootHelper, horn);
  auto loot = LootDescriber->GetLootUIItemData(horn, count, false);
  if (!loot) return;
  // With no horn in stock the bank's purchase is offered in place of the confirmation.
  if (count < generic::Quad(1)) {
    bank->TryToPurchaseDemonHorns();
    return;
  }
  popup->SetData(static_cast<std::int64_t>(count), std::move(loot));
  popup->Show();
}

void SiegeListMediator::SpendDemonHornForBoss() {
  if (!LootConfig) return;
  auto entry = (*LootConfig)[model::client_consts::loot::PersonalBossItem.ID];
  TrackPersonalBoss(entry, 1);
}

void SiegeListMediator::TrackPersonalBoss(std::shared_ptr<const config::LootBaseData> entry,
                                          std::int64_t price) {
  if (!entry || !View || !LootHelper) return;
  if (auto* popup = View->FindPersonalBossPopup()) popup->Hide();
  if (auto* buy = View->BuyItemsPopup()) buy->Hide();
  // The price is taken from the local stock first, and when that fails no request is made.
  if (!LootHelper->Spend(entry->Type(), generic::Quad(price), entry->ID())) return;
  auto task = Requests->SummonBoss(entry->ID(), 1, {});
  if (!task) return;
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  RoutineExecutor->StartRoutine(TrackRoutine(task));
}

void SiegeListMediator::OnSiegeClick(std::string id) {
  if (!View || id.empty() || !BaseMediator) return;
  if (auto* attack = BaseMediator->AttackMediator()) attack->Show(id);
}

void SiegeListMediator::OnHideSiegesClick() {
  // The click is bound through a member pointer to a virtual method, so a derived mediator's
  // override is the one that runs.
  if (!View) return;
  Hide();
  if (BaseMediator)
    if (auto* ratings = BaseMediator->RatingsMediator()) ratings->Show();
}

void SiegeListMediator::Hide() {
  if (!View) return;
  // Ends a waiting ShowRoutine() and idles the ticker and the refresher, which keep running for
  // the next Show().
  _isShown = false;
  if (auto* widget = View->SiegesWidget()) widget->Hide();
}

}  // namespace orvik::features::sieges
