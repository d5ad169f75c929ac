/*
 * Drives the heroes list screen: it fills the view, answers its requests for hero records, and
 * turns taps into heroes events, popups or panels. Most notifier events do not touch the list at
 * once but raise `_needUpdateList`, which the update routine picks up on a later frame to rebuild
 * through `BuildLists`. The same flag makes buy, revive, activate, star and void shard taps do
 * nothing while a rebuild is due, so a tap cannot act on an outdated record. The filter is kept in
 * the preferences and the multiplier in the game settings, while page, scroll positions and
 * expanded hero live in the mediator.
 */
#include "features/heroes/heroes_ui_mediator.h"

#include "config/bank/bank_entries.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/levels/level_entries.h"
#include "config/levels/levels_config.h"
#include "core/heroes/heroes_info_helper.h"
#include "core/heroes/heroes_revive_controller.h"
#include "engine/preferences/cached_preferences.h"
#include "features/heroes/hero_texts.h"
#include "features/heroes/heroes_ui_view.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "gui/widgets/display_formats.h"
#include "localization/localization.h"
#include "model/bank/bank_helper.h"
#include "model/events/ui_events.h"
#include "model/formulas/hero_prices.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/heroes/hero_info.h"
#include "model/heroes/hero_recycle.h"
#include "model/heroes/hero_services.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_helper.h"
#include "model/loot/loot_ui_data.h"
#include "model/loot/magic_bottles_helper.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/settings/game_settings.h"
#include "model/time/date_time_provider.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::heroes {

using model::HeroUpgradeStep;

namespace {

// Checks a stored integer against the enum's own values, so that a number matching no step is
// never cast. `Undefined` is an enum value too, yet it is rejected, since a caller needs a step it
// can use.
bool IsDefinedStep(std::int32_t value) {
  for (HeroUpgradeStep step : generic::EnumValues<HeroUpgradeStep>()) {
    if (static_cast<std::int32_t>(step) == value) return step != HeroUpgradeStep::Undefined;
  }
  return false;
}

}  // namespace

// Brings the view up in a fixed order: data functions, subscriptions, button states, then the
// list, and last the routine that keeps the list current. If the view cannot be set up, nothing is
// subscribed and no routine starts.
void HeroesUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  View->SetScrollEnabled(_scrollEnabled);
  // Both data functions have to be in place before `UpdateHeroes` below, because the view is
  // handed bare hero ids and gets the records through these.
  View->ItemDataFunc = [this](std::int32_t id) { return GetItemData(id); };
  View->GridItemDataFunc = [this](std::int32_t id) { return GetGridItemData(id); };
  SetAbilitiesWatched(CurrentGold());
  Please(true);
  View->SetPageButtonState(_currentPage);
  View->SetMultiplierButtonState(model::hero_upgrade_step::MakeString(MultButtonState()));
  UpdateCounts();
  // Looks redundant but is not: writing the filter back also sends its label to the view, and a
  // stored 0 or 1 is normalised to `All` on the way.
  SetCurrentFilter(CurrentFilter());
  // The altars and callbacks are handed over once per mediator; the flag stays set through
  // `Remove`. The lambdas capture `this`, so the view may not call them after the mediator is
  // gone.
  if (!_viewConfigsInited) {
    std::vector<LevelAltarEntry> altars;
    for (const auto& [id, altar] : LevelsConfig->GetAllLevelAltars()) {
      // Config entries can be null, and those are left out of the altar list.
      if (altar) altars.push_back({altar->Level, altar->RecycleLevel, altar->Index});
    }
    View->SetCallbacks(
        std::move(altars), [this](std::int32_t id) { OnExpandHeroButtonClick(id); },
        [this] { return GetDiscordHeroState(); }, [this] { return IsClanHeroUnlocked(); });
    _viewConfigsInited = true;
  }
  UpdateHeroes();
  // `OnMaxLevelReached` reports later changes alone, so the level already reached is pushed here.
  View->OnNewMaxLvlReached(ProgressProfile->MaxReachedLevel());
  Toggle(true);
}

// Handlers are dropped first because `PleaseView` needs the view to detach from it; after
// `RemoveView` there would be nothing to reach them through. The mediator itself stays usable,
// with its page, positions and expanded hero intact.
void HeroesUIMediator::Remove() {
  Please(false);
  RemoveView();
  Toggle(false);
}

void HeroesUIMediator::OnLanguageUpdated(std::string language) {
  MediatorCore::OnLanguageUpdated(std::move(language));
  // The list is not rebuilt on the spot; the update routine does it when the view is active.
  _needUpdateList = true;
}

