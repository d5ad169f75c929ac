/*
 * Keeps no copy of the run: the click and save handlers read it afresh from LabyrinthRequests, so
 * they act on the latest one held. Please must hand over the view first, since drawing does
 * nothing without one. Show picks between the held run and a new request, and both ways end in
 * ShowLabyrinth, which fills the page and hooks up the boss's expiry. Clicks become server steps
 * through SendStep, whose answers come back to ShowLabyrinth too. Saving has its own path, from
 * the saving popup through a confirmation to SaveProgress and back to the popup.
 */
#include "features/sieges/screens/labyrinth/labyrinth_main_mediator.h"

#include <algorithm>
#include <limits>

#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/loot/loot_config.h"
#include "config/sieges/labyrinth_config.h"
#include "config/sieges/siege_entries.h"
#include "engine/split/platform_split.h"
#include "features/sieges/requests/labyrinth_requests.h"
#include "features/sieges/screens/labyrinth/labyrinth_map_widgets.h"
#include "features/sieges/screens/labyrinth/labyrinth_ui_view.h"
#include "features/sieges/screens/siege_attack_mediator.h"
#include "features/sieges/screens/siege_decks_mediator.h"
#include "features/sieges/screens/siege_ui_contracts.h"
#include "framework/events/notifier.h"
#include "localization/localization_interface.h"
#include "model/events/ui_events.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/loot/issued_loot.h"
#include "model/loot/loot_aggregator.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_helper.h"
#include "model/networking/networking_exception.h"
#include "model/offers/server_offers.h"
#include "model/realm/realms_controller.h"
#include "model/time/date_time_provider.h"
#include "model/time/server_time.h"
#include "model/ui/view_type.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::sieges {

using model::LabyrinthState;

LabyrinthMainMediator::~LabyrinthMainMediator() = default;

// Falls back to the key itself, both without a localization and for a key with no text, so a label
// is not left blank.
std::string LabyrinthMainMediator::Text(std::string_view key) const {
  if (!Localization) return std::string(key);
  std::string text = Localization->Get(key);
  return text.empty() ? std::string(key) : text;
}

// Hooks the view's events up or takes them off again. The view argument counts only when
// subscribing; unsubscribing works on the stored view, which is therefore cleared last.
void LabyrinthMainMediator::Please(LabyrinthUIView* view, bool subscribe) {
  if (subscribe) _view = view;
  if (!_view) return;
  if (auto* main = _view->MainScreen()) {
    main->OnButtonClicked.Please(subscribe, this, &LabyrinthMainMediator::OnButtonClicked);
    main->OnSaveClicked.Please(subscribe, this, &LabyrinthMainMediator::ShowSavingPopup);
    if (subscribe) {
      model::IDateTimeProvider* clock = DateTimeProvider;
      // The closure holds the clock's pointer, not the mediator, and the unsubscribing branch
      // clears it.
      main->CurrentTime = [clock] { return clock ? clock->OnlineSyncTime() : generic::DateTime::MinValue(); };
    } else {
      // Only the removal stands here, since ShowLabyrinth subscribes to the expiry once it has a
      // run to draw.
      main->OnBossExpired.Please(false, this, &LabyrinthMainMediator::OnBossExpired);
      main->CurrentTime = nullptr;
    }
  }
  if (auto* popup = _view->SavingPopup()) {
    popup->OnCloseClicked.Please(subscribe, this, &LabyrinthMainMediator::Show);
    popup->OnSaveClicked.Please(subscribe, this, &LabyrinthMainMediator::ShowSaveConfirmation);
  }
  if (!subscribe) _view = nullptr;
}

// Also the saving popup's close handler, hence the popup is hidden first. The page itself appears
// only when ShowLabyrinth runs, at once for a reused run or after the answer for a requested one.
void LabyrinthMainMediator::Show() {
  if (!_view) return;
  if (auto* popup = _view->SavingPopup()) popup->Hide(false);
  LabyrinthPtr held = LabyrinthRequests->Labyrinth();
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  // The held run must be from the current server day and at most ReuseSeconds old: one stamped
  // 12:00:00 is drawn again at 12:00:15 but asked for anew at 12:00:21. One stamped just before
  // the day began is refused even if seconds old.
  bool reuse = held && RealmsController &&
               held->Timestamp >= RealmsController->GetServerTime().BeginningOfDay() &&
               (now - held->Timestamp).TotalSeconds() <= ReuseSeconds;
  // A boss already beaten or out of time makes even a fresh run stale, as its state will have
  // moved on at the server.
  if (reuse && held->Siege) reuse = held->Siege->CurrentHp > 0 && held->Siege->Time >= now;
  if (reuse)
    ShowLabyrinth(held);
  else
    Request(true);
}

