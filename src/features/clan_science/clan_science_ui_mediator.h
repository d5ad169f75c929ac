// Drives the clan science screen: a row for each science tree, rebuilt whenever a tree is fetched, and
// the tree screen opened for a row; it keeps which tree was opened last for the tree and node screens.
#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "features/clan_science/clan_science_ui_view.h"
#include "framework/events/notifier.h"
#include "model/clans/science_screens.h"
#include "model/events/event_groups.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class ISciencesConfig;
}
namespace orvik::model {
class IScienceRequests;
}
namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::clan_science {

class ClanScienceUIMediator final : public ui::BaseMediator<ClanScienceUIView>,
                                    public model::IClanScienceUIMediator {
 public:
  DEPENDENCY(framework::INotifier<model::IScienceEvent>, ScienceNotifier);
  DEPENDENCY(model::IScienceRequests, ScienceRequests);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(config::ISciencesConfig, SciencesConfig);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

  std::int32_t SelectedTree() const override { return _selectedTree; }
  void SetSelectedTree(std::int32_t id) override { _selectedTree = id; }
  void ShowScienceTree(std::int32_t id) override;
  // Any tree's update rebuilds every row.
  void UpdateScienceTrees(std::int32_t treeId);

 private:
  void Please(bool subscribe);

  std::int32_t _selectedTree = 0;
};

}  // namespace orvik::features::clan_science
