// Binds the achievements screen to the achievements: asks the server for the statistics when it opens
// and every fifteen seconds while it is open, fills the grid and the overall share on every update,
// and marks what it showed as seen.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "features/achievements/achievements_ui_view.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "model/events/ui_events.h"
#include "ui/screens/base_mediator.h"

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class IAchievementsController;
}

namespace orvik::features::achievements {

class IAchievementsUIMediator {
 public:
  virtual ~IAchievementsUIMediator() = default;
};

class AchievementsUIMediator final : public ui::BaseMediator<AchievementsUIView>,
                                     public IAchievementsUIMediator {
 public:
  static constexpr float RefreshSeconds = 15;

  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::IAchievementEvent>, AchievementNotifier);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(model::IAchievementsController, AchievementsController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

 private:
  void Please(bool subscribe);
  void UpdateView();
  void OnGameStopped(model::StopArgs args);
  void OnTooltipShown();
  void OnTooltipClosed();
  generic::Steps Refresh();

  std::shared_ptr<generic::IRoutine> _refresh;
};

}  // namespace orvik::features::achievements
