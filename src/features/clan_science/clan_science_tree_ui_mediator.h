// Drives the science tree screen: the selected tree's levels as rows of nodes with their pipes, rebuilt
// when that tree (or every tree) is fetched; a node opens the science node screen. It keeps each
// tree's scroll position while the game runs, and which science was opened last.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <vector>

#include "features/clan_science/clan_science_tree_ui_view.h"
#include "framework/events/notifier.h"
#include "model/clans/science_screens.h"
#include "model/events/event_groups.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class ISciencesConfig;
}
namespace orvik::model {
class IScienceController;
class IScienceRequests;
}  // namespace orvik::model
namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::clan_science {

class ClanScienceTreeUIMediator final : public ui::BaseMediator<ClanScienceTreeUIView>,
                                        public model::IClanScienceTreeUIMediator {
 public:
  DEPENDENCY(framework::INotifier<model::IScienceEvent>, ScienceNotifier);
  DEPENDENCY(model::IScienceRequests, ScienceRequests);
  DEPENDENCY(model::IScienceController, ScienceController);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(config::ISciencesConfig, SciencesConfig);
  DEPENDENCY(model::IClanScienceUIMediator, ClanScienceUIMediator);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

  std::int64_t SelectedScience() const override { return _selectedScience; }
  void OpenClanScienceNodeView(std::int64_t tree, std::int64_t id, bool check) override;
  void UpdateScienceNodes();

 private:
  void Please(bool subscribe);
  void OnTreeUpdated(std::int32_t treeId);
  void OnNodeClick(std::int64_t id);

  std::int64_t _selectedScience = 0;
  std::map<std::int32_t, float> _scrollPositions;
};

}  // namespace orvik::features::clan_science
