/*
 * Feeds the info panel's view from game events. Initialize sets up the view, subscribes and fills
 * the panel once; later events reread the counts through LootHelper, reapply the field layout
 * through SwitchViewState or pass damage and bonus changes on. The handlers share three remembered
 * values: the obstacle's element, for which damage is read, the last gold amount, which decides on
 * the flash, and the type of the open screen. Remove ends the subscriptions before it lets the
 * view go.
 */
#include "ui/hud/info_panel_mediator.h"
#include "ui/hud/damage_fields.h"

#include "engine/orientation/orientation.h"
#include "framework/events/notifier.h"
#include "gui/widgets/display_formats.h"
#include "model/events/clicker_event_args.h"
#include "model/events/clicker_events.h"
#include "model/events/currency_events.h"
#include "model/events/gameplay_events.h"
#include "model/events/loot_events.h"
#include "model/events/offers_events.h"
#include "model/events/settings_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/loot/loot_helper.h"
#include "model/obstacles/obstacle.h"
#include "model/stats/clicker_stats.h"
#include "platform/scene/node.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::ui {

using config::LootType;
using model::GameMode;
using model::ViewType;

void InfoPanelMediator::Initialize(const std::vector<std::any>& initParams) {
  // When the view cannot be set up, nothing is subscribed and no value is read.
  if (!InitializeView(initParams)) return;
  Please(true);
  SwitchViewState(GameplayController->CurrentMode(), ViewType::GameHUDView);
  UpdateAllValues();
}

void InfoPanelMediator::Remove() {
  // Unsubscribing comes first because Please reaches StatisticsClicked through View and skips it
  // when there is no view.
  Please(false);
  RemoveView();
}

// The point is the position of the panel's own node, or the origin without a view.
glm::vec3 InfoPanelMediator::GetCoinsPoint() const {
  auto* view = View.Get();
  return view ? view->OwnerNode().Position() : glm::vec3(0);
}

// One list serves both directions, so an event added here is also released by Remove.
void InfoPanelMediator::Please(bool subscribe) {
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                           &InfoPanelMediator::OnGameStopped);
  ClickerNotifier->Please<model::ClickerEvents::ClickerLevelInitialized>(
      subscribe, this, &InfoPanelMediator::OnClickerLevelInitialized);
  CurrencyNotifier->Please<model::CurrencyEvents::GoldChanged>(subscribe, this,
                                                               &InfoPanelMediator::UpdateGold);
  CurrencyNotifier->Please<model::CurrencyEvents::MagicBottlesChanged>(subscribe, this,
                                                                       &InfoPanelMediator::OnCurrencyChanged);
  CurrencyNotifier->Please<model::CurrencyEvents::GreenShardsChanged>(subscribe, this,
                                                                      &InfoPanelMediator::OnCurrencyChanged);
  CurrencyNotifier->Please<model::CurrencyEvents::HeartsChanged>(subscribe, this,
                                                                 &InfoPanelMediator::OnCurrencyChanged);
  CurrencyNotifier->Please<model::CurrencyEvents::SoulsChanged>(subscribe, this,
                                                                &InfoPanelMediator::OnSoulsChanged);
  CurrencyNotifier->Please<model::CurrencyEvents::GildPointsChanged>(subscribe, this,
                                                                     &InfoPanelMediator::OnCurrencyChanged);
  GameplayNotifier->Please<model::GameplayEvents::StatChanged>(subscribe, this,
                                                               &InfoPanelMediator::OnStatChanged);
  GameplayNotifier->Please<model::GameplayEvents::ObstacleChanged>(subscribe, this,
                                                                   &InfoPanelMediator::OnObstacleChanged);
  UINotifier->Please<model::UIEvents::ViewStartedOpening>(subscribe, this,
                                                          &InfoPanelMediator::OnViewStartedOpening);
  SettingsNotifier->Please<model::SettingsEvents::NumbersFormatChanged>(
      subscribe, this, &InfoPanelMediator::OnNumbersFormatChanged);
  OffersNotifier->Please<model::OffersEvents::DPSBonusChangedState>(
      subscribe, this, &InfoPanelMediator::OnDPSBonusChangedState);
  OffersNotifier->Please<model::OffersEvents::GoldBonusChangedState>(
      subscribe, this, &InfoPanelMediator::OnGoldBonusChangedState);
  LootNotifier->Please<model::LootEvents::PendingLootChanged>(subscribe, this,
                                                              &InfoPanelMediator::OnCurrencyChanged);
  if (auto* view = View.Get())
    view->StatisticsClicked.Please(subscribe, this, &InfoPanelMediator::OnStatisticsClicked);
}

void InfoPanelMediator::OnStatisticsClicked() {
  if (ScreenManager) ScreenManager->OpenPanelByView(ViewType::StatisticsView);
}