// One function both attaches and detaches, so the two sets of handlers cannot drift apart: an
// event added here is also removed by `Remove`. Handlers differ in cost: counters and void shard
// heroes are updated immediately, while anything that may change the list's content just raises
// the flag.
void HeroesUIMediator::Please(bool subscribe) {
  using namespace model;
  CurrencyNotifier->Please<CurrencyEvents::GoldChanged>(subscribe, this, &HeroesUIMediator::OnGoldChanged);
  CurrencyNotifier->Please<CurrencyEvents::SoulsChanged>(subscribe, this, &HeroesUIMediator::OnSoulsChanged);
  CurrencyNotifier->Please<CurrencyEvents::HeartsChanged>(subscribe, this, &HeroesUIMediator::UpdateCounts);
  CurrencyNotifier->Please<CurrencyEvents::GreenShardsChanged>(subscribe, this,
                                                               &HeroesUIMediator::UpdateCounts);
  CurrencyNotifier->Please<CurrencyEvents::VoidShardsChanged>(subscribe, this,
                                                              &HeroesUIMediator::OnVoidShardsCountChanged);
  HeroesNotifier->Please<HeroesEvents::HeroesAreChanged>(subscribe, this, &HeroesUIMediator::OnHeroesChanged);
  HeroesNotifier->Please<HeroesEvents::HeroShardsChanged>(subscribe, this, &HeroesUIMediator::OnHeroChanged);
  HeroesNotifier->Please<HeroesEvents::HeroStatsIncreased>(subscribe, this,
                                                           &HeroesUIMediator::SetListRefreshNeeded);
  HeroesNotifier->Please<HeroesEvents::HeroActivated>(subscribe, this, &HeroesUIMediator::OnHeroChanged);
  NetworkingNotifier->Please<NetworkingEvents::Authenticated>(subscribe, this,
                                                              &HeroesUIMediator::SetListRefreshNeeded);
  NetworkingNotifier->Please<NetworkingEvents::ProfileUpdated>(subscribe, this,
                                                               &HeroesUIMediator::SetListRefreshNeeded);
  LootNotifier->Please<LootEvents::PendingLootChanged>(subscribe, this,
                                                       &HeroesUIMediator::SetListRefreshNeeded);
  ClickerNotifier->Please<ClickerEvents::NewMaxLevelReached>(subscribe, this,
                                                             &HeroesUIMediator::OnMaxLevelReached);
  PleaseView(subscribe);
}

// Detaches each handler before attaching it, so that calling this twice with true does not leave a
// tap handled twice. A new view event needs a line in both halves. Without a view there is nothing
// to do.
void HeroesUIMediator::PleaseView(bool subscribe) {
  HeroesUIView* view = View.Get();
  if (!view) return;
  view->PageButtonClicked.Please(false, this, &HeroesUIMediator::OnPageButtonClick);
  view->MultiplierButtonClicked.Please(false, this, &HeroesUIMediator::OnMultiplierButtonClick);
  view->FilterButtonClicked.Please(false, this, &HeroesUIMediator::OnFilterButtonClick);
  view->CraftButtonClicked.Please(false, this, &HeroesUIMediator::OnCraftButtonClick);
  view->AltarButtonClicked.Please(false, this, &HeroesUIMediator::OnAltarClick);
  view->InfGemButtonClicked.Please(false, this, &HeroesUIMediator::OnInfGemButtonClicked);
  view->LootButtonClicked.Please(false, this, &HeroesUIMediator::OnLootButtonClick);
  view->GildsButtonClicked.Please(false, this, &HeroesUIMediator::OnGildsButtonClick);
  view->HintClicked.Please(false, this, &HeroesUIMediator::OnHintButtonClick);
  view->ShowDiscordHeroPopup.Please(false, this, &HeroesUIMediator::OnShowDiscordHeroPopup);
  view->ShowClanHeroPopup.Please(false, this, &HeroesUIMediator::OnShowClanHeroPopup);
  if (!subscribe) return;
  view->PageButtonClicked.Please(true, this, &HeroesUIMediator::OnPageButtonClick);
  view->MultiplierButtonClicked.Please(true, this, &HeroesUIMediator::OnMultiplierButtonClick);
  view->FilterButtonClicked.Please(true, this, &HeroesUIMediator::OnFilterButtonClick);
  view->CraftButtonClicked.Please(true, this, &HeroesUIMediator::OnCraftButtonClick);
  view->AltarButtonClicked.Please(true, this, &HeroesUIMediator::OnAltarClick);
  view->InfGemButtonClicked.Please(true, this, &HeroesUIMediator::OnInfGemButtonClicked);
  view->LootButtonClicked.Please(true, this, &HeroesUIMediator::OnLootButtonClick);
  view->GildsButtonClicked.Please(true, this, &HeroesUIMediator::OnGildsButtonClick);
  view->HintClicked.Please(true, this, &HeroesUIMediator::OnHintButtonClick);
  view->ShowDiscordHeroPopup.Please(true, this, &HeroesUIMediator::OnShowDiscordHeroPopup);
  view->ShowClanHeroPopup.Please(true, this, &HeroesUIMediator::OnShowClanHeroPopup);
}

