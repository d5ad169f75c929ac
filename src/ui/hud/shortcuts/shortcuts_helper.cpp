/*
 * Works out which shortcut buttons the HUD shows, hands them to the HUD view and carries out the
 * clicks on them. Recalculate builds the whole state map from scratch out of player level, realm
 * features and game state, then trims it to the button limit. Events don't refresh the HUD
 * directly: they go through DelayedUpdate, which starts one routine that waits a frame and then
 * calls UpdateShortcuts. Click takes the same button types and opens the matching panel or popup
 * or raises a UI event.
 */
#include "ui/hud/shortcuts/shortcuts_helper.h"

#include "config/ratings/weekly_ratings_config.h"
#include "engine/split/platform_split.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "model/clans/clan_arena_services.h"
#include "model/clans/science_controller.h"
#include "model/events/currency_events.h"
#include "model/events/heroes_events.h"
#include "model/events/networking_events.h"
#include "model/events/pvp_events.h"
#include "model/events/realm_events.h"
#include "model/events/ui_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/gameplay_params.h"
#include "model/gameplay/scene_controller.h"
#include "model/heroes/hero_services.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/pvp/pvp_profile.h"
#include "model/quests/quests_controller.h"
#include "model/ratings/rating_boss_controller.h"
#include "model/ratings/rating_services.h"
#include "model/realm/realms_controller.h"
#include "model/sieges/siege_services.h"
#include "model/time/date_time_provider.h"
#include "model/world_map/world_map_event_entry.h"
#include "model/world_map/world_map_ui.h"
#include "net/session/online_controller.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/hud_mediator_interfaces.h"
#include "ui/hud/markers/markers_helper.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::ui {

using model::ViewType;
using Type = ShortcutButtonType;
using State = ShortcutButtonState;

namespace {

// Maps a marker to a visible state; it never hides a button, as hiding means leaving the type out
// of the map.
State GlowWhen(bool glow) { return glow ? State::Glow : State::Normal; }

}  // namespace

bool ShortcutsHelper::ArenaChestReady() const {
  // Read once, so all chests are compared with the same moment; a chest whose time is exactly now
  // is ready.
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  for (const model::PendingChest& chest : PendingChestsController->PlacedChests())
    if (chest.Unlocking() && chest.UnlockedAt <= now) return true;
  // The special chest goes by progress, not by time: it must exist and have nothing left to gain.
  auto special = PendingChestsController->SpecialChest();
  return special && special->ProgressLeft == 0;
}