void LabyrinthMainMediator::Hide(bool force) {
  if (!_view) return;
  if (auto* main = _view->MainScreen()) main->Hide(force);
  if (auto* popup = _view->SavingPopup()) popup->Hide(force);
}

void LabyrinthMainMediator::Request(bool force) {
  LabyrinthPtr held = LabyrinthRequests->Labyrinth();
  // With RequestSeconds at 10, a run stamped 12:00:00 blocks unforced requests up to and including
  // 12:00:10.
  if (!force && held &&
      held->Timestamp + generic::TimeSpan::FromSeconds(RequestSeconds) >= DateTimeProvider->OnlineSyncTime())
    return;
  auto task = LabyrinthRequests->RequestLabyrinth();
  if (!task) return;
  // Both handlers go on before the task is sent, so an answer cannot arrive ahead of them.
  task->AddErrorHandler(net::RequestTask::ErrorHandler::Closure(
      this, [this](const model::NetworkingException& error) { OnFetchFailed(error); }));
  // The handler sits inside the task, so a shared pointer here would make the task own itself and
  // never be freed.
  std::weak_ptr<net::HashTask<LabyrinthPtr>> weak = task;
  task->AddFinishHandler(net::RequestTask::FinishHandler::Closure(this, [this, weak] {
    if (auto done = weak.lock(); done && done->Result) ShowLabyrinth(*done->Result);
  }));
  net::Send(task, *RequestController, net::RequestSpinner::None, net::RequestQueue::Queued);
}

// Only status 409 is dealt with here; any other error goes to the request controller's Abort.
void LabyrinthMainMediator::OnFetchFailed(const model::NetworkingException& error) {
  if (error.StatusCode != 409) {
    RequestController->Abort(error, true);
    return;
  }
  // A labyrinth closed to the player closes its screen.
  if (ScreenManager) {
    ScreenManager->HideView(model::ViewType::Labyrinth, false);
    ScreenManager->OpenPanelByView(model::ViewType::GameHUDView, {}, true, true);
  }
  if (PopupManager) {
    auto args = std::make_shared<ui::MessagePopupArgs>();
    args->Text = "Error 409";
    args->FullAlpha = true;
    PopupManager->ShowPopup<ui::MessagePopup>(std::move(args), {}, true);
  }
}

// One item of any listed kind is enough. Without the config or the helper the answer is false,
// which keeps the summon buttons hidden.
bool LabyrinthMainMediator::HasSummonItems() const {
  if (!LootConfig || !LootHelper) return false;
  for (std::int32_t id : LootConfig->LabyrinthSummonItems())
    if (LootHelper->Count(config::LootType::LabyrinthBossSummon, id, model::LootStorageType::Default) >
        generic::Quad(0))
      return true;
  return false;
}

// Draws the run in two steps that must keep their order: main->Show stores the floor and the
// finish time, which main->Setup then reads. Missing data, config, entry or page leaves the screen
// as it was, and the result is true on these paths too.
bool LabyrinthMainMediator::ShowLabyrinth(std::shared_ptr<const model::LabyrinthData> data) {
  if (!_view || !data || !LabyrinthConfig) return true;
  auto entry = LabyrinthConfig->GetSiegeEntry(data->ConfigId);
  LabyrinthMainUIView* main = _view->MainScreen();
  if (!entry || !main) return true;
  const model::ServerTime server = RealmsController->GetServerTime();
  const generic::DateTime weekBegins = server.BeginningOfWeek();
  // A run created before this week gets a finish just before the week's start, so its countdown
  // stands at zero; a run of this week counts down to the week's end.
  const generic::DateTime finish =
      data->CreatedAt < weekBegins ? weekBegins - generic::TimeSpan(1) : server.EndOfWeek();
  // In the Saved state the page names the floor in its own info line, so 0 is passed to blank the
  // separate saved-floor line.
  const std::int32_t saved = data->State == LabyrinthState::Saved ? 0 : data->SavedLevel;
  main->Show(Text(entry->NameID), finish, data->Level, data->Score, saved);

  std::shared_ptr<const config::LabyrinthBossEntry> boss;
  std::shared_ptr<const config::BattlerHeroEntry> hero;
  model::HeroFrameData frame;
  if (model::IsBoss(data->State)) {
    // A boss already called is looked up by its siege's config id; until then only the run's
    // BossId is known.
    boss = LabyrinthConfig->GetBossEntry(data->Siege ? data->Siege->ConfigId : data->BossId);
    hero = boss && BattlerConfig ? BattlerConfig->GetHeroEntry(boss->BossId) : nullptr;
    if (hero && HeroFrameRegistry)
      frame =
          HeroFrameRegistry
              ->GetFrameSpriteData(hero->InitialRarity, 0, false, 0, model::EliteData{}, hero->CustomFrame)
              .value_or(model::HeroFrameData{});
  }
  // The summon buttons belong to these two states alone, so the item counts are not looked up in
  // the others.
  const bool summons =
      (data->State == LabyrinthState::Finished || data->State == LabyrinthState::Choice) && HasSummonItems();
  main->Setup(data->State, data->Siege, boss, hero, frame, summons);
  main->OnBossExpired.Please(true, this, &LabyrinthMainMediator::OnBossExpired);
  if (auto* decks = _baseMediator ? _baseMediator->DecksMediator() : nullptr) decks->UpdateDeckIndex();
  return true;
}

