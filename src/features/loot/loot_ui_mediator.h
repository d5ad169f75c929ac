// Drives the inventory: lists the held loot of the chosen categories, opens a chest's screen or an
// item's hint on a tap, and follows loot changes with one refresh a frame.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "features/loot/loot_ui_view.h"
#include "framework/events/notifier.h"
#include "generic/routines/next_frame_refresh.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "model/events/ui_events.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IEvictionConfig;
}

namespace orvik::generic {
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class ILootDescriber;
class ILootListUIFormer;
class IProgressProfile;
}  // namespace orvik::model

namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::loot {

class ILootUIMediator {
 public:
  virtual ~ILootUIMediator() = default;
};

class LootUIMediator final : public ui::BaseMediator<LootUIView>, public ILootUIMediator {
 public:
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UiNotifier);
  DEPENDENCY(framework::INotifier<model::ILootEvent>, LootNotifier);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(config::IEvictionConfig, EvictionConfig);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::ILootListUIFormer, LootListUiFormer);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(ui::IScreenManager, ScreenManager);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

  const std::vector<config::LootType>& Filters() const { return _filters; }

 private:
  void Please(bool subscribe);
  void UpdateFilters(std::vector<config::LootType> filters);
  void UpdateLoot(bool saveScrollPosition);
  void OnLootClick(std::int32_t lootId, config::LootType type);
  void OnClose();
  void OnLootChanged(model::LootChangeData change);

  std::vector<config::LootType> _filters;
  generic::NextFrameRefresh _refresh;
};

}  // namespace orvik::features::loot
