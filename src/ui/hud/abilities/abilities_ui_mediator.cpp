/*
 * Keeps the abilities view in step with the abilities controller. Initialize builds the records,
 * hands them to the view and then subscribes; Remove ends the subscriptions while the view still
 * exists. In between, a controller event rebuilds one record and pushes it to the view, and a view
 * event goes out as a notification or a change of screen. Two routines run beside this, one for
 * the panel's slide and one for the ascension countdown, and both end once the view is gone.
 */
#include "ui/hud/abilities/abilities_ui_mediator.h"

#include <algorithm>
#include <memory>

#include "config/abilities/hero_abilities_config.h"
#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/constants/global_config.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "engine/orientation/orientation.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "localization/localization.h"
#include "model/bank/bank_helper.h"
#include "model/events/abilities_events.h"
#include "model/events/bank_events.h"
#include "model/events/gameplay_events.h"
#include "model/events/stat_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/players/user_profile.h"
#include "model/stats/loot_stats.h"
#include "model/time/date_time_provider.h"
#include "ui/hud/abilities/ascension_popup.h"
#include "ui/hud/hud_ability_timers.h"
#include "ui/popups/bank_confirmation_popup.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::ui {

using config::AbilityType;
using model::AbilitiesEvents;
using model::AbilityState;
using model::GameMode;
using model::ViewType;

// Gives nullopt when the controller holds no ability of this type. The entry is copied into shared
// ownership, so a record kept by the view does not point into the ability's own entry.
std::optional<model::AbilityInfo> AbilitiesUIMediator::GetAbilityInfo(AbilityType type) const {
  model::IActiveAbility* ability = (*AbilitiesController)[type];
  if (!ability) return std::nullopt;
  return model::AbilityInfo(std::make_shared<const config::AbilityEntry>(ability->Entry()), *ability);
}

bool AbilitiesUIMediator::IsGoldPerClickAbilityDisabled() const {
  const GameMode mode = GameplayController->CurrentMode();
  return mode == GameMode::Custom || mode == GameMode::DailyBoss;
}

bool AbilitiesUIMediator::IsAscensionAbilityDisabled() const {
  const GameMode mode = GameplayController->CurrentMode();
  return mode == GameMode::PVP || mode == GameMode::Arena || mode == GameMode::RatingBoss ||
         mode == GameMode::DailyBoss;
}

// Only gold per click and ascension depend on the game mode. The answer is stored in the record
// when it is built, so a change of mode reaches a button only with the next record made for it.
bool AbilitiesUIMediator::IsDisabled(AbilityType type) const {
  if (type == AbilityType::GoldPerClick) return IsGoldPerClickAbilityDisabled();
  if (type == AbilityType::Ascension) return IsAscensionAbilityDisabled();
  return false;
}

std::optional<AbilityUIData> AbilitiesUIMediator::GetAbilityUIData(
    const model::IActiveAbility& ability) const {
  std::optional<model::AbilityInfo> info = GetAbilityInfo(ability.Type());
  if (!info) return std::nullopt;
  AbilityUIData data{std::move(*info), {}, 0, IsDisabled(ability.Type())};
  const auto [heroId, level] = HeroAbilitiesConfig->FindHero(ability.Type());
  // Hero id 0 means that no hero grants the ability. The name then stays empty and the level 0,
  // which the view shows as a blank "unlocked by" line.
  if (heroId != 0) {
    data.heroLevel = level;
    // A missing hero entry takes the same branch as a hero that is not DPS and yields the
    // nickname.
    auto hero = HeroesConfig->GetHeroEntry(heroId);
    // A hero's name is its text; the clicking hero is the player, named as the player wrote it.
    data.heroName = hero && hero->Type == config::HeroType::DPS
                        ? localization::Localization::Shared().GetOrKey(hero->NameID)
                        : UserProfile->Nickname();
  }
  return data;
}