// --- altars

// An altar above the best one the player has reached opens closed, naming its level.
void HeroesUIMediator::OnAltarClick(std::int32_t index) {
  auto altar = HeroRecycleHelper->GetAltarByIndex(index);
  if (!altar) return;
  auto best = HeroRecycleHelper->FindBestAltar(false);
  // The popup gets -1 as the first level when the altar is out of reach. With a best altar at
  // recycle level 100, one at 100 or 80 passes its own recycle level, while one at 140 passes -1,
  // as does any altar when no best one exists.
  const std::int32_t level = best && best->RecycleLevel >= altar->RecycleLevel ? altar->RecycleLevel : -1;
  HeroRecycleHelper->ShowRecyclePopup(level, altar->Level);
}

// --- settings

HeroUpgradeStep HeroesUIMediator::MultButtonState() const {
  const std::int32_t stored = GameSettings->MultButtonState();
  return IsDefinedStep(stored) ? static_cast<HeroUpgradeStep>(stored) : HeroUpgradeStep::One;
}

void HeroesUIMediator::SetMultButtonState(HeroUpgradeStep step) {
  GameSettings->SetMultButtonState(static_cast<std::int32_t>(step));
}

// Both 0 and 1 read as `All`, and 1 is the default when nothing is stored. Other numbers are cast
// as they are; `BuildLists` treats whatever is neither `Upgradable` nor `ActiveOnly` like `All`.
HeroesViewFilter HeroesUIMediator::CurrentFilter() const {
  const std::int32_t stored = engine::PlayerPrefsWithCache::Shared().GetInt(HeroesFilterKey, 1);
  return stored == 0 || stored == 1 ? HeroesViewFilter::All : static_cast<HeroesViewFilter>(stored);
}

// Saves first and then updates the label, so the choice is kept even while there is no view. It
// does not rebuild the list; `OnFilterButtonClick` does that itself.
void HeroesUIMediator::SetCurrentFilter(HeroesViewFilter filter) {
  engine::PlayerPrefsWithCache::Shared().SetInt(HeroesFilterKey, static_cast<std::int32_t>(filter));
  if (!View) return;
  const std::string key = heroes_view_filter::Localize(filter);
  const std::string& text = key.empty() ? key : localization::Localization::Shared().Get(key);
  static const std::map<HeroesViewFilter, std::string> fallback{{HeroesViewFilter::All, "All"},
                                                                {HeroesViewFilter::ActiveOnly, "Active"},
                                                                {HeroesViewFilter::Upgradable, "Upgradable"}};
  auto found = fallback.find(filter);
  // A translated text wins; the English word stands in when the translation is empty, and a filter
  // without an entry in the map shows the empty text.
  View->SetCurrentFilter(!text.empty() || found == fallback.end() ? text : found->second);
}

// The value is remembered as well as applied, so that a view set up later gets it from
// `Initialize`.
void HeroesUIMediator::SetScrollEnabled(bool value) {
  _scrollEnabled = value;
  if (View) View->SetScrollEnabled(value);
}

generic::Quad HeroesUIMediator::CurrentGold() const {
  return model::loot_helper::Count(*LootHelper, config::LootType::Gold);
}

// --- the refresh

void HeroesUIMediator::Toggle(bool value) {
  if (_updateRoutine) {
    RoutineExecutor->StopRoutine(_updateRoutine);
    _updateRoutine.reset();
  }
  if (value) _updateRoutine = RoutineExecutor->StartRoutine(UpdateHeroesRoutine());
}

// Gathers refresh requests: ten events between two checks lead to one rebuild. With a wait on
// either side of the check, the flag is looked at every second frame. The loop has no end of its
// own and runs until `Toggle` stops it.
generic::Steps HeroesUIMediator::UpdateHeroesRoutine() {
  for (;;) {
    co_yield generic::NextFrame();
    if (View && View->IsActive() && _needUpdateList) UpdateHeroes();
    _needUpdateList = false;
    co_yield generic::NextFrame();
  }
}

// Gold can change what is affordable on many rows, so it asks for a rebuild, but just while the
// screen is showing.
void HeroesUIMediator::OnGoldChanged() {
  if (View && View->IsActive()) _needUpdateList = true;
}

void HeroesUIMediator::OnMaxLevelReached(std::int32_t level) {
  if (View) View->OnNewMaxLvlReached(level);
}

void HeroesUIMediator::ScrollToHeroID(std::int32_t heroId, float offset) {
  if (!View) return;
  // Rebuilds before scrolling, even if no refresh is pending, so that the target is looked up in
  // the current lists and not in ones that may lack it.
  UpdateHeroes();
  View->ScrollToHeroID(heroId, offset);
}

