// The clan's army camp: the heroes members lend each other, refreshed by every reply that carries
// them, and the sending and taking back of the player's own heroes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/realm/camp_card.h"
#include "net/requests/request_vocabulary.h"

namespace orvik::core {
class IHeroesReviveController;
}  // namespace orvik::core

namespace orvik::model {
class IGameplayController;
class IHeroesHelper;
class IHeroesProfile;
class IHeroStatsController;
class ILootHelper;
class IUserProfile;
struct StopArgs;
}  // namespace orvik::model

namespace orvik::generic {
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::localization {
class ILocalization;
}  // namespace orvik::localization

namespace orvik::net {
class IOnlineController;
class IRequestController;
}  // namespace orvik::net

namespace orvik::ui {
class IPopupManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::realms {

class ICampController {
 public:
  virtual ~ICampController() = default;
  virtual const std::vector<model::CampCard>& Cards() const = 0;
  // Asks the server for the clan's camp; the reply's "hero_shares" refills it.
  virtual void Update(net::RequestSpinner spinner) = 0;
  // The camp holds this hero of the player's.
  virtual bool HasSharedCard(std::int32_t battleId) const = 0;
  virtual void Send(const std::vector<std::int32_t>& heroIds) = 0;
  virtual void Return(const std::string& shareId) = 0;
};

class CampController final : public ICampController, public framework::IDependent, public generic::Tracked {
 public:
  static constexpr const char* SharesKey = "hero_shares";
  static constexpr const char* ReturnErrorKey = "ARMY_CAMP_RETURN_ERROR";

  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::IHeroesHelper, HeroesHelper);
  DEPENDENCY(model::IHeroStatsController, HeroStatsController);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(core::IHeroesReviveController, ReviveController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(localization::ILocalization, Localization);

  void OnInjected() override;
  void OnDispose() override;

  const std::vector<model::CampCard>& Cards() const override { return _cards; }
  void Update(net::RequestSpinner spinner) override;
  bool HasSharedCard(std::int32_t battleId) const override;
  void Send(const std::vector<std::int32_t>& heroIds) override;
  void Return(const std::string& shareId) override;

  // Keeps the cards when the account may use the camp, and announces the list.
  void Restore(std::vector<model::CampCard> cards);

 private:
  void OnGameStopped(model::StopArgs args);
  void OnLeftClan();
  generic::Steps SendRoutine(std::string clanId, std::vector<std::int32_t> heroIds);
  void ShowBusy(bool busy);
  // The camp lists fewer heroes of the player's than his game holds lent: the server gave some back.
  generic::Steps CheckLentHeroes();

  std::vector<model::CampCard> _cards;
  // The cards of the player's that the camp's last list held, whatever the account's camp rights.
  std::size_t _ownCards = 0;
  bool _lentCheckDue = false;
};

}  // namespace orvik::features::realms
