// What the rules and the screens open of the loot popups: the collected loot, the hint and the
// information of an item, the possible drops of a pack, and the rewards of a level's pack.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/loot/loot_data.h"
#include "framework/commands/base_command.h"
#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "model/gameplay/progress_controllers.h"
#include "model/loot/loot_popup_args.h"
#include "model/loot/pack_info_data.h"
#include "model/ui/view_type.h"

namespace orvik::config {
class ILevelRewardsConfig;
}

namespace orvik::framework {
class ICommandRunner;
}

namespace orvik::generic {
class IRoutineExecutor;
}

namespace orvik::model {
class IHeroesInfoHelper;
class ILootController;
class ILootDescriber;
}  // namespace orvik::model

namespace orvik::net {
class IOnlineController;
}

namespace orvik::ui {
class IPopupManager;
}

namespace orvik::features::loot {

// The loot popups as the rules open them, through the popup queue.
class LootPopupsPresenter final : public model::ILootPopups,
                                  public framework::IDependent,
                                  public generic::Tracked {
 public:
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(framework::ICommandRunner, CommandRunner);

  void ShowCollectedLoot(std::shared_ptr<model::CollectedLootPopupArgs> args) override;
  void ShowLootHint(std::shared_ptr<model::LootHintPopupArgs> args, bool force) override;
  void ShowInfo(const std::string& title, const std::string& text) override;
  void ShowIssuedLoot(std::shared_ptr<const model::IIssuedLootCollection> collection, bool force) override;
};

// Issues the loot of a level's reward pack once no popup is in the way, and shows it.
class ShowLevelPackRewardsCommand final : public framework::Command<int, std::vector<config::LootData>> {
 public:
  DEPENDENCY(config::ILevelRewardsConfig, LevelRewardsConfig);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(framework::ICommandRunner, CommandRunner);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(ui::IPopupManager, PopupManager);

  void Execute(int level, std::vector<config::LootData> loot) override;

 private:
  generic::Steps ExecuteRoutine(int level, std::vector<config::LootData> loot);
};

// What the clicker's rules call when a new highest level's pack gave loot.
class LevelPackRewardsPresenter final : public model::ILevelRewardsPresenter,
                                        public framework::IDependent,
                                        public generic::Tracked {
 public:
  DEPENDENCY(framework::ICommandRunner, CommandRunner);

  void ShowLevelPackRewards(std::int32_t level, std::vector<config::LootData> loot) override;
};

// Shows the possible drops of a pack, titled by the kind of preview.
class ShowPackInfoPopupCommand final
    : public framework::Command<std::shared_ptr<const model::PackInfoItemsData>, model::PackPopupDescrType,
                                bool> {
 public:
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::IHeroesInfoHelper, HeroesInfoHelper);
  DEPENDENCY(model::ILootDescriber, LootHelper);

  void Execute(std::shared_ptr<const model::PackInfoItemsData> packInfo, model::PackPopupDescrType type,
               bool force) override;
};

}  // namespace orvik::features::loot