// Puts the multiplier back to `One` and has the shown prices recomputed directly, without
// rebuilding the lists.
void HeroesUIMediator::ResetMultButtonState() {
  SetMultButtonState(HeroUpgradeStep::One);
  if (View) View->RefreshHeroPrices(CurrentGold());
}

// Also runs as a currency event handler, hence the check for the view. The four counters are
// written together, whichever currency changed.
void HeroesUIMediator::UpdateCounts() {
  if (!View) return;
  using config::LootType;
  auto text = [this](LootType type) {
    return gui::count_extensions::LootCountString(
        LootHelper->Count(type, -1, model::LootStorageType::Default), type);
  };
  View->SetActiveHeroSoulsText(text(LootType::Soul));
  View->SetInactiveSoulsText(text(LootType::InactiveSoul));
  View->SetHeartsText(text(LootType::Heart));
  View->SetShardsText(text(LootType::GreenShard));
}

// Records the heroes whose next ability is already affordable when the screen opens. With 500
// gold, a cost of 300 is stored, while costs of 0, 500 or 800 are not. Existing entries are
// overwritten or left alone, never removed here; the map is shared by reference through
// `HeroAbilityWatchedGold`.
void HeroesUIMediator::SetAbilitiesWatched(const generic::Quad& currentGold) {
  for (std::int32_t id : HeroesInfoHelper->GetSortedHeroIds(true)) {
    std::int32_t target = 0;
    const generic::Quad cost =
        HeroLevelController->CostForNextAbility(id, HeroesProfile->HeroLevel(id), target);
    if (cost > generic::Quad(0) && cost < currentGold) _heroAbilityWatchedGold[id] = cost;
  }
}

// --- the lists

bool HeroesUIMediator::HeroMaxLvlReached(const model::HeroData& hero) const {
  std::int32_t max = 15000;
  if (hero.ConfigId != MainHeroId) {
    auto rarity = HeroesConfig->GetRarityEntry(hero.Rarity);
    max = rarity ? rarity->MaxHeroLevel : 15000;
  }
  return hero.Level >= max;
}

// Both conditions are needed: a player who has left the clan but still has the hero counts as
// locked, and so does a clan member who has not received him yet.
bool HeroesUIMediator::IsClanHeroUnlocked() const {
  return model::HasClan(*UserProfile) && HeroesProfile->IsHeroPresent(ClanHeroId);
}

// The order of the tests decides. Take hero 1 always listed, 5 away at maximum level, 7 dead at
// maximum level and 9 at maximum level. `Upgradable` gives ordinary 1, 5, 7 and hidden 9;
// `ActiveOnly` drops 5 from both lists. Input order is kept within each list.
PlacedHeroes PlaceHeroes(const std::vector<HeroPlacement>& heroes, HeroesViewFilter filter) {
  PlacedHeroes placed;
  std::vector<std::int32_t> hidden;
  const bool activeOnly = filter == HeroesViewFilter::ActiveOnly;
  for (const HeroPlacement& hero : heroes) {
    if (hero.alwaysListed) {
      placed.ordinary.push_back(hero.id);
    } else if (hero.away) {
      if (!activeOnly) placed.ordinary.push_back(hero.id);
    } else if (hero.dead || !hero.maxLevel) {
      placed.ordinary.push_back(hero.id);
    } else {
      hidden.push_back(hero.id);
    }
  }
  if (!hidden.empty()) placed.hidden = std::move(hidden);
  return placed;
}

// Ownership is tested before level, because a hero not yet owned would otherwise be taken for one
// at level 0. An owned hero at level 0 gives `Activate`, at level 12 `Upgrade`. A pending refresh
// or a PVP or arena mode blocks the tap whatever the hero's state.
BuyAction DecideBuy(bool refreshPending, model::GameMode mode, bool owned, std::int32_t level) {
  if (refreshPending || mode == model::GameMode::PVP || mode == model::GameMode::Arena)
    return BuyAction::None;
  if (!owned) return BuyAction::Hire;
  return level == 0 ? BuyAction::Activate : BuyAction::Upgrade;
}