ShortcutStates ShortcutsHelper::Recalculate() const {
  ShortcutStates states;
  const model::GameMode mode = GameplayController->CurrentMode();
  // Without a player id, or outside the Clicker and Custom modes, the empty map means that no
  // shortcut shows.
  if (UserProfile->Id().empty() || (mode != model::GameMode::Clicker && mode != model::GameMode::Custom))
    return states;
  const std::int32_t realm = UserProfile->RealmId();
  const std::int32_t level = ProgressProfile->MaxReachedLevel();
  const bool ratings = RealmsController->RatingsEnabled(realm);
  if (ratings) states[Type::WeeklyRatings] = State::Normal;
  // Level 80 opens these two, each subject to its realm switch; they are added before the count is
  // taken, so they stay outside the cap.
  if (level >= 80) {
    if (RealmsController->LeaguesEnabled(realm)) states[Type::Battler] = State::Normal;
    if (RealmsController->SiegesEnabled(realm)) states[Type::BossSiege] = State::Normal;
  }
  // The buttons so far, and the newbie tasks of a young player, never count towards the cap.
  auto uncapped = static_cast<int>(states.size());
  // From here on buttons count towards the cap. With ratings, leagues and sieges all enabled at
  // level 80, three buttons came before, so a map of 12 is measured as 9.
  states[Type::LevelPacks] = State::Normal;
  states[Type::DailyTasks] = GlowWhen(MarkersHelper->IsActive(MarkerType::DailyTasks));
  states[Type::DailyBonus] = GlowWhen(MarkersHelper->IsActive(MarkerType::DailyRewards));
  if (QuestsController->CanSeeNewbieTasks()) {
    const State newbie = GlowWhen(MarkersHelper->IsActive(MarkerType::NewbieQuests));
    // The newbie tasks change type at level 80: at 79 they have their own button and raise the
    // uncapped count, at 80 they become the inner type, which counts towards the cap.
    if (level < 80) {
      states[Type::NewbieTasks] = newbie;
      ++uncapped;
    } else {
      states[Type::NewbieTasksInner] = newbie;
    }
  }
  // Present only while there is a hint to give, so it has no plain state.
  if (GameplayHelper->ShouldShowAscendHint()) states[Type::Ascend] = State::Glow;
  // Needs ratings that currently count completed levels, a boss search result and a hero able to
  // deal damage; the short-circuit skips the later lookups when an earlier test fails.
  if (ratings && WeeklyRatingsController->CurrentRatingType() == config::RatingStatType::CompletedLevels &&
      RatingBossController->SearchBosses() != nullptr && HeroesHelper->AnyDPSHeroes())
    states[Type::RatingBoss] = State::Normal;
  if (level >= 4000 && RealmsController->LabyrinthEnabled(realm) && LabyrinthRequests->CanShowLabyrinth())
    states[Type::Labyrinth] = State::Normal;
  if (level >= 800 && RealmsController->RoyalHuntEnabled(realm)) {
    states[Type::LairSiege] = State::Normal;
    states[Type::RoyalHunt] = State::Normal;
  }
  if (DailyBossController->CanAttack()) states[Type::DailyBoss] = State::Normal;
  // Arena shortcuts are pointless while the arena itself is open. A ready chest takes precedence
  // over a fight, so Chest and ArenaPVP never appear together.
  if (ScienceController->IsArenaEnabled() && !ScreenManager->ViewActive(ViewType::ClanArenaView)) {
    if (ArenaChestReady()) {
      states[Type::Chest] = State::Glow;
    } else if (InfluenceController->CanFight() && HeroesHelper->AnyDPSHeroes()) {
      states[Type::ArenaPVP] = State::Normal;
    }
  }
  if (PVPProfile->HasPending()) states[Type::RandomPVP] = State::Normal;
  states[Type::Castles] = State::Normal;
  if (level >= 80) {
    states[Type::Chess] = State::Normal;
    if (level >= 200 && RealmsController->MarketEnabled() && !UserProfile->Account().MarketPlaceHidden)
      states[Type::Marketplace] = State::Normal;
  }
  const engine::Platform platform = engine::SplitBase::CurrentPlatform();
  if (level >= 5 && (platform == engine::Platform::Steam || platform == engine::Platform::SelfStandalone)) {
    const model::IWorldMapEventEntry* entry = GameplayParams->WorldMapEntry();
    // Hidden while the player is already in an entry of the Infinity type; having no entry at all
    // allows the button.
    if (!entry || entry->Type() != config::WorldMapEventType::Infinity)
      states[Type::SteamCave] = State::Normal;
  }
  // Drops the least important buttons first and measures again before each one. Two over the limit
  // with RandomPVP and Chest present: RandomPVP goes, erasing the absent ArenaPVP changes nothing,
  // Chest goes and LairSiege stays. Other types are never dropped, so the map can still end above
  // the limit.
  for (Type dropped : {Type::RandomPVP, Type::ArenaPVP, Type::Chest, Type::LairSiege})
    if (static_cast<int>(states.size()) - uncapped > MaxButtons) states.erase(dropped);
  return states;
}

void ShortcutsHelper::OpenPanel(ViewType type) { ScreenManager->OpenPanelByView(type, {}, true, true); }

// Acts on the type alone, without looking at whether the button is currently in the state map.
void ShortcutsHelper::Click(ShortcutButtonType type) {
  using model::UIEvents;
  switch (type) {
    case Type::DailyBoss:
      WorldMapUIMediator->ShowDailyBossPopup();
      break;
    case Type::TutorialPVP:
    case Type::RandomPVP:
      UINotifier->Notify<UIEvents::SwitchToPVPButtonClicked>(model::PVPReason::RandomPVPOnLevel);
      break;
    case Type::WeeklyRatings:
      UINotifier->Notify<UIEvents::ShowWeeklyRatings>();
      break;
    case Type::DailyTasks:
      UINotifier->Notify<UIEvents::ShowDailyQuests>();
      break;
    case Type::DailyBonus:
      UINotifier->Notify<UIEvents::ShowDayRewards>();
      break;
    case Type::Ascend:
      OpenPanel(ViewType::AbilitiesView);
      AbilitiesUIMediator->ShowAscendTheWorldDialogue(true, true);
      break;
    case Type::LevelPacks:
      WorldMapUIMediator->ShowLevelPacksPopup();
      break;
    case Type::ArenaPVP:
    case Type::Chest:
      // Asked again at the click, because the arena may have closed since the buttons were last
      // computed; the click then does nothing.
      if (ScienceController->IsArenaEnabled()) OpenPanel(ViewType::ClanArenaView);
      break;
    case Type::RatingBoss:
      RatingBossUIMediator->ShowEntrance();
      break;
    case Type::Battler:
      OpenPanel(ViewType::Battler);
      break;
    case Type::BossSiege:
      // The same late check as for the arena, here against the realm's siege switch.
      if (RealmsController->SiegesEnabled(UserProfile->RealmId())) OpenPanel(ViewType::BossSiege);
      break;
    case Type::Castles:
      ScreenManager->ShowPopup(ViewType::Castles);
      break;
    case Type::Chess:
      ScreenManager->ShowPopup(ViewType::Chess);
      break;
    case Type::Marketplace:
      ScreenManager->ShowPopup(ViewType::Marketplace);
      break;
    case Type::LairSiege:
      OpenPanel(ViewType::LairSiege);
      break;
    case Type::RoyalHunt:
      UINotifier->Notify<UIEvents::ShowRoyalHuntView>();
      break;
    case Type::Labyrinth:
      UINotifier->Notify<UIEvents::ShowLabyrinthView>();
      break;
    case Type::NewbieTasks:
    case Type::NewbieTasksInner:
      UINotifier->Notify<UIEvents::ShowNewbieQuests>();
      break;
    case Type::SteamCave:
      UINotifier->Notify<UIEvents::SwitchToInfinityCaveButtonClicked>();
      break;
    // Undefined and types without an action, such as Support, are ignored.
    default:
      break;
  }
}

