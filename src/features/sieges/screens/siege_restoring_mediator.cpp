/*
 * Joins the siege view's restore popup and attack panel to the player's refill data, item stock
 * and refill requests. Please binds a view, subscribes its events and starts a routine that
 * refreshes the panel every second. A press on a row, or a restore coming from the bank, goes
 * through UseRestore, which either sends a request and spends an item or turns to the bank, and
 * then both widgets are redrawn. The redraws read RefillData and Stock afresh, so no count is
 * cached here.
 */
#include "features/sieges/screens/siege_restoring_mediator.h"

#include "features/sieges/screens/siege_bank_mediator.h"

#include <algorithm>
#include <optional>

#include "config/loot/loot_data.h"
#include "features/sieges/requests/siege_requests.h"
#include "features/sieges/screens/siege_attack_mediator.h"
#include "features/sieges/screens/siege_attack_widget.h"
#include "features/sieges/screens/siege_bank_mediator.h"
#include "features/sieges/screens/siege_restore_widgets.h"
#include "features/sieges/screens/siege_ui_contracts.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "localization/localization_interface.h"
#include "model/events/siege_events.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_helper.h"
#include "model/loot/loot_ui_data.h"
#include "model/players/player_records.h"
#include "model/players/user_profile.h"
#include "model/settings/game_settings.h"
#include "model/time/date_time_provider.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"

namespace orvik::features::sieges {

using generic::RoutineExtensions;

SiegeRestoringMediator::SiegeRestoringMediator(ISiegeUIMediator* baseMediator) : BaseMediator(baseMediator) {}

SiegeRestoringMediator::~SiegeRestoringMediator() = default;

// Update runs on a local copy with the current synced time and the limit, so callers get figures
// for this moment rather than for the last server reply.
model::SiegeRefillData SiegeRestoringMediator::RefillData() const {
  model::SiegeRefillData data = Requests->RefillData();
  data.Update(DateTimeProvider->OnlineSyncTime(), AttacksLimit());
  return data;
}

// The account's sharing flag is tested before the clan, so a clan member with sharing switched off
// still reads as Disabled. A missing profile reads as Disabled too.
std::int32_t SiegeRestoringMediator::SharingState() const {
  if (!UserProfile || UserProfile->Account().BossSharingDisabled)
    return static_cast<std::int32_t>(SiegesAttackWidget::Sharing::Disabled);
  return static_cast<std::int32_t>(model::HasClan(*UserProfile) ? SiegesAttackWidget::Sharing::Enabled
                                                                : SiegesAttackWidget::Sharing::Locked);
}

// Unsubscribing may pass a null view: the stored one is kept until both Please calls have used it
// to detach, and is cleared only then. The old routine is stopped before a new one starts, so
// repeated subscribing does not leave two of them ticking.
void SiegeRestoringMediator::Please(ISiegeUIView* view, bool subscribe) {
  if (view) View = view;
  PleaseClicks(subscribe);
  PleaseEvents(subscribe);
  if (!view) View = nullptr;
  RoutineExtensions::Stop(*RoutineExecutor, _routine);
  if (subscribe) _routine = RoutineExecutor->StartRoutine(TickRoutine());
}

void SiegeRestoringMediator::PleaseClicks(bool subscribe) {
  if (!View) return;
  if (auto* popup = View->RestorePopup()) {
    // One row for each item, made with the first view.
    while (popup->Count() < static_cast<int>(RestoreItems().size())) {
      const int before = popup->Count();
      popup->AddRestoreItem();
      // AddRestoreItem can fail without adding a row; without this check the loop would then never
      // end.
      if (popup->Count() == before) break;
    }
    popup->RestoreBackClicked.Please(subscribe, this, &SiegeRestoringMediator::OnRestoreBackClick);
    popup->RestoreItemClicked.Please(subscribe, this, &SiegeRestoringMediator::OnRestoreItemClick);
    popup->AutorestoreToggled.Please(subscribe, this, &SiegeRestoringMediator::OnAutorestoreToggleClick);
  }
  if (auto* widget = View->AttackWidget())
    widget->RestoreClicked.Please(subscribe, this, &SiegeRestoringMediator::OnRestoreClick);
  // A restore bought from the bank is used at once.
  if (SiegeBankMediator* bank = BaseMediator ? BaseMediator->BankMediator() : nullptr)
    bank->OnRestoreClick.Please(subscribe, this, &SiegeRestoringMediator::OnRestoreItemClick);
}

void SiegeRestoringMediator::PleaseEvents(bool subscribe) {
  if (SiegeNotifier)
    SiegeNotifier->Please<model::SiegeResponseEvents::RefillUpdate>(
        subscribe, this, &SiegeRestoringMediator::OnRefillDataUpdated);
}

std::int64_t SiegeRestoringMediator::Stock(std::int32_t lootId) const {
  return LootHelper ? std::max<std::int64_t>(
                          0, static_cast<std::int64_t>(model::loot_helper::Count(*LootHelper, lootId)))
                    : 0;
}

void SiegeRestoringMediator::UpdateRestoreWidget() {
  BossSiegeRestorePopup* popup = View ? View->RestorePopup() : nullptr;
  if (!popup || !LootDescriber) return;
  // The buttons work only while an attack is missing. At 2 of 3 attacks and no stock, the small
  // horn's button is off, while the big horn's is on if the screen has a bank. At 3 of 3 both are
  // off.
  const bool missing = RefillData().Attacks < AttacksLimit();
  // The shop's offer stands in for an item only on a screen that has the siege bank.
  const bool hasShop = BaseMediator && BaseMediator->BankMediator();
  const auto items = RestoreItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto [id, shop] = items[i];
    const std::int64_t count = Stock(id);
    auto loot = LootDescriber->GetLootUIItemData(id, generic::Quad(count), false);
    // A skipped item keeps its row number, so later items still land on their own rows and titles;
    // row 0 takes the key ending in 1.
    if (!loot) continue;
    const std::string key = "BOSS_SIEGE_RESTORE_TITLE_" + std::to_string(i + 1);
    popup->SetRestoreData(static_cast<std::int32_t>(i), Localization ? Localization->Get(key) : key, count,
                          std::move(loot), missing && (count > 0 || (shop && hasShop)));
  }
}

