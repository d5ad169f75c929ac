/*
 * Listens to hero, screen, arena, clicker, currency, achievement, mail and bank events and turns
 * them into badge changes on the view. UpdateHeroMarkers scans the heroes and stores its answer in
 * two flags, which the heroes-tab and left-panel updates read afterwards, so it has to run before
 * them. Mail and achievement state is asked of the controllers anew on each refresh. Orientation,
 * the current view, the game mode and the tutorial's block flags then decide where a badge may
 * appear. The map badge also remembers the activity level seen at the last visit to the world map,
 * so that it announces a different one.
 */
#include "ui/hud/markers/markers_ui_mediator.h"

#include "config/heroes/heroes_config.h"
#include "engine/orientation/orientation.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/achievements/achievements_controller.h"
#include "model/events/achievement_events.h"
#include "model/events/bank_events.h"
#include "model/events/clicker_events.h"
#include "model/events/currency_events.h"
#include "model/events/heroes_events.h"
#include "model/events/mail_events.h"
#include "model/events/pvp_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/hero_services.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/mail/mail_controller.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/time/date_time_provider.h"
#include "model/world_map/caves_controller.h"
#include "model/world_map/world_map_config.h"
#include "model/world_map/world_map_controller.h"
#include "model/world_map/world_map_event_entry.h"
#include "model/world_map/world_map_state.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/view_mediators.h"

