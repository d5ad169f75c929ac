// The card battler's main screen: opens on the player's own league, another player's battle log or a
// training battle, owns the mediators of the screen's areas and offers them a question box, the
// screen's closing and whose screen it is.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "features/battler/history/battler_history_mediator.h"
#include "features/battler/league/battler_attack_mediator.h"
#include "features/battler/league/battler_deck_mediator.h"
#include "features/battler/league/battler_editor_mediator.h"
#include "features/battler/league/battler_rating_mediator.h"
#include "features/battler/league/battler_rewards.h"
#include "features/battler/league/battler_rules.h"
#include "features/battler/league/battler_ui_view.h"
#include "model/players/player_records.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IBattlerConfig;
}
namespace orvik::framework {
class IFactoryContainer;
}
namespace orvik::model {
class IDecksProfile;
class ILootHelper;
class IRealmsController;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::ui {
class IScreenManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::battler {

class INetworkingBattlerRequests;

class IBattlerUIMediator {
 public:
  virtual ~IBattlerUIMediator() = default;
  virtual bool ShowBattlesLog() const = 0;
  virtual void SetShowBattlesLog(bool value) = 0;
  virtual const std::optional<model::Player>& ViewingUser() const = 0;
  virtual void SetViewingUser(std::optional<model::Player> value) = 0;
  virtual bool ShowForTrainingBtl() const = 0;
  virtual void SetShowForTrainingBtl(bool value) = 0;
};

class BattlerUIMediator final : public ui::BaseMediator<BattlerUIView>, public IBattlerUIMediator {
 public:
  using Action = std::function<void()>;

  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(INetworkingBattlerRequests, BattlerReqs);
  DEPENDENCY(model::IDecksProfile, DecksProfile);
  DEPENDENCY(model::ILootHelper, LootHelper);

  BattlerRatingMediator RatingMediator;
  BattlerRulesMediator RulesMediator;
  BattlerRewardsMediator RewardsMediator;
  BattlerAttackMediator AttackMediator;
  BattlerDeckMediator DeckMediator;
  BattlerEditorMediator EditorMediator;
  BattlerHistoryMediator HistoryMediator;
  // What a rating row's attack button does: set by the attack screen; rows offer no attack without it.
  std::function<bool(const std::string&)> RatingAttack;

  bool ShowBattlesLog() const override { return _showBattlesLog; }
  void SetShowBattlesLog(bool value) override { _showBattlesLog = value; }
  const std::optional<model::Player>& ViewingUser() const override { return _viewingUser; }
  void SetViewingUser(std::optional<model::Player> value) override { _viewingUser = std::move(value); }
  bool ShowForTrainingBtl() const override { return _showForTrainingBtl; }
  void SetShowForTrainingBtl(bool value) override { _showForTrainingBtl = value; }
  // The screen shows the player's own data.
  bool OwnView() const;

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void OnInjected() override;

  void OnCloseClick();
  void ShowActionPopup(const std::string& title, const std::string& text, Action onOkClick,
                       Action onCancelClick, bool cancelButtonVisible);
  // Units in parties are out of the wallet: the stored attack side's go back, the deck's are taken,
  // and a copy of the deck becomes the stored deck.
  void PreSaveParties(const model::BattlerDeck& deck);

 private:
  void Please(bool subscribe);
  void Init();
  void ApplyPartiesLoot(const model::BattlerDeckParties& parties, bool add);

  std::optional<model::Player> _viewingUser;
  bool _showBattlesLog = false;
  bool _showForTrainingBtl = false;
  bool _initialized = false;
};

}  // namespace orvik::features::battler
