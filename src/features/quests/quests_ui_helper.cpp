/*
 * Tells whether a quest can offer a hint, and carries the hint out by leading the player to the
 * screen, popup or dialogue that belongs to the quest. IsHintVisible and ProcessHint each switch
 * on the quest's type, so a new type has to be added to both: in the first alone it offers a hint
 * that does nothing, in the second alone its hint is not offered. Hero and cave quests are also
 * checked against the player's profile and the configs. Bank hints search for a fitting lot first
 * and then open the bank in the layout for the current orientation.
 */
#include "features/quests/quests_ui_helper.h"

#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/caves/cave_entries.h"
#include "config/caves/caves_config.h"
#include "config/enumerations/enumerations.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/levels/level_entries.h"
#include "config/loot/loot_base.h"
#include "config/quests/quest_entries.h"
#include "engine/orientation/orientation.h"
#include "features/bank/screens/bank_ui_mediator.h"
#include "features/bank/screens/landscape_bank_mediator.h"
#include "features/heroes/heroes_ui_mediator.h"
#include "model/bank/bank_helper.h"
#include "model/clans/science_controller.h"
#include "model/clans/science_screens.h"
#include "model/events/ui_events.h"
#include "model/heroes/hero_recycle.h"
#include "model/heroes/hero_services.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/realm/realms_controller.h"
#include "model/ui/view_type.h"
#include "model/world_map/world_map_config.h"
#include "model/world_map/world_map_ui.h"
#include "ui/hud/hud_mediator_interfaces.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::quests {

using config::BankItemType;
using config::LootType;
using config::QuestType;
using config::WorldMapEventType;
using model::UIEvents;
using model::ViewType;

bool QuestsUIHelper::IsHintVisible(const config::QuestConfigEntry& quest) const {
  switch (quest.Type) {
    case QuestType::UseClickerSkill:
    case QuestType::UpgradeHeroes:
    case QuestType::UpgradeHeroGreenStars:
    case QuestType::DoPvpBattle:
    case QuestType::DoArenaBattle:
    case QuestType::WinPvpBattle:
    case QuestType::OpenArenaChest:
    case QuestType::CollectInfluencePoints:
    case QuestType::KillDailyBoss:
    case QuestType::PerformDarkRitual:
    case QuestType::UpgradeScience:
    case QuestType::CollectSciencePoints:
    case QuestType::DoLeagueBattle:
    case QuestType::DoSiegeBattle:
    case QuestType::CraftItems:
    case QuestType::JoinClan:
    case QuestType::CompleteDailies:
      return true;
    case QuestType::UpgradeHero:
    case QuestType::TakeHero:
    case QuestType::ActivateHero:
      return HeroHintVisible(quest.IntParam1);
    case QuestType::ResetClickerSkills:
    case QuestType::PerformTimeWarp:
    case QuestType::PerformLightRitual:
    case QuestType::UseAltar:
    case QuestType::PurchasePackForBottles:
    case QuestType::PurchasePackForShards:
      return true;
    case QuestType::CompleteCave:
      return CaveHintVisible(quest);
    // Kinds not listed above, such as KillMonsters or DoTaps, have no hint.
    default:
      return false;
  }
}

bool QuestsUIHelper::HeroHintVisible(std::int32_t heroId) const {
  auto entry = HeroesConfig->GetHeroEntry(heroId);
  if (!entry) return false;
  // A hidden hero gets the hint without any look at the player's gold.
  if (entry->IsHidden) return true;
  // An active hero that is not shared gets the hint at once; one on a mission, shared or dead gets
  // none. Heroes left over, including those without a record in the profile, are decided by the
  // gold below.
  if (const model::HeroData* hero = HeroesProfile->GetHeroData(heroId)) {
    if (hero->IsActiveAndNotShared()) return true;
    if (model::hero_state::IsOnMission(hero->State) || hero->Shared || hero->Dead()) return false;
  }
  // Having exactly the price is enough: 500 gold against a cost of 500 shows the hint.
  return model::loot_helper::Count(*LootHelper, config::LootType::Gold) >=
         HeroLevelController->CostForUpgrade(heroId, 0, 1);
}

void QuestsUIHelper::Open(std::int32_t view) {
  ScreenManager->OpenPanelByView(static_cast<ViewType>(view), {}, true, true);
}