// Everything after the first line uses View without a check, so a failed InitializeView has to end
// the method.
void AbilitiesUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  // The unit words come first, because View->Initialize already formats timer texts with them.
  View->Localize();
  std::vector<AbilityUIData> datas;
  for (model::IActiveAbility* ability : AbilitiesController->Abilities())
    if (ability)
      if (auto data = GetAbilityUIData(*ability)) datas.push_back(std::move(*data));
  // The info popup fills its items by index, so this order decides which item shows which ability.
  std::ranges::stable_sort(
      datas, [](const AbilityUIData& a, const AbilityUIData& b) { return a.info.Type() < b.info.Type(); });
  View->Initialize(datas);
  if (auto* timers = View->Timers())
    for (const AbilityUIData& data : datas) timers->OnAbilityUpdated(data.info);
  View->SetDoubleEffectVisible(AbilitiesController->DoubleEffectActivated());
  // No button is offered for a reset that the bank does not sell.
  View->SetResetCooldownsVisible(CooldownResetLot() != nullptr);
  UpdateCooldownState();
  // Please also stops both routines when it subscribes, so the slide can only be started after
  // this call.
  Please(true);
  // This must be set before the slide takes its first step. With false the target would be 0, and
  // a panel standing at 0 would at once be replaced by the HUD.
  _isActive = true;
  if (engine::OR::Landscape())
    generic::RoutineExtensions::Restart(*RoutineExecutor, UpdatePanel(), _updatePanelRoutine);
  else
    View->SetPanelPosition(1);
}

// The signals hang on the view, so they are released before RemoveView. The position returns to 0
// so that the next opening slides in from the closed end.
void AbilitiesUIMediator::Remove() {
  _normalizedPanelPosition = 0;
  Please(false);
  RemoveView();
}

void AbilitiesUIMediator::OnLanguageUpdated(std::string language) {
  BaseMediator::OnLanguageUpdated(std::move(language));
  // A change of language while the panel is open returns to the HUD.
  if (View) OpenPanel(ViewType::GameHUDView);
}

void AbilitiesUIMediator::OpenPanel(ViewType type) { ScreenManager->OpenPanelByView(type, {}, true, true); }

// One method serves both directions, so a subscription added here is also removed here. The
// routines are stopped either way. The notifiers come before the view check, so their
// subscriptions are released even if the view is already gone.
void AbilitiesUIMediator::Please(bool subscribe) {
  generic::RoutineExtensions::Stop(*RoutineExecutor, _darkRitualTimerUpdate);
  generic::RoutineExtensions::Stop(*RoutineExecutor, _updatePanelRoutine);
  using Self = AbilitiesUIMediator;
  AbilitiesNotifier->Please<AbilitiesEvents::AbilityUpdated>(subscribe, this, &Self::OnAbilityUpdated);
  AbilitiesNotifier->Please<AbilitiesEvents::AbilityActivated>(subscribe, this, &Self::OnAbilityActivated);
  AbilitiesNotifier->Please<AbilitiesEvents::TryToAscendTheWorld>(subscribe, this,
                                                                  &Self::TryToAscendTheWorld);
  AbilitiesUIView* view = View.Get();
  if (!view) return;
  view->HideButtonClicked.Please(subscribe, this, &Self::OnHideButtonClick);
  view->ButtonClicked.Please(subscribe, this, &Self::OnAbilityButtonClicked);
  if (auto* ascension = view->GetAscensionPopup())
    ascension->AscensionDialogueButtonClicked.Please(subscribe, this, &Self::OnAscensionDialogueButtonClick);
  view->InfoButtonClicked.Please(subscribe, this, &Self::OnInfoButtonClick);
  if (auto* info = view->InfoPopup())
    info->BackButtonClicked.Please(subscribe, this, &Self::OnInfoBackButtonClick);
  view->ResetCooldownsButtonClicked.Please(subscribe, this, &Self::OnResetCooldownsButtonClicked);
}

// Moves the position towards 1 or 0 by the executor's step times PanelSpeed. A step of 0.02 gives
// 0.1 a frame, so about ten frames cross the whole range. Once open, the loop keeps running idle
// and waits for _isActive to turn false.
generic::Steps AbilitiesUIMediator::UpdatePanel() {
  while (View) {
    const float target = _isActive ? 1.0F : 0.0F;
    const float step = RoutineExecutor->ExecuteRoutineStep() * PanelSpeed;
    const float before = _normalizedPanelPosition;
    // The limits prevent overshoot: from 0.95 towards 1 with a step of 0.1 the result is 1, not
    // 1.05. At rest the second branch returns the target itself, so the view is not touched.
    _normalizedPanelPosition =
        target > before ? std::min(target, before + step) : std::max(target, before - step);
    if (_normalizedPanelPosition != before) View->SetPanelPosition(_normalizedPanelPosition);
    // Position 0 is the closed end. The HUD is opened here and not in the click handler, so that
    // the slide can finish first.
    if (_normalizedPanelPosition <= 0) {
      OpenPanel(ViewType::GameHUDView);
      co_return;
    }
    co_yield generic::NextFrame();
  }
}

// In landscape, clearing the flag is enough: UpdatePanel slides the panel shut and then opens the
// HUD. Portrait starts no slide, so the view is hidden directly.
void AbilitiesUIMediator::OnHideButtonClick() {
  _isActive = false;
  if (engine::OR::Portrait()) ScreenManager->HideView(ViewType::AbilitiesView, true);
}

