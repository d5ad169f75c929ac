// The commands that close the road of pending loot: collecting what killed mobs left from the game
// server, and showing any list of collected loot in the collected-loot popup.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "config/loot/loot_data.h"
#include "framework/commands/base_command.h"
#include "framework/events/notifier.h"
#include "model/events/event_groups.h"

namespace orvik::config {
class ILootConfig;
}

namespace orvik::model {
class ILootDescriber;
class ILootListUIFormer;
class ILootPopups;
struct CollectedLootPopupArgs;
}  // namespace orvik::model

namespace orvik::net {
class IRequestController;
}

namespace orvik::core {

// What showing collected loot needs, shared by both commands.
struct CollectedLootServices {
  const config::ILootConfig* LootConfig = nullptr;
  model::ILootPopups* Popups = nullptr;
  const model::ILootListUIFormer* LootListUIFormer = nullptr;
  model::ILootDescriber* LootDescriber = nullptr;
};

// The popup's arguments for a list; none for an empty one. Every element counts towards the rows, also
// those that are not shown.
std::shared_ptr<model::CollectedLootPopupArgs> MakeCollectedLootArgs(
    const CollectedLootServices& services, const std::vector<config::LootData>& loot, bool showHint,
    bool showBack);

template <class... Ts>
class CollectedLootCommand : public framework::Command<Ts...> {
 public:
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::ILootPopups, PopupManager);
  DEPENDENCY(model::ILootListUIFormer, LootListUIFormer);
  DEPENDENCY(model::ILootDescriber, LootDescriber);

  bool ShowHint = false;
  bool ShowBack = false;

 protected:
  CollectedLootServices Services() const {
    return {LootConfig, PopupManager, LootListUIFormer, LootDescriber};
  }
  // Queues the popup; a pressed cell opens that loot's hint, without a use button.
  void ShowCollected(const std::vector<config::LootData>& loot);
};

class ShowCollectedLootCommand final : public CollectedLootCommand<std::vector<config::LootData>> {
 public:
  void Execute(std::vector<config::LootData> loot) override { ShowCollected(loot); }
};

class CollectPendingLootCommand final : public CollectedLootCommand<> {
 public:
  DEPENDENCY(framework::INotifier<model::ILootEvent>, LootNotifier);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  void Execute() override;
};

}  // namespace orvik::core