void QuestsUIHelper::ProcessHint(const config::QuestConfigEntry& quest) {
  // Runs before the switch for every kind, so the history is cleared even when the chosen hint
  // then opens no screen.
  ScreenManager->ClearHistory(ViewType::Undefined);
  switch (quest.Type) {
    case QuestType::UseClickerSkill:
      Open(static_cast<std::int32_t>(ViewType::AbilitiesView));
      break;
    case QuestType::UpgradeHero:
    case QuestType::TakeHero:
    case QuestType::ActivateHero:
      Open(static_cast<std::int32_t>(ViewType::HeroesView));
      // These three kinds carry the hero's id in IntParam1, the same value HeroHintVisible checks,
      // so the list is scrolled to the hero the quest names.
      HeroesUIMediator->ScrollToHeroID(quest.IntParam1, HeroScrollOffset);
      break;
    case QuestType::UpgradeHeroes:
      Open(static_cast<std::int32_t>(ViewType::HeroesView));
      break;
    case QuestType::UpgradeHeroGreenStars:
      Open(static_cast<std::int32_t>(ViewType::GildedHeroesView));
      break;
    case QuestType::DoPvpBattle:
    case QuestType::DoArenaBattle:
    case QuestType::WinPvpBattle:
    case QuestType::OpenArenaChest:
    case QuestType::CollectInfluencePoints:
      ArenaHint();
      break;
    case QuestType::KillDailyBoss:
      UINotifier->Notify<UIEvents::ShowDailyBoss>();
      break;
    case QuestType::PerformDarkRitual:
      Open(static_cast<std::int32_t>(ViewType::AbilitiesView));
      AbilitiesUIMediator->ShowAscendTheWorldDialogue(true, false);
      break;
    case QuestType::UpgradeScience:
    case QuestType::CollectSciencePoints:
      ScienceHint();
      break;
    case QuestType::DoLeagueBattle:
      // The player's realm decides: where leagues are not enabled no screen opens. Sieges below
      // follow the same rule.
      if (RealmsController->LeaguesEnabled(UserProfile->RealmId()))
        Open(static_cast<std::int32_t>(ViewType::Battler));
      break;
    case QuestType::DoSiegeBattle:
      if (RealmsController->SiegesEnabled(UserProfile->RealmId()))
        Open(static_cast<std::int32_t>(ViewType::BossSiege));
      break;
    case QuestType::CraftItems:
      Open(static_cast<std::int32_t>(ViewType::CraftView));
      break;
    case QuestType::JoinClan:
      ClanHint();
      break;
    case QuestType::CompleteDailies:
      UINotifier->Notify<UIEvents::ShowDailyQuests>();
      break;
    case QuestType::ResetClickerSkills:
      // Gold here does not ask for a gold price; the search treats it as "any price", so only the
      // item type selects the lot.
      ShowBankAndScrollToBankItem(BankItemType::CooldownsReset, BankTab::Currency, LootType::Gold);
      break;
    case QuestType::PerformTimeWarp:
      ShowBankAndScrollToBankItem(BankItemType::TimeWarp, BankTab::Currency, LootType::Gold);
      break;
    case QuestType::PerformLightRitual:
      ShowBankAndScrollToBankItem(BankItemType::SoulsTransfer, BankTab::Currency, LootType::Gold);
      break;
    case QuestType::PurchasePackForBottles:
      // Packs are told apart by the currency they cost: this hint accepts only those priced in
      // bottles, the next one only those priced in green shards.
      ShowBankAndScrollToBankItem(BankItemType::Packs, BankTab::Heroes, LootType::Bottle);
      break;
    case QuestType::PurchasePackForShards:
      ShowBankAndScrollToBankItem(BankItemType::Packs, BankTab::Heroes, LootType::GreenShard);
      break;
    case QuestType::UseAltar:
      AltarHint();
      break;
    case QuestType::CompleteCave:
      CaveHint(quest.IntParam1);
      break;
    default:
      break;
  }
}

void QuestsUIHelper::ShowBankAndScrollToBankItem(BankItemType type, BankTab tab, LootType currency) {
  std::shared_ptr<const config::BankEntry> first;
  std::shared_ptr<const config::BankEntry> marked;
  for (const auto& info : BankHelper->GetBankItemInfos()) {
    const auto& entry = info ? info->Entry() : nullptr;
    if (!entry || entry->BankItemType != type) continue;
    // Gold switches the price filter off, so even a lot without a LootPrice fits. Any other
    // currency needs a LootPrice of exactly that type.
    if (currency != LootType::Gold && (!entry->LootPrice || entry->LootPrice->Type() != currency)) continue;
    if (!first) first = entry;
    // The search can stop here because `first` is already set: a marked lot fills it too when no
    // fitting lot came before.
    if (entry->QuestMark > 0) {
      marked = entry;
      break;
    }
  }
  // A pack with a quest mark is the one the quest means; without one the first fitting pack does.
  const auto& chosen = type == BankItemType::Packs && marked ? marked : first;
  // When no lot fits, the bank is not opened at all.
  if (chosen) ShowBankAndScrollToItem(chosen->ID(), tab);
}

void QuestsUIHelper::ShowBankAndScrollToItem(std::int32_t id, BankTab tab) {
  if (engine::OR::Landscape()) {
    // The wide bank finds the lot's own tab as it scrolls to it.
    Open(static_cast<std::int32_t>(ViewType::LandscapeBankView));
    // The tab argument plays no part in this branch; the id alone leads to the lot.
    LandscapeBankMediator->ScrollToItem(id);
    return;
  }
  // The tall bank keeps currencies and bonuses on one page.
  BankUIMediator->SetCurrentBankTab(tab == BankTab::Heroes ? model::VerticalBankTab::Heroes
                                                           : model::VerticalBankTab::Default);
  // Keep the order: the tab is chosen before the view opens, and the scroll to the lot follows the
  // opening.
  Open(static_cast<std::int32_t>(ViewType::BankView));
  BankUIMediator->ScrollToItem(id, 0);
}