void InfoPanelMediator::SwitchViewState(GameMode mode, ViewType type) {
  InfoPanelView* view = View.Get();
  if (!view) return;
  _currentView = type;
  // The panel is hidden only on the world map in portrait. This line also brings it back after
  // OnGameStopped has hidden it.
  view->SetVisibility(engine::OR::Landscape() || type != ViewType::WorldMapUIView);
  // The bonuses are read from the stats on each switch, not remembered from the offer events, so a
  // mark that could not show earlier is put right here.
  bool dpsBonus = ClickerStats->GetModifierValue(DpsBonusModifier) > generic::Quad::Zero;
  bool goldBonus = ClickerStats->GetModifierValue(GoldBonusModifier) > generic::Quad::Zero;
  // Modes other than these three show PvP damage instead of click damage on the HUD and in the
  // default case. The bank shows neither, and the two PvP screens ignore the mode.
  bool pvpLike = mode != GameMode::Clicker && mode != GameMode::DailyBoss && mode != GameMode::Custom;
  switch (type) {
    case ViewType::GameHUDView:
      // The empty icon name keeps the sprite the mark already has.
      view->EnableDPSField(dpsBonus, {});
      pvpLike ? view->EnablePVPDamageField() : view->EnableClickDamageField();
      break;
    case ViewType::BankView:
      view->EnableBankFields();
      // EnableBankFields hides the DPS field but does not touch its mark, so the mark is turned
      // off here.
      view->SetDPSBonusState(false, {});
      break;
    case ViewType::PVPView:
    case ViewType::PVPItemExpandedView:
      view->EnableDPSField(dpsBonus, {});
      view->EnablePVPDamageField();
      break;
    default:
      pvpLike ? view->EnablePVPDamageField() : view->EnableClickDamageField();
      view->EnableDPSField(dpsBonus, {});
      break;
  }
  view->SetGoldBonusState(goldBonus, {});
}

std::string InfoPanelMediator::Count(LootType type) const {
  return gui::count_extensions::LootCountString(model::loot_helper::Count(*LootHelper, type), type);
}

void InfoPanelMediator::UpdateGold() {
  InfoPanelView* view = View.Get();
  if (!view) return;
  generic::Quad gold = model::loot_helper::Count(*LootHelper, LootType::Gold);
  view->SetGold(gui::count_extensions::LootCountString(gold, LootType::Gold));
  // Only a rise flashes: 100 to 150 does, 150 to 120 does not, and 120 to 130 does again, because
  // _gold is stored after each comparison, falls included.
  if (gold > _gold) view->ShowGoldFlash();
  _gold = gold;
}

// All counts are reread whichever currency changed. The gold does not flash on such a call unless
// it has risen too.
void InfoPanelMediator::UpdateAllValues() {
  InfoPanelView* view = View.Get();
  if (!view) return;
  UpdateGold();
  view->SetBottles(Count(LootType::Bottle));
  view->SetShards(Count(LootType::GreenShard));
  view->SetHeroHearts(Count(LootType::Heart));
  view->SetGildPoints(Count(LootType::GildPoint));
  view->SetHeroSouls(Count(LootType::Soul));
  view->SetInactiveHeroSouls(Count(LootType::InactiveSoul));
}

void InfoPanelMediator::OnGameStopped(model::StopArgs /*args*/) {
  if (auto* view = View.Get()) view->SetVisibility(false);
}

void InfoPanelMediator::OnClickerLevelInitialized(
    std::shared_ptr<const model::ClickerLevelInitializedEventArgs>) {
  // The mode is given as Clicker without asking GameplayController, while _currentView keeps the
  // layout of the screen that is open.
  SwitchViewState(GameMode::Clicker, _currentView);
  UpdateAllValues();
}

void InfoPanelMediator::OnCurrencyChanged() { UpdateAllValues(); }
void InfoPanelMediator::OnSoulsChanged(bool /*value*/) { UpdateAllValues(); }

void InfoPanelMediator::OnStatChanged(model::StatChangedEventArgs args) {
  // The element is that of the last obstacle reported, or Unknown until the first ObstacleChanged.
  if (InfoPanelView* view = View.Get()) ShowDamageStat(*view, args, _currentElement);
}

void InfoPanelMediator::OnObstacleChanged(model::IObstacle* obstacle) {
  InfoPanelView* view = View.Get();
  if (!view) return;
  // No obstacle counts as Neutral. The element is stored before the reads below, which fetch the
  // icons and both damage values for it.
  _currentElement = obstacle ? obstacle->WeakElement() : config::Element::Neutral;
  view->SwitchIcons(_currentElement);
  view->SetClickDamage(ClickerStats->Stats().GetStatValue(config::StatType::ClickDamage, _currentElement));
  view->SetDPS(ClickerStats->Stats().GetStatValue(config::StatType::DPS, _currentElement));
}

void InfoPanelMediator::OnViewStartedOpening(BaseView* opening) {
  if (opening) SwitchViewState(GameplayController->CurrentMode(), opening->GetViewType());
}

void InfoPanelMediator::OnNumbersFormatChanged(bool /*value*/) {
  InfoPanelView* view = View.Get();
  if (!view) return;
  // Currency texts are formatted anew from the counts, whereas the three damage texts are rebuilt
  // from the numbers the view has cached.
  UpdateAllValues();
  view->UpdateDPS();
  view->UpdateClickDamage();
  view->UpdatePVPDamage();
}

void InfoPanelMediator::OnDPSBonusChangedState(bool state, std::int32_t /*id*/) {
  // The view shows this mark only along with the DPS field, so a bonus that starts while the bank
  // is open appears at a later switch to a screen with that field.
  if (auto* view = View.Get()) view->SetDPSBonusState(state, {});
}

// The end of a gold bonus takes the gold mark away, and leaves a running damage bonus's mark shown.
void InfoPanelMediator::OnGoldBonusChangedState(bool state, std::int32_t /*id*/) {
  if (auto* view = View.Get()) view->SetGoldBonusState(state, {});
}

}  // namespace orvik::ui
