/*
 * Declares the mediator that stands between the abilities model and the panel. Other HUD code can
 * read the slide position, ask for an ability's record and open the ascension dialogue; the
 * private handlers are reached through the subscriptions made in Please. The abilities controller,
 * among others, is used without a null check, so the dependencies must be set before Initialize.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/abilities/ability_entries.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "ui/hud/abilities/abilities_ui_view.h"
#include "ui/hud/abilities/ascension_popup.h"
#include "ui/hud/hud_mediator_interfaces.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
struct BankEntry;
class IBankConfig;
class IGlobalConfig;
class IHeroesConfig;
class IHeroAbilitiesConfig;
}  // namespace orvik::config
namespace orvik::framework {
template <class>
class INotifier;
}  // namespace orvik::framework
namespace orvik::generic {
class IRoutineExecutor;
class IRoutine;
}  // namespace orvik::generic
namespace orvik::model {
class IAbilitiesController;
class IBankHelper;
class IDateTimeProvider;
class IGameplayController;
class IHeroesProfile;
class ILootHelper;
class ILootStats;
class IUserProfile;
}  // namespace orvik::model

namespace orvik::ui {

class IScreenManager;

// Drives the abilities panel: one record per ability from the abilities' rules, a button redrawn
// whenever its ability changes, a press turned into an activation, the cooldown reducer's target,
// the ascension dialogue with its countdown, and in the wide layout the panel's slide.
class AbilitiesUIMediator final : public BaseMediator<AbilitiesUIView>, public IAbilitiesUIMediator {
 public:
  // Factor on the executor's step. The position runs from 0 to 1, so a full slide takes 1 / 5 =
  // 0.2 of the executor's time unit.
  static constexpr float PanelSpeed = 5.0F;

  DEPENDENCY(framework::INotifier<model::IAbilityEvent>, AbilitiesNotifier);
  DEPENDENCY(framework::INotifier<model::IGameplayEvent>, GameplayNotifier);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::IAbilitiesController, AbilitiesController);
  DEPENDENCY(model::ILootStats, LootStats);
  DEPENDENCY(IScreenManager, ScreenManager);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::IHeroAbilitiesConfig, HeroAbilitiesConfig);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  // This dependency and the three after it are checked for null before use, so the panel also
  // works without a bank or statistics. Those above are used unchecked.
  DEPENDENCY(config::IBankConfig, BankConfig);
  DEPENDENCY(model::IBankHelper, BankHelper);
  DEPENDENCY(framework::INotifier<model::IBankEvent>, BankNotifier);
  DEPENDENCY(framework::INotifier<model::IStatEvent>, StatNotifier);

  // 0 is closed and 1 fully open. UpdatePanel moves the value, and Remove sets it back to 0.
  float NormalizedPanelPosition() const override { return _normalizedPanelPosition; }
  void ShowAscendTheWorldDialogue(bool hidePanelOnCancel, bool showAbilityIcon) override;
  std::optional<model::AbilityInfo> GetAbilityInfo(config::AbilityType type) const override;

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void OnLanguageUpdated(std::string language) override;

  // This and the next method look at the current game mode alone, not at whether the ability is
  // locked.
  bool IsGoldPerClickAbilityDisabled() const;
  bool IsAscensionAbilityDisabled() const;
  AscensionDialogueType GetAscensionDialogueType() const;

 private:
  void Please(bool subscribe);
  std::optional<AbilityUIData> GetAbilityUIData(const model::IActiveAbility& ability) const;
  bool IsDisabled(config::AbilityType type) const;
  void UpdateCooldownState();
  void OpenPanel(model::ViewType type);

  void OnAbilityUpdated(config::AbilityType type);
  void OnAbilityActivated(config::AbilityType type);
  void TryToAscendTheWorld();
  void OnHideButtonClick();
  void OnAbilityButtonClicked(config::AbilityType type);
  void OnAscensionDialogueButtonClick(bool accepted);
  void OnInfoButtonClick();
  void OnInfoBackButtonClick();
  void OnResetCooldownsButtonClicked();
  std::shared_ptr<const config::BankEntry> CooldownResetLot() const;

  generic::Steps UpdatePanel();
  generic::Steps DarkRitualTimerUpdate(AscensionDialogueType type, bool showAbilityIcon);

  float _normalizedPanelPosition = 0;
  // Chooses the slide's target, 1 for true and 0 for false. Initialize sets it and the hide button
  // clears it.
  bool _isActive = false;
  // Whether refusing the ascension dialogue opens the HUD. It is set anew each time the dialogue
  // is shown.
  bool _closeOnAscensionCancel = false;
  // Handles of the countdown and the slide, kept so that Please can stop both whenever
  // subscriptions change.
  std::shared_ptr<generic::IRoutine> _darkRitualTimerUpdate, _updatePanelRoutine;
};

}  // namespace orvik::ui
