/*
 * Feeds the bonus widgets from two lists, Attackers and Defenders, which BonusAction refreshes
 * from a result before it plays the stat change on the cards. The widgets are looked up through
 * the scene controller at the moment of use, and one that is not there is skipped. Switch begins a
 * battle by binding the widgets' events and emptying the old data. Those events then drive the
 * path from shortcut to menu to group menu and back.
 */
#include "features/battler/bonuses/battler_bonuses_controller.h"

#include "config/battler/battler_bonuses_config.h"
#include "features/battler/bonuses/battler_utils.h"
#include "features/battler/card/bonus_action.h"
#include "features/battler/overlay/battler_ui.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "localization/localization_interface.h"
#include "ui/battler/bonus_menus.h"

namespace orvik::features::battler {

BattlerBonusesController::BattlerBonusesController() = default;
BattlerBonusesController::~BattlerBonusesController() { Please(false); }

BattlerUI* BattlerBonusesController::Screen() const {
  return BattlerSceneController != nullptr ? BattlerSceneController->BattlerUI() : nullptr;
}
BattleBonusShortcut* BattlerBonusesController::Shortcut() const {
  auto* screen = Screen();
  return screen != nullptr ? screen->BonusShortcut() : nullptr;
}
BattleBonusMenu* BattlerBonusesController::Menu() const {
  auto* screen = Screen();
  return screen != nullptr ? screen->BonusMenu() : nullptr;
}
BattleBonusGroupMenu* BattlerBonusesController::GroupMenu() const {
  auto* screen = Screen();
  return screen != nullptr ? screen->BonusGroupMenu() : nullptr;
}
BattleBonusScroller* BattlerBonusesController::AttackersScroller() const {
  auto* screen = Screen();
  return screen != nullptr ? screen->BonusScrollerAttackers() : nullptr;
}
BattleBonusScroller* BattlerBonusesController::DefendersScroller() const {
  auto* screen = Screen();
  return screen != nullptr ? screen->BonusScrollerDefenders() : nullptr;
}

void BattlerBonusesController::Please(bool subscribe) {
  // Switch calls this each time it runs; without the check the handlers would be bound again on
  // every call.
  if (_subscribed == subscribe) return;
  _subscribed = subscribe;
  if (auto* shortcut = Shortcut())
    shortcut->ShowBonusMenu.Please(subscribe, this, &BattlerBonusesController::ShowMenu);
  if (auto* groups = GroupMenu())
    groups->OnBack.Please(subscribe, this, &BattlerBonusesController::OnBackGroups);
  for (auto* scroller : {AttackersScroller(), DefendersScroller()}) {
    if (scroller != nullptr)
      scroller->ShowBonusInfo.Please(subscribe, this, &BattlerBonusesController::ShowBonusInfo);
  }
  if (auto* menu = Menu())
    menu->ShowBonusInfo.Please(subscribe, this, &BattlerBonusesController::ShowBonusInfo);
}

void BattlerBonusesController::Switch(model::BattlerBattleType mode) {
  Please(true);
  Mode = mode;
  // Clear hides the shortcut and sets the scrollers up with empty lists, so showing the shortcut
  // and giving the scrollers their mode must come after it.
  Clear();
  if (auto* shortcut = Shortcut()) shortcut->Show();
  for (auto* scroller : {AttackersScroller(), DefendersScroller()}) {
    if (scroller != nullptr) scroller->Setup(mode);
  }
}

void BattlerBonusesController::Clear() {
  Attackers.clear();
  Defenders.clear();
  if (auto* shortcut = Shortcut()) shortcut->Hide();
  if (auto* menu = Menu()) menu->Hide();
  if (auto* groups = GroupMenu()) groups->Hide();
  UpdateScrollers();
}

void BattlerBonusesController::UpdateMenu() {
  // A hidden menu is not refreshed. ShowMenu makes up for it by calling this after Show; in the
  // other order the check here would skip the refill.
  if (auto* menu = Menu(); menu != nullptr && menu->IsShown()) menu->UpdateBonuses(Attackers, Defenders);
}

void BattlerBonusesController::UpdateScrollers() {
  if (auto* scroller = AttackersScroller()) scroller->Setup(Attackers);
  if (auto* scroller = DefendersScroller()) scroller->Setup(Defenders);
}

generic::Steps BattlerBonusesController::BonusAction(battle_engine::BonusResult result) {
  // The lists are changed before the widgets read them, and the widgets are refreshed even if the
  // scene has no bonus action to play.
  if (Config != nullptr)
    battler_utils::UpdateAlliancesData(&result.Datas, Attackers, Defenders, *Config, Localization.Get());
  UpdateMenu();
  UpdateScrollers();
  auto* action = BattlerSceneController != nullptr ? BattlerSceneController->BonusAction() : nullptr;
  if (action == nullptr) co_return;
  // A scene controller that does not offer its cards through this interface gives an empty card
  // list, and the action still processes the result.
  auto* cards = dynamic_cast<ICardActionController*>(BattlerSceneController.Get());
  co_yield action->Process(std::move(result), cards != nullptr ? cards->Cards() : CardList{});
}

void BattlerBonusesController::ShowMenu() {
  if (auto* menu = Menu()) {
    menu->Show();
    UpdateMenu();
  }
}

void BattlerBonusesController::ShowBonusInfo(std::int32_t bonusId) {
  if (auto* menu = Menu()) menu->Hide();
  auto* groups = GroupMenu();
  if (groups == nullptr) return;
  groups->Show();
  if (Config != nullptr && Localization != nullptr)
    battler_utils::UpdateAlliancesMenu(bonusId, *Config, groups, *Localization);
}

void BattlerBonusesController::OnBackGroups() {
  if (auto* groups = GroupMenu()) groups->Hide();
  UpdateScrollers();
  // The menu is refilled from the lists on the way back, so results that came in while it was
  // hidden show up now.
  ShowMenu();
}

}  // namespace orvik::features::battler