// Besides building the lists it sets the filter button and writes the "was shown" preference, so
// it is not a pure query. It works without a view, in which case just the button update is
// skipped.
PlacedHeroes HeroesUIMediator::BuildLists() {
  std::vector<model::HeroData> heroes;
  for (std::int32_t id : HeroesInfoHelper->GetSortedHeroIds(true)) {
    if (const model::HeroData* stored =
            HeroesProfile->IsHeroPresent(id) ? HeroesProfile->GetHeroData(id) : nullptr) {
      heroes.push_back(*stored);
    } else {
      // Heroes the player lacks still get a row, through a blank record carrying nothing but the
      // id.
      model::HeroData fresh;
      fresh.ConfigId = id;
      heroes.push_back(fresh);
    }
  }
  // The stars page drops heroes before the filter runs, so the filter's "any at maximum level"
  // test sees just those that remain.
  if (_currentPage == HeroesViewPage::Stars) {
    std::erase_if(heroes, [this](const model::HeroData& hero) {
      return !HeroesProfile->IsActiveAndNotShared(hero.ConfigId) ||
             !HeroesConfig->HeroHasStarUpgrades(hero.ConfigId);
    });
  }
  const HeroesViewFilter filter = CurrentFilter();
  auto& prefs = engine::PlayerPrefsWithCache::Shared();
  // Without a narrowing filter each hero goes to the ordinary list and `hidden` stays unset, even
  // when some are at maximum level.
  if (filter != HeroesViewFilter::Upgradable && filter != HeroesViewFilter::ActiveOnly) {
    PlacedHeroes placed;
    bool anyMax = false;
    for (const auto& hero : heroes) {
      placed.ordinary.push_back(hero.ConfigId);
      anyMax = anyMax || HeroMaxLvlReached(hero);
    }
    // This preference is sticky: once a hero at maximum level has been seen, the button's first
    // flag stays true later, even when no hero is at the limit any more. The second flag follows
    // the present heroes.
    if (anyMax) prefs.SetInt(HeroesFilterWasShown, 1);
    if (View) View->SetFilterButtonState(anyMax || prefs.GetInt(HeroesFilterWasShown, 0) == 1, anyMax);
    return placed;
  }
  const bool discordPresented = GetDiscordHeroState() == model::DiscordHeroState::Presented;
  std::vector<HeroPlacement> placements;
  for (const auto& hero : heroes) {
    const std::int32_t id = hero.ConfigId;
    HeroPlacement placement;
    placement.id = id;
    // Special heroes still locked would be sorted by level or absence like the rest, so they are
    // marked here to keep their rows. As soon as 35 is presented or 19 unlocked, the normal rules
    // apply to them.
    placement.alwaysListed = id == MainHeroId || (id == DiscordHeroId && !discordPresented) ||
                             (id == ClanHeroId && !IsClanHeroUnlocked()) ||
                             HeroesConfig->NpcIDs().contains(id);
    placement.away = hero.Shared || !hero.MisssionId.IsDefault();
    placement.dead = hero.Dead();
    placement.maxLevel = HeroMaxLvlReached(hero);
    placements.push_back(placement);
  }
  prefs.SetInt(HeroesFilterWasShown, 1);
  // Under a narrowing filter both flags are true regardless of the heroes, which keeps the button
  // available for switching the filter back.
  if (View) View->SetFilterButtonState(true, true);
  return PlaceHeroes(placements, filter);
}

void HeroesUIMediator::UpdateHeroes() {
  // Refreshed before the view gets its lists, because `GetItemData` copies this value into each
  // record it builds.
  _playerProfileInfo = OwnPlayerInfo(*UserProfile, ProfileHelper.Get());
  PlacedHeroes lists = BuildLists();
  if (View) View->UpdateHeroes(lists.ordinary, lists.hidden, UserProfile->RestartsCount() == 1);
}

// --- records

HeroFrameData HeroesUIMediator::FrameOf(std::int32_t heroId) const {
  std::optional<HeroFrameData> frame;
  if (const model::HeroData* hero =
          HeroesProfile->IsHeroPresent(heroId) ? HeroesProfile->GetHeroData(heroId) : nullptr)
    frame = HeroFrameRegistry->GetFrameSpriteData(*hero);
  else
    frame = HeroFrameRegistry->GetFrameSpriteData(HeroesConfig->GetHeroEntry(heroId).get(), true);
  return frame.value_or(HeroFrameData{});
}

// A negative level count or cost means there is no ability to buy. Gold equal to the cost is
// enough, but the levels must also fit under the cap: at level 95 with a cap of 100, an ability 5
// levels away passes and one 10 levels away does not.
bool HeroesUIMediator::CanBuyNewAbilitiesForHero(const model::HeroInfo& info,
                                                 const generic::Quad& currentGold) {
  const auto& [levels, cost] = info.CostForNextAbility;
  if (levels < 0 || cost < generic::Quad(0) || cost > currentGold) return false;
  return info.CurrentLevel + levels <= info.LevelCap();
}

