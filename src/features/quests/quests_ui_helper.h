// The hint of a quest row: whether it is offered, and the screen, popup or shop lot it leads to.
#pragma once

#include <cstdint>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "model/events/event_groups.h"
#include "model/events/ui_events.h"

namespace orvik::config {
class IHeroesConfig;
struct QuestConfigEntry;
}  // namespace orvik::config

namespace orvik::model {
class IHeroesProfile;
class IHeroLevelController;
class ILootHelper;
class IRealmsController;
class IScienceController;
class IClanScienceUIMediator;
class IUserProfile;
}  // namespace orvik::model

namespace orvik::ui {
class IAbilitiesUIMediator;
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::heroes {
class IHeroesUIMediator;
}

namespace orvik::features::quests {

class QuestsUIHelper final : public framework::IDependent {
 public:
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

  bool IsHintVisible(const config::QuestConfigEntry& quest) const;
  // The calling screen hides itself first.
  void ProcessHint(const config::QuestConfigEntry& quest);

 private:
  bool HeroHintVisible(std::int32_t heroId) const;
  void Open(std::int32_t view);
  void ArenaHint();
  void ScienceHint();
  void ClanHint();
};

}  // namespace orvik::features::quests