void SiegeRestoringMediator::UseRestore(std::int32_t index, bool shopAvailable) {
  const auto items = RestoreItems();
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return;
  // Checked again at the press, since the button's state dates from the last redraw and an attack
  // may have come back meanwhile. A full stock then costs no item.
  if (RefillData().Attacks >= AttacksLimit()) return;
  const auto [id, shop] = items[static_cast<std::size_t>(index)];
  if (Stock(id) < 1) {
    // A big horn the player lacks is offered by the siege bank, on a screen that has one.
    if (shop && shopAvailable)
      if (SiegeBankMediator* bank = BaseMediator ? BaseMediator->BankMediator() : nullptr)
        bank->TryToRestoreHorns();
    return;
  }
  // The row's position picks the kind of refill: row 1, the big horn, fills the stock and row 0
  // gives one attack. Anything that reorders RestoreItems must keep to this.
  const bool full = index == 1;
  SendRefill(Requests->RefillAttacks(full), id);
}

// The error handler is attached before the task is sent, so it is in place for any failure. The
// item is spent right after sending: a stock of 2 shows 1 at once and returns to 2 if the refusal
// is one the game goes on from. UseRestore gets here only with stock of at least 1, which also
// means LootHelper is set, because Stock answers 0 without it.
void SiegeRestoringMediator::SendRefill(const std::shared_ptr<net::RequestTask>& task, std::int32_t lootId) {
  if (NetworkingNotifier) {
    task->AddErrorHandler(net::RequestTask::ErrorHandler::Closure(
        this, [this, lootId](const model::NetworkingException& error) {
          if (net::GoesOnFrom(error) && LootController)
            LootController->Issue(config::LootData::Single(lootId, generic::Quad(1)),
                                  model::LootIssueSource::Default);
        }));
    net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  }
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  model::loot_helper::Spend(*LootHelper, lootId, generic::Quad(1));
}

// Counters and toggle are set before the popup is shown, so it opens with current values.
void SiegeRestoringMediator::OnRestoreClick() {
  if (auto* popup = View ? View->RestorePopup() : nullptr) {
    popup->SetCounters(RefillData().Attacks);
    if (GameSettings) popup->SetAttackAutorestore(GameSettings->BossSiegeAutorestoreIsOn());
    popup->Show();
  }
  UpdateRestoreWidget();
}

void SiegeRestoringMediator::OnRestoreBackClick() {
  if (auto* popup = View ? View->RestorePopup() : nullptr) popup->Hide();
}

void SiegeRestoringMediator::OnRestoreItemClick(std::int32_t index) {
  UseRestore(index, true);
  UpdateRestoreWidget();
  UpdateAttackWidget();
}

void SiegeRestoringMediator::OnAutorestoreToggleClick(bool value) {
  if (GameSettings) GameSettings->SetBossSiegeAutorestoreIsOn(value);
}

// The payload is not used: the redraw waits one frame and then reads RefillData itself.
void SiegeRestoringMediator::OnRefillDataUpdated(std::shared_ptr<const model::SiegeRefillData>) {
  if (RoutineExecutor) RoutineExecutor->StartRoutine(RedrawNextFrame());
}

generic::Steps SiegeRestoringMediator::RedrawNextFrame() {
  co_yield generic::NextFrame();
  UpdateRestoreWidget();
}

generic::Steps SiegeRestoringMediator::TickRoutine() {
  while (View) {
    co_yield generic::Wait::Seconds(1.0f);
    SiegeAttackMediator* attack = BaseMediator ? BaseMediator->AttackMediator() : nullptr;
    // View is tested again because Please may have cleared it during the second of waiting.
    if (View && attack && attack->IsShown() && !attack->IsBattlerShown()) UpdateAttackWidget();
  }
  _routine.reset();
}

void SiegeRestoringMediator::UpdateAttackWidget() {
  SiegeAttackMediator* attack = BaseMediator ? BaseMediator->AttackMediator() : nullptr;
  SiegesAttackWidget* widget = View ? View->AttackWidget() : nullptr;
  if (!widget || !attack || !attack->Data()) return;
  const model::SiegeFullData& siege = *attack->Data();
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  // A beaten boss gives 0 whatever time it had left, and a time already past is held at 0 instead
  // of going negative.
  const double bossTime = siege.CurrentHp >= 1 ? std::max((siege.Time - now).TotalSeconds(), 0.0) : 0.0;
  const model::SiegeRefillData data = RefillData();
  std::optional<double> restoreIn;
  // Left empty when the stock is full, which tells the widget that no restore is running. At 2 of
  // 3 attacks with the next due in 40 seconds it holds 40; once due, 0.
  if (data.Attacks < AttacksLimit()) restoreIn = std::max((data.RestoreTime - now).TotalSeconds(), 0.0);
  widget->SetAttackRestoreTime(
      bossTime > 0 && siege.CurrentHp > 0, static_cast<SiegesAttackWidget::Sharing>(SharingState()),
      !siege.BestSiegeId.empty(), bossTime, restoreIn, data.Attacks, PowerAttackCount);
  if (auto* popup = View->RestorePopup()) popup->SetCounters(data.Attacks);
}

}  // namespace orvik::features::sieges
