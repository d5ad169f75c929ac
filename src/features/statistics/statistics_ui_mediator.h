// Fills the statistics screen from the statistics profile and the player's stats, loot, league and VIP
// level: the ascension and VIP figures once an opening, the rest twice a second while it is open.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "features/statistics/statistics_ui_view.h"
#include "generic/routines/routine.h"
#include "model/stats/statistics_ui.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IArtifactsConfig;
class IBankConfig;
class IClanArenaConfig;
struct ArtifactEntry;
}  // namespace orvik::config
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::model {
class IArtifactsProfile;
class IClickerStats;
class IInfluenceController;
class ILootHelper;
class ILootStats;
class IProgressProfile;
class IScienceController;
class IUserProfile;
struct StatisticsProfile;
}  // namespace orvik::model

namespace orvik::features::statistics {

class StatisticsUIMediator final : public ui::BaseMediator<StatisticsUIView>,
                                   public model::IStatisticsUIMediator {
 public:
  // The sword whose effect multiplies the damage; the screen shows the damage with and without it.
  static constexpr std::int32_t SwordArtifactId = 20000;
  static constexpr float RefreshSeconds = 0.5F;

  DEPENDENCY(model::StatisticsProfile, StatisticsProfile);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IArtifactsProfile, ArtifactsProfile);
  DEPENDENCY(config::IArtifactsConfig, ArtifactsConfig);
  DEPENDENCY(model::IInfluenceController, InfluenceController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(model::ILootStats, LootStats);
  DEPENDENCY(config::IBankConfig, BankConfig);
  DEPENDENCY(config::IClanArenaConfig, ClanArenaConfig);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IScienceController, ScienceController);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

 private:
  generic::Steps Refresh();
  void UpdateClan(StatisticsUIView& view);
  void UpdateOnce(StatisticsUIView& view);
  void Update(StatisticsUIView& view);
  void StopRefresh();

  std::shared_ptr<generic::IRoutine> _updateRoutine;
  std::shared_ptr<const config::ArtifactEntry> _swordEntry;
};

}  // namespace orvik::features::statistics