// Sends one step of the run and routes its answer by the task's type. A null task sends nothing,
// and an answer without a result leaves the page unchanged.
template <class TTask>
void LabyrinthMainMediator::SendStep(std::shared_ptr<TTask> task) {
  if (!task) return;
  std::weak_ptr<TTask> weak = task;
  task->AddFinishHandler(net::RequestTask::FinishHandler::Closure(this, [this, weak] {
    auto done = weak.lock();
    if (!done || !done->Result) return;
    // A loot answer carries no run, so it takes the way that issues the loot and then draws the
    // held run; the other answers are the run itself. The choice is made at compile time because
    // the two results have different types.
    if constexpr (std::is_same_v<TTask, net::HashTask<model::ServerLootResult>>)
      IssueLootAndShowLabyrinth(*done->Result);
    else
      ShowLabyrinth(*done->Result);
  }));
  // A step changes the run only from its answer: one the server turns down (the run moved on meanwhile,
  // the server's trouble) is told, and the room stays as it stood, to choose again.
  if (NetworkingNotifier) net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show);
}

// The boss states are tested first and leave early; the switch handles the rest and ignores states
// it does not list. The index matters only for Choice, where it is the path picked.
void LabyrinthMainMediator::OnButtonClicked(std::int32_t index) {
  LabyrinthPtr labyrinth = LabyrinthRequests->Labyrinth();
  if (!labyrinth) return;
  if (model::IsBoss(labyrinth->State)) {
    OnBossClick();
    return;
  }
  switch (labyrinth->State) {
    case LabyrinthState::Inited:
      SendStep(LabyrinthRequests->Start());
      break;
    case LabyrinthState::Choice:
      SendStep(LabyrinthRequests->Select(index));
      break;
    case LabyrinthState::Chest:
    case LabyrinthState::Saved:
      SendStep(LabyrinthRequests->Consume());
      break;
    default:
      break;
  }
}

void LabyrinthMainMediator::OnBossClick() {
  LabyrinthPtr labyrinth = LabyrinthRequests->Labyrinth();
  if (!labyrinth) return;
  // A called boss has a siege to open, so the page gives way to the attack panel; an uncalled one
  // must be summoned first, and the click after that leads to the fight.
  if (labyrinth->Siege) {
    Hide(false);
    if (auto* attack = _baseMediator ? _baseMediator->AttackMediator() : nullptr)
      attack->Show(labyrinth->Siege->Id);
    return;
  }
  SendStep(LabyrinthRequests->Summon(0));
}

void LabyrinthMainMediator::IssueLootAndShowLabyrinth(const model::ServerLootResult& result) {
  if (result.Loot && !result.Loot->empty() && LootController) {
    const model::IssuedLootCollection issued =
        LootController->Issue(*result.Loot, model::LootIssueSource::Labyrinth);
    // The notice goes out only if something was really issued, though it shows the loot as the
    // server sent it.
    if (!issued.Empty() && UINotifier) UINotifier->Notify<model::UIEvents::ShowCollectedLoot>(*result.Loot);
  }
  ShowLabyrinth(LabyrinthRequests->Labyrinth());
}

