// The hint of a quest row: whether it is offered, and the screen, popup or shop lot it leads to.
#pragma once

#include <cstdint>

#include "config/enumerations/enumerations.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "model/events/event_groups.h"
#include "model/events/ui_events.h"

namespace orvik::config {
class ICavesConfig;
class IHeroesConfig;
struct QuestConfigEntry;
}  // namespace orvik::config

namespace orvik::model {
class IBankHelper;
class IHeroRecycleHelper;
class IHeroesProfile;
class IHeroLevelController;
class ILootHelper;
class IRealmsController;
class IScienceController;
class IClanScienceUIMediator;
class IProgressProfile;
class IUserProfile;
class IWorldMapConfig;
class IWorldMapEventEntry;
class IWorldMapUIMediator;
}  // namespace orvik::model

namespace orvik::ui {
class IAbilitiesUIMediator;
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::bank {
class IBankUIMediator;
class ILandscapeBankMediator;
}  // namespace orvik::features::bank
namespace orvik::features::heroes {
class IHeroesUIMediator;
}

namespace orvik::features::quests {

class QuestsUIHelper final : public framework::IDependent {
 public:
  // The bank's pages as the hints name them; the bank shows currencies and bonuses on one page.
  enum class BankTab : std::int8_t { Currency = 1, Heroes = 2, Bonuses = 3 };

  // How far above the hero the heroes list stops when a hint scrolls to it.
  static constexpr float HeroScrollOffset = 220;

  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(heroes::IHeroesUIMediator, HeroesUIMediator);
  DEPENDENCY(ui::IAbilitiesUIMediator, AbilitiesUIMediator);
  DEPENDENCY(model::IScienceController, ScienceController);
  DEPENDENCY(model::IClanScienceUIMediator, ScienceMediator);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::IHeroLevelController, HeroLevelController);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(model::IBankHelper, BankHelper);
  DEPENDENCY(bank::IBankUIMediator, BankUIMediator);
  DEPENDENCY(bank::ILandscapeBankMediator, LandscapeBankMediator);
  DEPENDENCY(model::IHeroRecycleHelper, HeroRecycleHelper);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(config::ICavesConfig, CavesConfig);
  DEPENDENCY(model::IWorldMapConfig, WorldMapConfig);
  DEPENDENCY(model::IWorldMapUIMediator, WorldMapUIMediator);

  bool IsHintVisible(const config::QuestConfigEntry& quest) const;
  // The calling screen hides itself first.
  void ProcessHint(const config::QuestConfigEntry& quest);
  // Opens the bank at the first lot of that kind priced in that currency (gold: any); a pack with a
  // quest mark goes first. Nothing happens when the bank has none.
  void ShowBankAndScrollToBankItem(config::BankItemType type, BankTab tab, config::LootType currency);
  void ShowBankAndScrollToItem(std::int32_t id, BankTab tab);

 private:
  bool HeroHintVisible(std::int32_t heroId) const;
  void Open(std::int32_t view);
  void ArenaHint();
  void ScienceHint();
  void ClanHint();
  bool CaveHintVisible(const config::QuestConfigEntry& quest) const;
  void CaveHint(std::int32_t caveId);
  void AltarHint();
  // The world-map event of a cave, none when the map has none.
  const model::IWorldMapEventEntry* CaveEvent(std::int32_t caveId) const;
};

}  // namespace orvik::features::quests
