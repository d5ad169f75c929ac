// Opens the altar's recycle popup with the current offers, shows the altar's packs on request, and
// carries out a confirmed recycle: the server is asked first, and only its answer takes the heroes and
// shards, issues the packs' loot and opens the popup again with fresh offers.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "framework/commands/base_command.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "model/events/event_groups.h"
#include "model/events/heroes_events.h"
#include "model/events/ui_events.h"
#include "model/heroes/hero_recycle.h"

namespace orvik::config {
class IBattlerConfig;
class IRecycleConfig;
class LootData;
}  // namespace orvik::config
namespace orvik::framework {
class ICommandRunner;
}
namespace orvik::model {
class IBankMediatorHelper;
class IDecksProfile;
class IGameplayController;
class IHeroStatsController;
class IHeroesProfile;
class ILootController;
class ILootHelper;
class IProgressProfile;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}
namespace orvik::ui {
class IPopupManager;
}

namespace orvik::features::heroes {

class ShowRecycleUIPopupCommand final : public framework::Command<int, int> {
 public:
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::IBankMediatorHelper, BankMediatorHelper);
  DEPENDENCY(config::IRecycleConfig, RecycleConfig);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(model::IHeroRecycleHelper, HeroRecycleHelper);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(framework::ICommandRunner, CommandRunner);
  DEPENDENCY(model::IHeroStatsController, HeroStatsController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IDecksProfile, DecksProfile);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  void Execute(int recycleLevel, int altarMapLevel) override;
  void OnInfoClick();
  void OnRecycle(const std::vector<model::HeroRecycleUIItemData>& datas);
  bool ProcessRewards(const std::vector<config::LootData>& loot);
  std::int32_t PacksCount() const { return _packsCount; }

 private:
  void ApplyLocally();
  void OnRecycleFailed();

  std::int32_t _recycleLevel = -1;
  std::int32_t _altarMapLevel = -1;
  std::int32_t _packsCount = 0;
  // What the server was asked to take, applied once it agrees.
  std::vector<model::HeroRecycleUIItemData> _sent;
};

}  // namespace orvik::features::heroes
