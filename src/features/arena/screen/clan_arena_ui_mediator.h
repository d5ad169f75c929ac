// Drives the clan arena screen: the league and the member's standing, the cooldown between fights
// frame by frame with its paid reset, the league table, the attack that switches the game into an
// arena fight, and through its own chests mediator the prize chests.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "features/arena/screen/clan_arena_chests_ui_mediator.h"
#include "features/arena/screen/clan_arena_ui_view.h"
#include "framework/events/notifier.h"
#include "model/events/event_groups.h"
#include "model/events/ui_events.h"
#include "model/players/player_records.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IClanArenaConfig;
}
namespace orvik::framework {
class IFactoryContainer;
}
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::model {
class IClanProfile;
class IHeroesHelper;
class IInfluenceController;
class IMagicBottlesHelper;
}  // namespace orvik::model

namespace orvik::features::arena {

using ArenaPlayer = std::shared_ptr<const model::Player>;

class ClanArenaUIMediator final : public ui::NetworkingMediator<ClanArenaUIView, ArenaPlayer> {
 public:
  // How fast the cooldown's look fades once it has ended, a second.
  static constexpr double TimerFadeSpeed = 2;

  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(framework::INotifier<model::IPVPEvent>, PVPNotifier);
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(config::IClanArenaConfig, ClanArenaConfig);
  DEPENDENCY(model::IClanProfile, ClanProfile);
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);
  DEPENDENCY(model::IInfluenceController, InfluenceController);
  DEPENDENCY(model::IMagicBottlesHelper, MagicBottlesHelper);
  DEPENDENCY(model::IHeroesHelper, HeroesHelper);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);

  void OnInjected() override;

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

  void Setup();
  void UpdateTimers(float deltaTime);
  void UpdateAttackState(std::vector<std::int32_t> heroIds = {});
  void OnResetCooldown();
  void OnShowResetPopup();
  void OnAttackButtonClick();
  void OnLeaguesInfoButtonClick();

  bool CanStartBattle() const { return _canStartBattle; }
  double AnimationState() const { return _animationState; }
  ClanArenaChestsUIMediator& Chests() { return _chests; }

 private:
  void Please(bool subscribe);
  std::int64_t InfluencePoints() const;
  double Timer() const;
  generic::Steps UpdateProgress();

  ClanArenaChestsUIMediator _chests;
  bool _canStartBattle = false;
  double _animationState = 0;
  double _previousTimer = 0;
  std::shared_ptr<generic::IRoutine> _updateTimersRoutine;
};

}  // namespace orvik::features::arena
