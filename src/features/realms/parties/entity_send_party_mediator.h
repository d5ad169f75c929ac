// The logic of the send-party panel: it puts a party together from the player's own cards or the
// clan's army camp, counts what the sending costs, revives the dead heroes, sends the party to the
// entity and books the units and the mount it spent. The entity screens make one of the small
// mediators below it, each placing and closing the panel its own way.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/realms/parties/entity_send_party_root.h"
#include "features/realms/parties/send_party_data.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/realm/realm_entities.h"

namespace orvik::config {
class IBattlerConfig;
class IHeroesConfig;
class ILootConfig;
}  // namespace orvik::config
namespace orvik::core {
class IHeroesReviveController;
}  // namespace orvik::core
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::localization {
class ILocalization;
}  // namespace orvik::localization
namespace orvik::model {
class IBattlerClickerUIFormer;
class IDateTimeProvider;
class IGameplayController;
class IHeroesHelper;
class IHeroesProfile;
class ILootDescriber;
class ILootHelper;
class IUserProfile;
struct CampCard;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
class RequestTask;
}  // namespace orvik::net
namespace orvik::ui {
class IPopupManager;
class ISpinner;
}  // namespace orvik::ui
namespace orvik::features::battler {
class BattlerPartySelector;
}  // namespace orvik::features::battler

namespace orvik::features::realms {

class ICampController;
class INetworkingRealmRequests;

class EntitySendPartyMediator : public framework::IDependent,
                                public generic::Tracked,
                                private ISendPartyFacts {
 public:
  static constexpr const char* NoConnectionKey = "POPUP_NO_SERVER_CONNECTION";
  static constexpr const char* CampErrorKey = "CREATE_SQUAD_SELECT_ARMYCAMP_SEND_ERROR";
  static constexpr const char* LowRankKey = "CREATE_SQUAD_SELECT_ARMYCAMP_LOW_RANK";
  static constexpr const char* WarriorKey = "CLAN_ROLE_WARRIOR";
  static constexpr const char* SharedIcon = "hero_shared_icon";

  using Entity = std::shared_ptr<const model::RealmEntityData>;

  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IHeroesHelper, HeroesHelper);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(ICampController, CampController);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(core::IHeroesReviveController, ReviveController);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(battler::BattlerPartySelector, PartySelector);
  DEPENDENCY(model::IBattlerClickerUIFormer, BattlerUIFormer);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(INetworkingRealmRequests, RealmRequests);

  EntitySendPartyUIRoot* View = nullptr;
  std::optional<SendPartyData> SendParty;
  Entity Data;

  ~EntitySendPartyMediator() override;

  void Please(EntitySendPartyUIRoot* view, bool subscribe);
  virtual void Show(Entity entity);
  virtual void ShowMessagePopup(const std::string& message);

  // The player's clan rank lets him use the army camp's cards.
  bool MayShare() const;
  bool Sending() const { return _sendRunning; }

  // The panel's events, public so that a screen's own buttons can raise them too.
  void OnAddCard(model::BattlerHeroUIInfo card, std::int64_t count);
  void OnRemoveCard(std::int32_t slot);
  void OnToggledShared(bool shared);
  void OnSend();
  void OnCampUpdated();

  // What the panel asks.
  std::vector<EntitySendPartyUIRoot::Card> SelectedCards() const;
  std::vector<model::BattlerPartyCardData> AvailableCards(bool shared) const;
  SendPartyAddCardData CalculateAddCardData(const model::BattlerHeroUIInfo& card) const;
  std::pair<bool, std::string> PartySendState() const;
  std::pair<std::int64_t, std::string> SendLootCount() const;

 protected:
  const model::client_consts::LootConstant& Mount() const;
  void NewParty();
  void Recompute();

 private:
  // ISendPartyFacts
  battle_engine::CardType TypeOf(std::int32_t cardId) const override;
  std::int32_t LootOf(std::int32_t cardId) const override;
  bool IsDead(const model::BattlerHeroUIInfo& card) const override;
  std::int64_t RevivePrice(const model::BattlerHeroUIInfo& card) const override;
  bool Enough(std::int32_t lootId, std::int64_t count) const override;

  const model::CampCard* CampCardOf(const std::string& shareId) const;
  // Takes out the camp cards that are gone from the camp or stand in a party now; true when any went.
  bool DropTakenCampCards();
  void Lock(bool locked);
  void Redraw(bool savePosition);
  void OnSendFailed(net::RequestTask& task);
  generic::Steps SendRoutine();

  bool _locked = false;
  // The routine may end within its own start, so its running is kept apart from its handle.
  bool _sendRunning = false;
  std::shared_ptr<generic::IRoutine> _sending;
};

}  // namespace orvik::features::realms