void QuestsUIHelper::AltarHint() {
  const auto altar = HeroRecycleHelper->FindBestAltar(false);
  // The popup is opened at the found altar's own recycle level and level; when no altar is found,
  // nothing is shown.
  if (altar) HeroRecycleHelper->ShowRecyclePopup(altar->RecycleLevel, altar->Level);
}

// Finds the event by its ConfigID, which is the cave's id, while scrolling uses the event's own
// ID. The pointer does not own the event, so callers use it at once and don't keep it.
const model::IWorldMapEventEntry* QuestsUIHelper::CaveEvent(std::int32_t caveId) const {
  for (const auto& event : WorldMapConfig->Events())
    if (event && event->ConfigID() == caveId) return event.get();
  return nullptr;
}

bool QuestsUIHelper::CaveHintVisible(const config::QuestConfigEntry& quest) const {
  // Reaching the level is enough for any cave: with MinLevel 50 a player at 50 sees the hint. At
  // 49 it takes a cave of type WithEvents whose event has a LevelPack above 0, because CaveHint
  // can then offer the level packs popup.
  if (ProgressProfile->CurrentMaxLevel() >= quest.MinLevel) return true;
  const auto cave = CavesConfig->GetEntry(quest.IntParam1);
  if (!cave || cave->Type != WorldMapEventType::WithEvents) return false;
  const model::IWorldMapEventEntry* event = CaveEvent(cave->ID);
  return event != nullptr && event->Fields().LevelPack > 0;
}

void QuestsUIHelper::CaveHint(std::int32_t caveId) {
  const auto cave = CavesConfig->GetEntry(caveId);
  if (!cave) return;
  const model::IWorldMapEventEntry* event = nullptr;
  if (cave->Type == WorldMapEventType::WithEvents) {
    event = CaveEvent(cave->ID);
    // Tested before the map is opened, so the popup takes the place of the map and no scrolling
    // follows. The player's level is not asked here, so the popup also comes up for those who have
    // reached MinLevel.
    if (event != nullptr && event->Fields().LevelPack > 0) {
      WorldMapUIMediator->ShowLevelPacksPopup();
      return;
    }
  }
  // A map already on screen is not opened again, only scrolled.
  if (!WorldMapUIMediator->IsShown()) Open(static_cast<std::int32_t>(ViewType::WorldMapUIView));
  // An event without a level pack is scrolled to by its own ID. Other caves, and a WithEvents cave
  // whose event was not found, are looked up by type with 0 as the id.
  if (event != nullptr)
    WorldMapUIMediator->ScrollToEvent(WorldMapEventType::WithEvents, event->ID());
  else
    WorldMapUIMediator->ScrollToEvent(cave->Type, 0);
}

void QuestsUIHelper::ArenaHint() {
  // The checks run from best to least: an enabled arena is opened directly, a clan member without
  // it is shown the science tree, and a player without a clan is asked to join one first.
  if (ScienceController->IsArenaEnabled()) {
    ScreenManager->ClearHistory(ViewType::ClansMenuView);
    Open(static_cast<std::int32_t>(ViewType::ClanArenaView));
  } else if (model::HasClan(*UserProfile)) {
    ScreenManager->ClearHistory(ViewType::ClansMenuView);
    ScienceMediator->ShowScienceTree(10);
  } else {
    UINotifier->Notify<UIEvents::TryToJoinNewbieClan>(ViewType::ClanArenaView);
  }
}

void QuestsUIHelper::ScienceHint() {
  if (!model::HasClan(*UserProfile)) {
    // The event carries the view the hint was aiming at, here the science screen; the arena and
    // clan hints each pass their own.
    UINotifier->Notify<UIEvents::TryToJoinNewbieClan>(ViewType::ClanScienceView);
    return;
  }
  ScreenManager->ClearHistory(ViewType::ClansMenuView);
  Open(static_cast<std::int32_t>(ViewType::ClanScienceView));
}

void QuestsUIHelper::ClanHint() {
  if (!model::HasClan(*UserProfile)) {
    UINotifier->Notify<UIEvents::TryToJoinNewbieClan>(ViewType::ClanProfileView);
    return;
  }
  ScreenManager->ClearHistory(ViewType::ClansMenuView);
  // Opened directly and not through Open, which passes empty arguments, because the profile needs
  // to know which clan to show. Reading the id relies on the HasClan check above, so it must stay
  // behind that return.
  ScreenManager->OpenPanelByView(ViewType::ClanProfileView, *UserProfile->ClanId(), true, true);
}

}  // namespace orvik::features::quests
