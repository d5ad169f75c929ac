// Keeps the battle screen's bonus widgets in step with the bonus results of the battle being shown:
// the shortcut, the menu of both sides, the two scrollers and the group menu; and plays each result's
// change of stats on the cards.
#pragma once

#include <vector>

#include "battle_engine/round_result.h"
#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/battler_events.h"
#include "ui/battler/bonus_data.h"

namespace orvik::config {
class IBattlerBonusesConfig;
}
namespace orvik::localization {
class ILocalization;
}

namespace orvik::ui {
class BattleBonusGroupMenu;
class BattleBonusMenu;
class BattleBonusScroller;
class BattleBonusShortcut;
}  // namespace orvik::ui

namespace orvik::features::battler {

using ui::BattleBonusGroupMenu;
using ui::BattleBonusMenu;
using ui::BattleBonusScroller;
using ui::BattleBonusShortcut;
using ui::BonusData;
class BattlerBonusAction;
class BattlerUI;
class IBattlerSceneController;

class IBattlerBonusesController {
 public:
  virtual ~IBattlerBonusesController() = default;
  virtual generic::Steps BonusAction(battle_engine::BonusResult result) = 0;
  virtual void Clear() = 0;
  virtual void Switch(model::BattlerBattleType mode) = 0;
};

class BattlerBonusesController final : public IBattlerBonusesController,
                                       public framework::IDependent,
                                       public generic::Tracked {
 public:
  DEPENDENCY(config::IBattlerBonusesConfig, Config);
  DEPENDENCY(IBattlerSceneController, BattlerSceneController);
  DEPENDENCY(localization::ILocalization, Localization);

  std::vector<BonusData> Attackers;
  std::vector<BonusData> Defenders;
  model::BattlerBattleType Mode = model::BattlerBattleType::Arena;

  BattlerBonusesController();
  ~BattlerBonusesController() override;

  generic::Steps BonusAction(battle_engine::BonusResult result) override;
  void Clear() override;
  void Switch(model::BattlerBattleType mode) override;
  // Binds or unbinds the widgets' events.
  void Please(bool subscribe);

  void ShowMenu();
  void ShowBonusInfo(std::int32_t bonusId);
  void OnBackGroups();

 private:
  BattlerUI* Screen() const;
  BattleBonusShortcut* Shortcut() const;
  BattleBonusMenu* Menu() const;
  BattleBonusGroupMenu* GroupMenu() const;
  BattleBonusScroller* AttackersScroller() const;
  BattleBonusScroller* DefendersScroller() const;
  void UpdateMenu();
  void UpdateScrollers();

  bool _subscribed = false;
};

}  // namespace orvik::features::battler
