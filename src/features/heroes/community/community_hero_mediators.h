// The mediators of the special heroes' popups. The community hero's walks the player through linking
// the account, joining the community (pausing the game while the player is away in the browser and
// asking the server every 1.5 s whether the join was seen) and taking the hero. The clan hero's leads a
// player without a clan to one.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "features/heroes/community/community_hero_views.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "ui/screens/base_mediator.h"

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::localization {
class ILocalization;
}  // namespace orvik::localization
namespace orvik::model {
class IGameplayController;
class IHeroesHelper;
class IUserProfile;
struct IUIEvent;
}  // namespace orvik::model
namespace orvik::net {
class INetworkingProfileRequests;
class IRequestController;
}  // namespace orvik::net
namespace orvik::ui {
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::heroes {

class IDiscordHeroMediator {
 public:
  virtual ~IDiscordHeroMediator() = default;
};

class DiscordHeroMediator final : public ui::BaseMediator<DiscordHeroView>, public IDiscordHeroMediator {
 public:
  // The text key whose value is the community's invitation address.
  static constexpr const char* InviteUrlKey = "DISCORD_INVITE_URL";
  static constexpr double ProfilePollSeconds = 1.5;
  static constexpr double GameplayOnDelaySeconds = 0.5;

  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(framework::INotifier<model::ISettingsEvent>, SettingsNotifier);
  DEPENDENCY(framework::INotifier<model::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(model::IHeroesHelper, HeroesHelper);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::INetworkingProfileRequests, ProfileRequests);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(localization::ILocalization, Localization);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

  void UpdateState();
  void OnAct(model::DiscordHeroState state);
  void Close();
  // Pauses or resumes the sounds and the interaction, once each way.
  void SwitchGameplay(bool play);
  void OnGameUnpausedOrGainedFocus();
  bool WaitingJoin() const { return _waitingJoin; }
  bool Polling() const { return _updProfileRoutine != nullptr; }

 private:
  void Please(bool subscribe);
  void StopRoutine(std::shared_ptr<generic::IRoutine>& routine);
  generic::Steps UpdateProfileRoutine();
  generic::Steps DelayedGameplayOn();

  std::shared_ptr<generic::IRoutine> _updProfileRoutine;
  std::shared_ptr<generic::IRoutine> _gameplayRoutine;
  bool _waitingJoin = false;
  bool _insidePoll = false;
};

class IClanHeroMediator {
 public:
  virtual ~IClanHeroMediator() = default;
};

class ClanHeroMediator final : public ui::BaseMediator<ClanHeroView>, public IClanHeroMediator {
 public:
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(ui::IScreenManager, ScreenManager);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void Close();
  // Closes the popup and tries the newbie clan, whose command then opens the clan's screen.
  void Join();
};

}  // namespace orvik::features::heroes
