#include "features/quests/quests_ui_helper.h"

#include "config/enumerations/enumerations.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/quests/quest_entries.h"
#include "features/heroes/heroes_ui_mediator.h"
#include "model/clans/science_controller.h"
#include "model/clans/science_screens.h"
#include "model/events/ui_events.h"
#include "model/heroes/hero_services.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/players/user_profile.h"
#include "model/realm/realms_controller.h"
#include "model/ui/view_type.h"
#include "ui/hud/hud_mediator_interfaces.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::quests {

using config::QuestType;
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
    // The shop's lots, the altars and the caves are not in the game: their hints would lead nowhere.
    default:
      return false;
  }
}

bool QuestsUIHelper::HeroHintVisible(std::int32_t heroId) const {
  auto entry = HeroesConfig->GetHeroEntry(heroId);
  if (!entry) return false;
  if (entry->IsHidden) return true;
  if (const model::HeroData* hero = HeroesProfile->GetHeroData(heroId)) {
    if (hero->IsActiveAndNotShared()) return true;
    if (model::hero_state::IsOnMission(hero->State) || hero->Shared || hero->Dead()) return false;
  }
  return model::loot_helper::Count(*LootHelper, config::LootType::Gold) >=
         HeroLevelController->CostForUpgrade(heroId, 0, 1);
}

void QuestsUIHelper::Open(std::int32_t view) {
  ScreenManager->OpenPanelByView(static_cast<ViewType>(view), {}, true, true);
}

void QuestsUIHelper::ProcessHint(const config::QuestConfigEntry& quest) {
  ScreenManager->ClearHistory(ViewType::Undefined);
  switch (quest.Type) {
    case QuestType::UseClickerSkill:
      Open(static_cast<std::int32_t>(ViewType::AbilitiesView));
      break;
    case QuestType::UpgradeHero:
    case QuestType::TakeHero:
    case QuestType::ActivateHero:
      Open(static_cast<std::int32_t>(ViewType::HeroesView));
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
    default:
      break;
  }
}

void QuestsUIHelper::ArenaHint() {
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
  ScreenManager->OpenPanelByView(ViewType::ClanProfileView, *UserProfile->ClanId(), true, true);
}

}  // namespace orvik::features::quests