// Builds a new record on each call from the current multiplier, gold and page. The handlers
// capture `this`, so a record must not be used after the mediator is destroyed.
std::shared_ptr<HeroUIItemData> HeroesUIMediator::GetItemData(std::int32_t heroId) {
  auto data = std::make_shared<HeroUIItemData>();
  const model::HeroInfo& source = HeroesInfoHelper->GetHeroInfo(heroId, MultButtonState(), true);
  // Works on a copy, so that updating the buyable state below leaves the helper's own object as it
  // was.
  data->HeroInfo = std::make_shared<model::HeroInfo>(source);
  model::HeroInfo& info = *data->HeroInfo;
  const generic::Quad gold = CurrentGold();
  info.UpdateBuyableState(gold);
  data->IsStarsPage = _currentPage == HeroesViewPage::Stars;
  if (info.IsDisabled) {
    // Turns hours into seconds: 8 becomes 28800.0. The price function next to it takes hours, so
    // the two must not be mixed.
    data->DefaultDeathTime = static_cast<double>(ReviveController->DefaultDeathTime()) * 3600.0;
    data->RevivePrice = [this](double hours) { return ReviveController->GetReviveCost(hours); };
  }
  data->PriceValue = info.CostForUpgrade.second;
  data->FrameData = FrameOf(heroId);
  // Needs a hero of level 1 or more who is neither disabled nor on a mission, before gold and
  // level cap are even looked at.
  data->PlusIconEnabled = info.CurrentLevel >= 1 && !info.IsDisabled && !info.IsOnAMission() &&
                          CanBuyNewAbilitiesForHero(info, gold);
  data->IsHiddenHero = info.Entry().IsHidden;
  data->Player = _playerProfileInfo;
  data->BuyButtonHandler = [this](model::HeroInfo& hero) { OnBuyHeroButtonClick(hero); };
  data->ExpandButtonHandler = [this](std::int32_t id) { OnExpandHeroButtonClick(id); };
  data->ReviveButtonHandler = [this](std::int32_t id) { OnReviveButtonClick(id); };
  data->ActivateButtonHandler = [this](std::int32_t id) { OnActivateButtonClick(id); };
  data->StarsUpgradeHandler = [this](std::int32_t id) { OnStarsUpgradeButtonClick(id); };
  data->VoidShardsInfoHandler = [this](const model::HeroVoidShardsInfo& shards) {
    OnVoidShardsInfoClick(shards);
  };
  // The handler is passed by reference and filled in by `GetStarUpgrades`; on the base page both
  // it and the items stay empty.
  if (data->IsStarsPage)
    data->StarsUpgrades = GetStarUpgrades(info.StarsIDs(), info.Stars, data->StarsInventoryHandler);
  if (info.IsDisabled) data->DeathInfo = [this] { OnDeathInfoClick(); };
  data->TimerFunc = GetTimerFunction(info);
  if (info.IsOnAMission()) data->HeroMissionIcon = "mission_wip";
  // Handlers set under a condition, like this one and `DeathInfo`, are empty otherwise, so test
  // them before calling.
  if (UserProfile->Account().CampUsingAllowed) data->SharedButtonHandler = [this] { OnSharedButtonClick(); };
  return data;
}

GridItemData HeroesUIMediator::GetGridItemData(std::int32_t heroId) {
  auto entry = HeroesConfig->GetHeroEntry(heroId);
  // An id without a config entry yields the main hero with the default frame instead of a null
  // entry.
  if (!entry) return {HeroesConfig->GetHeroEntry(MainHeroId), HeroFrameRegistry->GetDefaultData(), false};
  return {entry, FrameOf(heroId), false};
}

// --- taps

void HeroesUIMediator::OnBuyHeroButtonClick(model::HeroInfo& info) {
  const std::int32_t id = info.ID();
  switch (DecideBuy(_needUpdateList, GameplayController->CurrentMode(), HeroesProfile->IsHeroPresent(id),
                    info.CurrentLevel)) {
    case BuyAction::Hire:
      HeroesNotifier->Notify<model::HeroesEvents::CreateBaseHero>(id);
      break;
    case BuyAction::Activate:
      HeroesNotifier->Notify<model::HeroesEvents::DoHeroActivation>(id);
      break;
    case BuyAction::Upgrade:
      HeroesNotifier->Notify<model::HeroesEvents::DoHeroUpgrade>(id, MultButtonState());
      break;
    case BuyAction::None:
      break;
  }
}

void HeroesUIMediator::OnExpandHeroButtonClick(std::int32_t heroId) {
  const bool lockedSpecial =
      (heroId == ClanHeroId && !model::HasClan(*UserProfile)) ||
      (heroId == DiscordHeroId && GetDiscordHeroState() != model::DiscordHeroState::Presented);
  auto entry = HeroesConfig->GetHeroEntry(heroId);
  // A hidden hero opens just for a player who owns him; an id without a config entry is ignored
  // before the entry is read.
  if (lockedSpecial || !entry || (entry->IsHidden && !HeroesProfile->IsHeroPresent(heroId))) return;
  // Must be set before the panel opens, since the expanded screen's hero is read through
  // `ExpandedEntryIndex`.
  _expandedEntryIndex = heroId;
  ScreenManager->OpenPanelByView(model::ViewType::HeroExpandedView, {}, true, true);
}