// Only announces the press. Nothing is drawn here; the button follows through OnAbilityUpdated
// when the ability reports a change.
void AbilitiesUIMediator::OnAbilityButtonClicked(AbilityType type) {
  AbilitiesNotifier->Notify<AbilitiesEvents::Activate>(type);
}

void AbilitiesUIMediator::OnInfoButtonClick() {
  if (View) View->SetInfoPanelVisible(true);
}

void AbilitiesUIMediator::OnInfoBackButtonClick() {
  if (View) View->SetInfoPanelVisible(false);
}

// The result may be null, for one when there is no bank config. Initialize then hides the reset
// button, and the click handler does nothing.
std::shared_ptr<const config::BankEntry> AbilitiesUIMediator::CooldownResetLot() const {
  return BankConfig ? BankConfig->FindEntryByType(config::BankItemType::CooldownsReset) : nullptr;
}

void AbilitiesUIMediator::OnResetCooldownsButtonClicked() {
  std::shared_ptr<const config::BankEntry> entry = CooldownResetLot();
  BankConfirmationUIPopup* popup = View ? View->ConfirmationPopup() : nullptr;
  if (!entry || !popup) return;
  // Reported only when both a lot and a popup exist, so no view is counted for a dialogue that
  // cannot open.
  if (StatNotifier) StatNotifier->Notify<model::StatEvents::ViewBankLotClick>(entry);
  const bool canReset = model::abilities_controller::CanResetCooldowns(*AbilitiesController);
  const bool canBuy = BankHelper && BankHelper->BuyButtonIsActive(entry->ID());
  // The callback takes copies of the id and the notifier pointer. It therefore needs neither this
  // mediator nor the entry when it runs, only the notifier.
  const std::int32_t id = entry->ID();
  // The purchase is the bank's: once it reports the lot bought, the abilities controller resets.
  framework::INotifier<model::IBankEvent>* bank = BankNotifier;
  popup->ShowCooldownResetConfirmation(entry->IconID, static_cast<double>(entry->Price()), canBuy, canReset,
                                       [bank, id] {
                                         if (bank) model::InitialPurchasing(*bank, id, true);
                                       });
}

// The hint names the last used ability while that ability is running or cooling down and the
// reducer is unlocked and ready. If the reducer itself was used last, it cannot be both in use and
// ready, so the hint is hidden.
void AbilitiesUIMediator::UpdateCooldownState() {
  if (!View) return;
  const AbilityType last = AbilitiesController->LastUsed();
  model::IActiveAbility* lastAbility =
      last == AbilityType::Undefined ? nullptr : (*AbilitiesController)[last];
  model::IActiveAbility* reducer = (*AbilitiesController)[AbilityType::CooldownReduction];
  const bool show = lastAbility && lastAbility->State() != AbilityState::Default && reducer &&
                    reducer->State() == AbilityState::Default && !reducer->Locked();
  View->SetCooldownAbilityHint(show ? last : AbilityType::Undefined);
}

void AbilitiesUIMediator::OnAbilityUpdated(AbilityType type) {
  if (!View) return;
  model::IActiveAbility* ability = (*AbilitiesController)[type];
  if (!ability) return;
  std::optional<AbilityUIData> data = GetAbilityUIData(*ability);
  if (!data) return;
  View->RefreshAbilityInfo(*data);
  // The hint depends on these two abilities only, so an update of another one leaves it alone.
  if (type == AbilityType::CooldownReduction || type == AbilitiesController->LastUsed())
    UpdateCooldownState();
  if (auto* timers = View->Timers()) timers->OnAbilityUpdated(data->info);
  // A disabled button is drawn without the doubled mark even while the double effect is active.
  const bool doubled = AbilitiesController->DoubleEffectActivated() && !data->disabled;
  View->SetButtonState(data->info, AbilitiesController->LastUsed(), doubled, data->disabled);
  if (type == AbilityType::DoubleEffect)
    View->SetDoubleEffectVisible(AbilitiesController->DoubleEffectActivated());
}

void AbilitiesUIMediator::OnAbilityActivated(AbilityType type) {
  if (View && type == AbilityType::DoubleEffect)
    View->SetDoubleEffectVisible(AbilitiesController->DoubleEffectActivated());
}