void ShortcutsHelper::UpdateShortcuts() {
  // Offline, the buttons keep their last state.
  if (!OnlineController->Connected()) return;
  auto* hud = ScreenManager->GetViewByType<GameHUDView>(ViewType::GameHUDView);
  // The HUD may be absent or inactive when the delayed step runs; the update is then skipped, not
  // queued.
  if (!hud || !hud->IsActive()) return;
  ShortcutStates states = Recalculate();
  // The ratings button takes its icon from the current period's entry. It is set before the
  // buttons are toggled, and without an entry the old icon stays.
  if (auto found = states.find(Type::WeeklyRatings);
      found != states.end() && found->second != State::Undefined)
    if (auto entry = WeeklyRatingsConfig->GetRatingEntry(RealmsController->RatingsCurrentPeriod().configId))
      hud->SetLeftButtonIcon(Type::WeeklyRatings, entry->ButtonIcon);
  hud->ToggleShortcutButtons(states);
}

// Subscribes or unsubscribes the same list, all of it leading to DelayedUpdate.
void ShortcutsHelper::Please(bool subscribe) {
  using Self = ShortcutsHelper;
  UINotifier->Please<model::UIEvents::MarkersUpdated>(subscribe, this, &Self::DelayedUpdate);
  // DelayedUpdate takes no arguments, so events that carry one are wrapped in a lambda that drops
  // it. Each wrapper is tied to this object as its owner.
  RealmNotifier->Please<model::RealmEvents::RealmActivityLaunched>(
      subscribe,
      generic::Handler<model::ActivityType>::Closure(this, [this](model::ActivityType) { DelayedUpdate(); }));
  RealmNotifier->Please<model::RealmEvents::DayChanged>(subscribe, this, &Self::DelayedUpdate);
  RealmNotifier->Please<model::RealmEvents::RealmDataInitialized>(subscribe, this, &Self::DelayedUpdate);
  PVPNotifier->Please<model::PVPEvents::PVPEncountered>(subscribe, this, &Self::DelayedUpdate);
  NetworkingNotifier->Please<model::NetworkingEvents::PlayerLeftClan>(subscribe, this, &Self::DelayedUpdate);
  NetworkingNotifier->Please<model::NetworkingEvents::PlayerCreatedClan>(
      subscribe, generic::Handler<model::IClan*>::Closure(this, [this](model::IClan*) { DelayedUpdate(); }));
  NetworkingNotifier->Please<model::NetworkingEvents::PlayerJoinedClan>(
      subscribe, generic::Handler<model::IClan*>::Closure(this, [this](model::IClan*) { DelayedUpdate(); }));
  CurrencyNotifier->Please<model::CurrencyEvents::SoulsChanged>(
      subscribe, generic::Handler<bool>::Closure(this, [this](bool) { DelayedUpdate(); }));
  HeroesNotifier->Please<model::HeroesEvents::HeroesAreChanged>(
      subscribe, generic::Handler<std::vector<std::int32_t>>::Closure(
                     this, [this](const std::vector<std::int32_t>&) { DelayedUpdate(); }));
}

void ShortcutsHelper::OnDispose() {
  // Events are cut off first, since one arriving after the stop could start a new routine on a
  // disposed helper.
  Please(false);
  if (RoutineExecutor) generic::RoutineExtensions::Stop(*RoutineExecutor, _updateRoutine);
}

void ShortcutsHelper::DelayedUpdate() {
  // A routine still waiting will cover this event too, so ten events in one frame lead to one
  // recalculation.
  if (_updateRoutine && !_updateRoutine->IsFinished()) return;
  _updateRoutine = RoutineExecutor->StartRoutine(UpdateRoutine());
}

generic::Steps ShortcutsHelper::UpdateRoutine() {
  // The wait lets the other events of the frame arrive first, so the update sees their combined
  // result.
  co_yield generic::NextFrame();
  UpdateShortcuts();
  // Clearing the handle lets the next event start a new routine.
  _updateRoutine.reset();
}

}  // namespace orvik::ui