// The revive event is sent from a callback given to the bottles helper, not directly, so the price
// check stands between tap and revival. The id is captured by value because the callback may run
// after this method has returned.
void HeroesUIMediator::OnReviveButtonClick(std::int32_t heroId) {
  if (_needUpdateList) return;
  const std::int32_t price = ReviveController->GetReviveCostOf(heroId);
  MagicBottlesHelper->CheckBottlesOrShowPopup(
      price, [this, heroId] { HeroesNotifier->Notify<model::HeroesEvents::DoRevive>(heroId); });
}

void HeroesUIMediator::OnActivateButtonClick(std::int32_t heroId) {
  if (_needUpdateList) return;
  HeroesNotifier->Notify<model::HeroesEvents::CreateShardHero>(heroId);
}

void HeroesUIMediator::OnVoidShardsInfoClick(const model::HeroVoidShardsInfo& info) {
  const model::GameMode mode = GameplayController->CurrentMode();
  // The null test on `BankItemEntry` also protects the price and id read below.
  if (_needUpdateList || !info.BankItemEntry || mode == model::GameMode::PVP ||
      mode == model::GameMode::Arena)
    return;
  // With the shards for the hero, or a pack of them to buy, the call from the void opens; otherwise the
  // hero's own details say what he is.
  if (info.VoidShardsCount >= info.BankItemEntry->Price() || (BankHelper && BankHelper->CanPurchaseVoids())) {
    UINotifier->Notify<model::UIEvents::ShowVoidShardsProgressPopup>(info.BankItemEntry->Id);
  } else {
    HeroesInfoHelper->ShowHeroInfoPopup(info.HeroId, false);
  }
}

// Replaces the records of the heroes that depend on void shards and leaves the order and the other
// rows alone, which spares a full rebuild.
void HeroesUIMediator::OnVoidShardsCountChanged() {
  if (!View) return;
  for (std::int32_t id : HeroesInfoHelper->GetDependentOnVoidShardsHeroes())
    View->UpdateListHero(GetItemData(id));
}

void HeroesUIMediator::OnStarsUpgradeButtonClick(std::int32_t heroId) {
  if (_needUpdateList) return;
  HeroesNotifier->Notify<model::HeroesEvents::DoStarsUpgrade>(heroId);
  // Raised right away, so that a second tap is refused until the list has been refreshed.
  _needUpdateList = true;
}

void HeroesUIMediator::OnMultiplierButtonClick() {
  // The next step is taken from the validated state, so an unusable stored number moves on from
  // `One`. Prices depend on the step, hence the refresh request below.
  SetMultButtonState(model::hero_upgrade_step::Next(MultButtonState()));
  if (View) View->SetMultiplierButtonState(model::hero_upgrade_step::MakeString(MultButtonState()));
  _needUpdateList = true;
}

void HeroesUIMediator::OnFilterButtonClick() {
  SetCurrentFilter(heroes_view_filter::Next(CurrentFilter()));
  // Rebuilt at once instead of on a later frame, because the tap changes which rows exist.
  UpdateHeroes();
}

void HeroesUIMediator::OnPageButtonClick() {
  if (!View) return;
  // The position has to be saved before the page flips, or it would be filed under the wrong page.
  // It is restored after `UpdateHeroes`, once the new page's rows are in the view. A page not
  // visited yet starts at 1.0.
  _pagePositions[_currentPage] = View->ScrollPosition();
  _currentPage = _currentPage == HeroesViewPage::Base ? HeroesViewPage::Stars : HeroesViewPage::Base;
  View->SetPageButtonState(_currentPage);
  UpdateHeroes();
  View->SetScrollPosition(_pagePositions[_currentPage]);
}

void HeroesUIMediator::OnCraftButtonClick() {
  ScreenManager->OpenPanelByView(model::ViewType::CraftView, {}, true, true);
}

void HeroesUIMediator::OnLootButtonClick() {
  ScreenManager->OpenPanelByView(model::ViewType::LootView, {}, true, true);
}

// The gilded heroes are a page of the heroes screen: the heroes tab stays lit while they show, and
// their back button comes back here.
void HeroesUIMediator::OnGildsButtonClick() {
  ScreenManager->OpenPanelByView(model::ViewType::GildedHeroesView, {}, true, true);
}

void HeroesUIMediator::OnInfGemButtonClicked() {
  // Level 4000 is the first that opens the gem; 3999 still gets the popup. The "4000" in the text
  // is written separately, so both have to change together.
  if (ProgressProfile->MaxReachedLevel() > 3999) {
    ScreenManager->OpenPanelByView(model::ViewType::InfinityGemView, {}, true, true);
    return;
  }
  auto args = std::make_shared<ui::InfoPopupArgs>();
  args->Title = texts::Get("INFINITY_GEM_LOCKINFO_TITLE", "The infinity gem is locked");
  args->Info =
      texts::Format(texts::Get("INFINITY_GEM_LOCKINFO_MESSAGE", "Reach level {0} to wield the gem."), "4000");
  args->AvatarIconName = "UI_hero_space_01_marine";
  PopupManager->ShowPopup<ui::InfoPopup>(args, {}, true);
}