// An unlocked ability wins outright; a missing one counts as locked. After that the granting hero
// decides: an active hero that is not shared needs an upgrade, another is reported as disabled,
// and id 0 leaves the type Undefined.
AscensionDialogueType AbilitiesUIMediator::GetAscensionDialogueType() const {
  model::IActiveAbility* ascension = (*AbilitiesController)[AbilityType::Ascension];
  if (ascension && !ascension->Locked()) return AscensionDialogueType::AscensionEnabled;
  const std::int32_t heroId = HeroAbilitiesConfig->FindHero(AbilityType::Ascension).first;
  if (heroId == 0) return AscensionDialogueType::Undefined;
  return HeroesProfile->IsActiveAndNotShared(heroId) ? AscensionDialogueType::UpgradeHero
                                                     : AscensionDialogueType::HeroDisabled;
}

void AbilitiesUIMediator::TryToAscendTheWorld() { ShowAscendTheWorldDialogue(false, false); }

// The answer arrives later in OnAscensionDialogueButtonClick, so the wish to leave on cancel is
// stored until then.
void AbilitiesUIMediator::ShowAscendTheWorldDialogue(bool hidePanelOnCancel, bool showAbilityIcon) {
  if (!View) return;
  AscensionPopup* popup = View->GetAscensionPopup();
  if (!popup) return;
  _closeOnAscensionCancel = hidePanelOnCancel;
  const AscensionDialogueType type = GetAscensionDialogueType();
  // With a cooldown of 10 minutes and an ascension 4 minutes ago, 4 is less than 10, so the
  // dialogue opens on cooldown and the routine counts the remaining 6. At exactly 10 the cooldown
  // is over, which agrees with the routine's test for time left.
  const generic::TimeSpan since =
      DateTimeProvider->OnlineSyncTime() - AbilitiesController->LastAscensionTime();
  const bool onCooldown = since < GlobalConfig->DarkRitualCooldown();
  popup->Show(type, model::loot_helper::Count(*LootHelper, config::LootType::InactiveSoul),
              LootStats->LootBonus(config::LootType::InactiveSoul), showAbilityIcon, onCooldown);
  if (type == AscensionDialogueType::AscensionEnabled && onCooldown)
    generic::RoutineExtensions::Restart(*RoutineExecutor, DarkRitualTimerUpdate(type, showAbilityIcon),
                                        _darkRitualTimerUpdate);
}

// The end is fixed once and the time left is read from the clock on each pass, so inexact waits do
// not add up. When nothing is left, the popup is shown again without the cooldown and with fresh
// soul figures.
generic::Steps AbilitiesUIMediator::DarkRitualTimerUpdate(AscensionDialogueType type, bool showAbilityIcon) {
  const generic::DateTime end = AbilitiesController->LastAscensionTime() + GlobalConfig->DarkRitualCooldown();
  while (View) {
    // Fetched anew on each pass, because the view may have changed during the wait.
    AscensionPopup* popup = View->GetAscensionPopup();
    if (!popup) co_return;
    const generic::TimeSpan left = end - DateTimeProvider->OnlineSyncTime();
    if (left > generic::TimeSpan()) {
      popup->UpdateAscensionCooldown(static_cast<float>(left.TotalSeconds()));
      co_yield generic::Wait::Seconds(1);
      continue;
    }
    popup->Show(type, model::loot_helper::Count(*LootHelper, config::LootType::InactiveSoul),
                LootStats->LootBonus(config::LootType::InactiveSoul), showAbilityIcon, false);
    co_return;
  }
}

void AbilitiesUIMediator::OnAscensionDialogueButtonClick(bool accepted) {
  // The countdown stops before the answer is handled; otherwise it could show the popup again
  // after the player has closed it.
  generic::RoutineExtensions::Stop(*RoutineExecutor, _darkRitualTimerUpdate);
  if (!View) return;
  if (!accepted) {
    if (_closeOnAscensionCancel) OpenPanel(ViewType::GameHUDView);
    return;
  }
  // Worked out again instead of remembered from the opening, since the hero or the ability may
  // have changed while the dialogue was up.
  const AscensionDialogueType type = GetAscensionDialogueType();
  const std::int32_t heroId = HeroAbilitiesConfig->FindHero(AbilityType::Ascension).first;
  switch (type) {
    case AscensionDialogueType::AscensionEnabled:
      GameplayNotifier->Notify<model::GameplayEvents::AscendTheWorld>();
      break;
    case AscensionDialogueType::HeroDisabled:
      if (heroId != 0) OpenPanel(ViewType::HeroesView);
      break;
    case AscensionDialogueType::UpgradeHero:
      if (heroId != 0) OpenPanel(ViewType::HeroesView);
      break;
    default:
      break;
  }
}

}  // namespace orvik::ui