// The page raises this again and again while an expired boss stays on it, so the request is
// unforced and RequestSeconds limits how often the server is asked.
void LabyrinthMainMediator::OnBossExpired() {
  if (!_view) return;
  if (auto* popup = _view->SavingPopup()) popup->Hide(false);
  Request(false);
}

// Also run after a successful save, to redraw the popup from the updated run. The page is hidden
// only after the checks pass, so a missing run or popup does not leave the screen empty.
void LabyrinthMainMediator::ShowSavingPopup() {
  LabyrinthPtr labyrinth = LabyrinthRequests->Labyrinth();
  LabyrinthSavingPopup* popup = _view ? _view->SavingPopup() : nullptr;
  if (!labyrinth || !popup || !LabyrinthConfig) return;
  if (auto* main = _view->MainScreen()) main->Hide(false);
  const config::LabyrinthSaveData save =
      LabyrinthConfig->CalculateSaveData(labyrinth->Level, labyrinth->SavedLevel);
  const double shards =
      LootHelper ? static_cast<double>(model::loot_helper::Count(*LootHelper, config::LootType::VoidShard))
                 : 0.0;
  // The balance is clamped before the cast, because converting a double outside the int32 range is
  // undefined: 3,000,000,000 shards become 2,147,483,647.
  const auto count = static_cast<std::int32_t>(
      std::clamp(shards, 0.0, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
  popup->Show(labyrinth->Level, labyrinth->SavedLevel, save.SaveLevel, save.NextSaveLevel, save.SavePrice,
              count, save.PriceToPay);
}

void LabyrinthMainMediator::ShowSaveConfirmation() {
  if (!PopupManager) return;
  auto args = std::make_shared<ui::ConfirmationPopupArgs>();
  // The word the player must type to confirm; in the editor a plain + is enough.
  const std::string keyword = engine::SplitBase::IsEditor() ? "+" : Text("POPUP_CONFIRM_KEYWORD");
  args->Title = Text("GOD_LABYRINT_PATHS_CONF_TITLE");
  args->ConfirmationText = keyword;
  args->Text2 = Localization ? Localization->Format("POPUP_CONFIRM_DESCRIPTION", {keyword}) : keyword;
  args->Text = Text("GOD_LABYRINT_PATHS_CONF_TXT");
  args->Error = Text("SETTINGS_ACCOUNT_REMOVE_POP_ERROR");
  // The popup may outlive the mediator, so its handler holds a Ref and checks it instead of
  // capturing a bare this.
  generic::Ref<LabyrinthMainMediator> self(this);
  args->OnConfirm = [self] {
    if (auto* mediator = self.Get()) mediator->SaveProgress();
  };
  PopupManager->ShowPopup<ui::ConfirmationPopup>(args, {}, true);
}

// Works the save out again from the run held now, since it may have changed while the confirmation
// was open. When a check fails, nothing is sent and Show brings the page back.
void LabyrinthMainMediator::SaveProgress() {
  LabyrinthPtr labyrinth = LabyrinthRequests->Labyrinth();
  if (!_view || !labyrinth || !LabyrinthConfig) return;
  const config::LabyrinthSaveData save =
      LabyrinthConfig->CalculateSaveData(labyrinth->Level, labyrinth->SavedLevel);
  const bool thisWeek = labyrinth->CreatedAt > RealmsController->GetServerTime().BeginningOfWeek();
  // This is the number the loot config gives the void shard type, not a balance; -1 stands for no
  // config and fails the test below.
  const std::int32_t shards = LootConfig ? (*LootConfig)[config::LootType::VoidShard] : -1;
  // Spend must stay last in the condition: it takes the shards, so the checks before it have to
  // pass first. At floor 12 a save of floor 10 may go on, one of floor 15 may not.
  if (thisWeek && save.SaveLevel > 0 && save.SaveLevel <= labyrinth->Level && LootHelper && shards > 0 &&
      model::loot_helper::Spend(*LootHelper, shards, generic::Quad(save.PriceToPay))) {
    auto task = LabyrinthRequests->Save(save.SaveLevel, save.PriceToPay);
    std::weak_ptr<net::HashTask<LabyrinthPtr>> weak = task;
    task->AddFinishHandler(net::RequestTask::FinishHandler::Closure(this, [this, weak] {
      if (weak.lock()) ShowSavingPopup();
    }));
    net::Send(task, *RequestController, net::RequestSpinner::Show);
    return;
  }
  Show();
}

}  // namespace orvik::features::sieges