void HeroesUIMediator::OnHintButtonClick() {
  std::string info = texts::Get("HERO_DR_HELP_DIS", "Heroes at their top level rest in the rows above.");
  // Looks for one owned hero with this background and stops there, so the extra line is added at
  // most once.
  for (std::int32_t id : HeroesInfoHelper->GetSortedHeroIds(false)) {
    auto entry = HeroesProfile->IsHeroPresent(id) ? HeroesConfig->GetHeroEntry(id) : nullptr;
    if (entry && entry->BackgroundID == "Paper_Secret") {
      info += "\n" + texts::Get("HERO_DR_HELP_DIS_PREMIUM_ADD");
      break;
    }
  }
  auto args = std::make_shared<ui::InfoPopupArgs>();
  args->Info = std::move(info);
  args->AvatarIconName = "UI_hero20";
  PopupManager->ShowPopup<ui::InfoPopup>(args);
}

void HeroesUIMediator::OnDeathInfoClick() {
  ui::ShowMessagePopup(*PopupManager, texts::Get("PVP_HERO_DISABLED_POPUP_LONG",
                                                 "This hero fell in battle and rests until revived."));
}

void HeroesUIMediator::OnSharedButtonClick() { UINotifier->Notify<model::UIEvents::ShowCamp>(); }

std::vector<StarUpgradeItem> HeroesUIMediator::GetStarUpgrades(
    const std::vector<std::int32_t>& starIds, std::int32_t currentStars,
    std::function<void(std::int32_t)>& inventoryClicked) {
  std::vector<StarUpgradeItem> items;
  // Cleared first, so that a return without a next star level leaves no handler from an earlier
  // call behind.
  inventoryClicked = nullptr;
  // Asks for the level after the current one: a hero with 2 stars gets the costs of star 3.
  auto entry = HeroesConfig->GetStarUpgradeEntry(&starIds, currentStars + 1);
  if (!entry) return items;
  for (const auto& [slot, lootId] : entry->Inventory) {
    auto item = lootId < 1 ? nullptr : LootDescriber->GetLootUIItemData(lootId, generic::Quad(1), true);
    if (!item) {
      // An empty slot, or loot with no description, still gets a placeholder, so the number of
      // items matches the number of slots in the entry.
      items.emplace_back(nullptr, false);
      continue;
    }
    const bool owned =
        LootHelper->Count(item->Type, item->Id, model::LootStorageType::Default) > generic::Quad(0);
    items.emplace_back(std::move(item), owned);
  }
  // Runs on a later tap, so it holds its own copy of `entry`. It looks the index up by slot key,
  // and an unknown slot becomes loot id 0.
  inventoryClicked = [this, entry](std::int32_t index) {
    auto found = entry->Inventory.find(index);
    LootDescriber->ShowLootHintPopup(found == entry->Inventory.end() ? 0 : found->second, true, false);
  };
  return items;
}

// Returns a function, not a number, so the view can ask again for the seconds left. Death is
// tested before a mission, and realm missions get no timer. The result is null when there is
// nothing to count.
std::function<double()> HeroesUIMediator::GetTimerFunction(const model::HeroInfo& info) const {
  const model::HeroData* hero = HeroesProfile->GetHeroData(info.ID());
  if (!hero) return nullptr;
  const model::IDateTimeProvider* clock = DateTimeProvider;
  auto until = [clock](generic::DateTime end) {
    // The clock is read on each call: an end 90 seconds ahead gives 90, and 100 seconds later -10,
    // so the caller must expect values below zero.
    return std::function<double()>([clock, end] { return (end - clock->OnlineSyncTime()).TotalSeconds(); });
  };
  if (info.IsDisabled && hero->DeadUntil) return until(*hero->DeadUntil);
  if (info.IsOnAMission() && !hero->MisssionId.IsRealmMission() && hero->MissionTill)
    return until(*hero->MissionTill);
  return nullptr;
}

void HeroesUIMediator::OnShowDiscordHeroPopup() {
  ScreenManager->ShowPopup(model::ViewType::DiscordHeroView);
}

// Without a clan the tap explains the hero in a popup; with one it asks for the clan hero to be
// created, and no popup opens from here.
void HeroesUIMediator::OnShowClanHeroPopup() {
  if (!model::HasClan(*UserProfile)) {
    ScreenManager->ShowPopup(model::ViewType::ClanHeroView);
  } else {
    HeroesNotifier->Notify<model::HeroesEvents::CreateClanHero>();
  }
}

}  // namespace orvik::features::heroes