namespace orvik::ui {

using model::ViewType;

namespace {

// The player's own clan hero and the community's reward hero never call for attention here.
constexpr std::int32_t ClanHeroId = 19;
constexpr std::int32_t DiscordHeroId = 35;

// A hero sent to a mine, as opposed to a realm's castles and lairs.
bool IsMine(const model::MissionId& mission) {
  // A zero ConfigId stands for no mission at all, so an idle hero is not taken for one in a mine.
  return mission.ConfigId != 0 && !mission.IsRealmMission() && !mission.IsRealm();
}

}  // namespace

void MarkersUIMediator::Initialize(const std::vector<std::any>& initParams) {
  // Subscribing comes after the view is set up; when that fails, the mediator stays without
  // handlers.
  if (!InitializeView(initParams)) return;
  Please(true);
}

void MarkersUIMediator::Remove() {
  // Handlers are detached before the view goes, so no event starts a badge refresh halfway through
  // the teardown.
  Please(false);
  if (RoutineExecutor) generic::RoutineExtensions::Stop(*RoutineExecutor, _updateRightMarkersRoutine);
  RemoveView();
}

// One list serves both directions: true subscribes and false unsubscribes. A handler added here is
// therefore also detached by Remove; one subscribed elsewhere would need its own removal.
void MarkersUIMediator::Please(bool subscribe) {
  using M = MarkersUIMediator;
  HeroesNotifier->Please<model::HeroesEvents::HeroShardsChanged>(subscribe, this, &M::OnHeroShardsChanged);
  UINotifier->Please<model::UIEvents::ViewFinishedOpening>(subscribe, this, &M::OnViewFinishedOpening);
  UINotifier->Please<model::UIEvents::ViewFinishedClosing>(subscribe, this, &M::OnViewFinishedClosing);
  UINotifier->Please<model::UIEvents::TutorialStageShown>(subscribe, this, &M::OnTutorialStageShown);
  UINotifier->Please<model::UIEvents::LeftPanelPopupToggled>(subscribe, this, &M::OnLeftPanelPopupToggled);
  UINotifier->Please<model::UIEvents::RightPanelPopupToggled>(subscribe, this, &M::OnRightPanelPopupToggled);
  PVPNotifier->Please<model::PVPEvents::PVPFinished>(subscribe, this, &M::OnPVPFinished);
  PVPNotifier->Please<model::PVPEvents::PVPInitialized>(subscribe, this, &M::OnPVPInitialized);
  ClickerNotifier->Please<model::ClickerEvents::NewLevelReached>(subscribe, this, &M::OnNewLevelReached);
  ClickerNotifier->Please<model::ClickerEvents::ClickerLevelInitialized>(subscribe, this,
                                                                         &M::OnClickerLevelInitialized);
  ClickerNotifier->Please<model::ClickerEvents::NewMapEventShown>(subscribe, this, &M::OnNewMapEventShown);
  CurrencyNotifier->Please<model::CurrencyEvents::GoldChanged>(subscribe, this, &M::OnGoldChanged);
  AchievementNotifier->Please<model::AchievementEvents::AchievementsUpdated>(subscribe, this,
                                                                             &M::OnAchievementsUpdated);
  // Unread mail feeds just the mail tab and the right panel, so both mail events go straight to
  // the refresh of those two and skip the hero scan.
  MailNotifier->Please<model::MailEvents::UnreadCountChanged>(subscribe, this, &M::UpdateRightMarkers);
  MailNotifier->Please<model::MailEvents::MailListUpdated>(subscribe, this, &M::UpdateRightMarkers);
  BankNotifier->Please<model::BankEvents::ItemPurchased>(subscribe, this, &M::OnItemPurchased);
}

// The left group goes first because it renews the hero flags; the mail, right-panel and map
// updates don't read them.
void MarkersUIMediator::SetAllMarkers() {
  UpdateLeftMarkers();
  UpdateMailMarker();
  UpdateRightPanelMarker();
  UpdateMapMarker();
}

void MarkersUIMediator::UpdateLeftMarkers() {
  // Must stay first: UpdateHeroTabMarker and UpdateLeftPanelMarker read the flags it sets and
  // would otherwise show the previous state.
  UpdateHeroMarkers();
  UpdateAchievementsMarker();
  UpdateHeroTabMarker();
  UpdateLeftPanelMarker();
}

void MarkersUIMediator::UpdateRightMarkers() {
  UpdateMailMarker();
  UpdateRightPanelMarker();
}

bool MarkersUIMediator::ViewIsCurrent(ViewType type) const { return ScreenManager->CurrentView() == type; }

// In landscape the current view doesn't matter, while portrait needs the game HUD or the abilities
// view in front. Both layouts need the Clicker or Custom mode.
bool MarkersUIMediator::TopButtonsShown() const {
  const model::GameMode mode = GameplayController->CurrentMode();
  return (engine::OR::Landscape() || ViewIsCurrent(ViewType::GameHUDView) ||
          ViewIsCurrent(ViewType::AbilitiesView)) &&
         (mode == model::GameMode::Clicker || mode == model::GameMode::Custom);
}

// Stricter than TopButtonsShown: the abilities view doesn't count in portrait, and Custom mode is
// excluded in both layouts.
bool MarkersUIMediator::BottomButtonsShown() const {
  return (ViewIsCurrent(ViewType::GameHUDView) || engine::OR::Landscape()) &&
         GameplayController->CurrentMode() == model::GameMode::Clicker;
}

// Answers two yes-or-no questions over all heroes: can some active hero get a new ability, and is
// some other hero ready to be taken. One hero is enough for each, so the scan skips a question
// already answered and stops when both are.
void MarkersUIMediator::UpdateHeroMarkers() {
  _shouldEnableHeroAbilityMarker = false;
  _shouldEnableHeroBuyMarker = false;
  // Read once, so that every hero in the pass is measured against the same amount.
  const generic::Quad gold = model::loot_helper::Count(*LootHelper, config::LootType::Gold);
  for (const auto& hero : HeroesConfig->GetAllHeroes()) {
    if (_shouldEnableHeroAbilityMarker && _shouldEnableHeroBuyMarker) break;
    if (hero == nullptr || !hero->IsEnabled || hero->Type == config::HeroType::NPC ||
        hero->ID == ClanHeroId || hero->ID == DiscordHeroId)
      continue;
    const std::int32_t id = hero->ID;
    // Splits the heroes between the two flags: those passing this test can only raise the ability
    // flag, the rest only the buy flag.
    if (HeroesProfile->IsActiveAndNotShared(id)) {
      if (_shouldEnableHeroAbilityMarker) continue;
      // CostForNextAbility reports the ability's level through this variable; a value still below
      // zero means there is no next ability to offer.
      std::int32_t target = -1;
      const generic::Quad cost =
          HeroLevelController->CostForNextAbility(id, HeroesProfile->HeroLevel(id), target);
      if (target < 0 || cost < generic::Quad(0) || gold < cost) continue;
      // An affordable ability above the hero's rarity cap can't be reached yet. With a cap of 200,
      // a target of 200 passes and one of 225 does not.
      if (HeroesHelper->GetRarityLevelCap(id) >= target)
        _shouldEnableHeroAbilityMarker = CanBuyNewAbilitiesForHero(id, cost, gold);
    } else if (!_shouldEnableHeroBuyMarker) {
      if (HeroesProfile->IsHeroPresent(id)) {
        // The hero is owned but not active, so it may be away on a mission. Only a mine can make
        // it ready here; other missions leave the flag down.
        const model::MissionId mission = HeroesProfile->HeroMissionID(id);
        if (IsMine(mission)) {
          const auto until = HeroesProfile->GetMissionTime(mission);
          // A mine without a recorded end time counts as finished, and so does one ending exactly
          // now. The online clock is used for the comparison.
          _shouldEnableHeroBuyMarker = !until || *until <= DateTimeProvider->OnlineSyncTime();
        }
      } else {
        const generic::Quad shards = LootHelper->Count(config::LootType::HeroShard, hero->ShardLootID,
                                                       model::LootStorageType::Default);
        // A hero not yet owned is ready once the shards reach the full count: with 60 needed, 60
        // raise the flag and 59 don't. The test for at least 1 keeps out heroes with a count of
        // zero, which any stock would satisfy.
        _shouldEnableHeroBuyMarker =
            hero->TotalShardsCount >= 1 && !(shards < generic::Quad(hero->TotalShardsCount));
      }
    }
  }
}

// Beyond affordability, this asks whether the cost lies above the gold already recorded as watched
// for the hero. With a cost of 500 and 600 gold, a watched amount of 300 gives true; a watched
// amount of 500 gives false, so the badge stays down for an ability already within reach back
// then.
bool MarkersUIMediator::CanBuyNewAbilitiesForHero(std::int32_t heroId, generic::Quad cost,
                                                  generic::Quad gold) {
  auto& watched = HeroesUIMediator->HeroAbilityWatchedGold();
  // Adds a zero entry for a hero not yet in the map and keeps an existing one. The map belongs to
  // HeroesUIMediator, so this check can write to shared state.
  auto [entry, added] = watched.try_emplace(heroId, generic::Quad(0));
  return !(gold < cost) && entry->second < cost;
}

void MarkersUIMediator::UpdateHeroTabMarker() {
  MarkersUIView* view = View.Get();
  if (view == nullptr) return;
  const model::LeftPanelState panel = ScreenManager->GetLeftPanelState();
  bool considered = panel != model::LeftPanelState::Disabled;
  // In the wide layout the badge sits on the heroes tab, so it goes with the panel frame that carries
  // the tab: a screen that hides the frame would otherwise leave it floating over nothing.
  if (considered)
    considered =
        engine::OR::Landscape()
            ? ScreenManager->ViewActive(ViewType::LeftView) &&
                  (!ScreenManager->ViewActive(ViewType::HeroesView) || panel == model::LeftPanelState::Hidden)
            : ViewIsCurrent(ViewType::PVPView) || ViewIsCurrent(ViewType::ArtifactsView) ||
                  ViewIsCurrent(ViewType::AchievementsView);
  // The ability flag wins when both are up, so yellow hides purple.
  if (considered && _shouldEnableHeroAbilityMarker) {
    view->SetHeroToggleMarkerEnabled(true);
    view->SetHeroToggleMarkerSpriteName(YellowMarkerName);
  } else if (considered && _shouldEnableHeroBuyMarker) {
    view->SetHeroToggleMarkerEnabled(true);
    view->SetHeroToggleMarkerSpriteName(PurpleMarkerName);
  } else {
    view->SetHeroToggleMarkerEnabled(false);
  }
}

void MarkersUIMediator::UpdateAchievementsMarker() {
  MarkersUIView* view = View.Get();
  if (view == nullptr) return;
  // Landscape shows the badge on other views than the achievements one while the left panel is
  // enabled. The heroes, arena and artifacts views allow it in either layout, whatever the panel's
  // state.
  const bool considered = (engine::OR::Landscape() && !ViewIsCurrent(ViewType::AchievementsView) &&
                           ScreenManager->GetLeftPanelState() != model::LeftPanelState::Disabled) ||
                          ViewIsCurrent(ViewType::HeroesView) || ViewIsCurrent(ViewType::PVPView) ||
                          ViewIsCurrent(ViewType::ArtifactsView);
  view->SetAchievementsToggleMarkerEnabled(considered && AchievementsController->AnyRecentAchievements());
}

void MarkersUIMediator::UpdateLeftPanelMarker() {
  MarkersUIView* view = View.Get();
  if (view == nullptr) return;
  const char* sprite = nullptr;
  // The panel button stands for everything behind it, so the first reason found picks the colour:
  // ability, then hero to take, then recent achievements.
  if (TopButtonsShown() && !_leftButtonBlocked) {
    if (_shouldEnableHeroAbilityMarker)
      sprite = YellowMarkerName;
    else if (_shouldEnableHeroBuyMarker)
      sprite = PurpleMarkerName;
    else if (AchievementsController->AnyRecentAchievements())
      sprite = YellowMarkerName;
  }
  view->SetLeftPanelMarkerEnabled(sprite != nullptr);
  // A hidden badge keeps its old sprite; the name is set again whenever it shows.
  if (sprite != nullptr) view->SetLeftPanelMarkerSpriteName(sprite);
}

void MarkersUIMediator::UpdateMailMarker() {
  MarkersUIView* view = View.Get();
  if (view == nullptr) return;
  // Landscape leaves the badge out while mail or a letter is open, since the player is already
  // there. The bank, settings and statistics views allow it in both layouts.
  const bool considered = (engine::OR::Landscape() && !ViewIsCurrent(ViewType::MailView) &&
                           !ViewIsCurrent(ViewType::LetterViewPortrait) &&
                           ScreenManager->GetLeftPanelState() != model::LeftPanelState::Disabled) ||
                          ViewIsCurrent(ViewType::BankView) || ViewIsCurrent(ViewType::SettingsView) ||
                          ViewIsCurrent(ViewType::StatisticsView);
  view->SetMailMarkerEnabled(considered && MailController->HasUnreadMail());
}

void MarkersUIMediator::UpdateRightPanelMarker() {
  MarkersUIView* view = View.Get();
  if (view == nullptr) return;
  // Portrait only. Landscape leaves this badge off and relies on the one on the mail tab.
  const bool considered = engine::OR::Portrait() && TopButtonsShown() && !_rightButtonBlocked;
  view->SetRightPanelMarkerEnabled(considered && MailController->HasUnreadMail());
}

void MarkersUIMediator::UpdateMapMarker() {
  MarkersUIView* view = View.Get();
  if (view == nullptr) return;
  // A tutorial block on either side hides the map badge, whereas each panel badge heeds only its
  // own side. The remembered level is left alone, so a seen activity isn't announced again when
  // the buttons return.
  if (!BottomButtonsShown() || _leftButtonBlocked || _rightButtonBlocked) {
    view->SetMapMarkerEnabled(false);
    return;
  }
  const std::int32_t example = MapMarkerExampleLevel();
  // The same level as at the last map visit is no news, so the badge keeps its present state.
  if (example == _mapLastExample) return;
  // Levels start to count at 1 here: both -1 for no activity and a level of 0 hide the badge.
  view->SetMapMarkerEnabled(example > 0);
}

// Takes the highest level among the two currency caves and the map's event records. With a maximum
// level of 100, a gold cave at 40 and an open event at 60, the result is 60; once that event is
// finished it falls to 40. A level equal to the player's maximum is left out.
std::int32_t MarkersUIMediator::MapMarkerExampleLevel() const {
  std::int32_t result = -1;
  const std::int32_t maxLevel = ProgressProfile->CurrentMaxLevel();
  for (config::WorldMapEventType type :
       {config::WorldMapEventType::Gold, config::WorldMapEventType::Bottles}) {
    const model::CurrencyCaveState cave = (*CavesController)[type];
    if (cave.IsVisible && !cave.IsCompleted && cave.Level < maxLevel)
      result = std::max(result, std::max(cave.Level, -1));
  }
  for (const auto& [id, record] : WorldMapState->Records()) {
    if (!record.IsVisible || !record.IsUnlocked || record.Block <= 0) continue;
    // A record may have no entry in the configuration, or one of another type; both are passed
    // over.
    const model::IWorldMapEventEntry* entry = WorldMapConfig->GetEventEntry(id);
    if (entry == nullptr || entry->Type() != config::WorldMapEventType::WithEvents) continue;
    if (CavesController->IsEventFinished(id, 0)) continue;
    if (entry->Level() < maxLevel && entry->Level() > result) result = entry->Level();
  }
  return result;
}

generic::Steps MarkersUIMediator::RefreshRightMarkers() {
  co_yield generic::NextFrame();
  UpdateRightMarkers();
  _updateRightMarkersRoutine.reset();
}

void MarkersUIMediator::OnHeroShardsChanged(std::int32_t) {
  UpdateHeroMarkers();
  UpdateHeroTabMarker();
  UpdateLeftPanelMarker();
}

void MarkersUIMediator::OnViewFinishedOpening(BaseView* view) {
  SetAllMarkers();
  // Runs after SetAllMarkers, which may just have lit the badge. Opening the world map counts as
  // seeing the current activity, so its level is stored and the badge goes off until the level
  // differs.
  if (view != nullptr && view->GetViewType() == ViewType::WorldMapUIView && View.Get() != nullptr) {
    _mapLastExample = MapMarkerExampleLevel();
    View->SetMapMarkerEnabled(false);
  }
}

void MarkersUIMediator::OnViewFinishedClosing(BaseView*) { SetAllMarkers(); }

void MarkersUIMediator::OnTutorialStageShown(bool leftBlocked, bool rightBlocked) {
  // Both flags are stored before the refresh, which reads them for the panel and map badges.
  _leftButtonBlocked = leftBlocked;
  _rightButtonBlocked = rightBlocked;
  SetAllMarkers();
}

void MarkersUIMediator::OnLeftPanelPopupToggled(bool visible) {
  // Landscape ignores the toggle, so the badges keep their colour there.
  if (engine::OR::Portrait() && View.Get() != nullptr) View->SetLeftMarkersFade(visible);
}

void MarkersUIMediator::OnRightPanelPopupToggled(bool visible) {
  if (engine::OR::Portrait() && View.Get() != nullptr) View->SetRightMarkersFade(visible);
}

void MarkersUIMediator::OnPVPFinished(std::shared_ptr<model::IPVPInfo>) { UpdateLeftMarkers(); }
void MarkersUIMediator::OnPVPInitialized(std::shared_ptr<const model::PVPInitializedEventArgs>) {
  SetAllMarkers();
}
void MarkersUIMediator::OnNewLevelReached(std::int32_t) { SetAllMarkers(); }
void MarkersUIMediator::OnClickerLevelInitialized(
    std::shared_ptr<const model::ClickerLevelInitializedEventArgs>) {
  SetAllMarkers();
}
void MarkersUIMediator::OnNewMapEventShown(std::int32_t) { SetAllMarkers(); }
// Gold decides whether an ability is affordable, so the scan is repeated before the two badges
// that read its flags. Mail, achievements and the map don't depend on gold and are left out.
void MarkersUIMediator::OnGoldChanged() {
  UpdateHeroMarkers();
  UpdateHeroTabMarker();
  UpdateLeftPanelMarker();
}
void MarkersUIMediator::OnAchievementsUpdated() { UpdateAchievementsMarker(); }
// A purchase can touch several badges at once, for instance through gold or shards, so everything
// is recomputed.
void MarkersUIMediator::OnItemPurchased(std::shared_ptr<const config::IBankItemInfo>) { SetAllMarkers(); }

void InstallMarkers(framework::Container& container, ViewMediatorMap& mediators) {
  // The interface is the key in both calls, so the screen code reaches the mediator without
  // knowing its concrete class.
  container.RegisterSingleton<IMarkersUIMediator, MarkersUIMediator>();
  mediators.Add<IMarkersUIMediator>(ViewType::MarkersView);
}

}  // namespace orvik::ui
