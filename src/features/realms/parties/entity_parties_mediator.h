// The parties at a realm entity: `RecallPartiesMediator` calls a party of the player's back and issues
// what it brings home; `EntityPartiesMediator` lists one side's parties on an entity screen and recalls
// from that list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/battler/parties/entity_party_data.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/missions/mission_id.h"

namespace orvik::generic {
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::localization {
class ILocalization;
}  // namespace orvik::localization
namespace orvik::model {
class IBattlerClickerUIFormer;
class IDateTimeProvider;
class ILootController;
class ILootDescriber;
class IRealmEntitiesController;
class IUserProfile;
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

class EntityPartiesUIRoot;
class INetworkingRealmRequests;

// The recall without any screen of its own: the base sends the request and judges the answer, and
// a derived class supplies the spinner, the reaction to a recalled party and the error popup.
class RecallPartiesMediator : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(INetworkingRealmRequests, RealmRequests);
  // Tested before use: without it a refusal is not told to the player, and a failed recall that
  // was not stopped with others goes to the request controller's Abort.
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  // The entity the recall is sent to, which also picks the wording of the error messages. It must
  // be set together with RealmId before OnRecallParty.
  model::MissionId MissionId = model::MissionId::Default();
  std::int32_t RealmId = -1;

  void OnRecallParty(std::string partyId);

 protected:
  // Called with true when the recall starts and with false from the routine's final action, so an
  // override has to cope with being called after a failure too.
  virtual void ToggleRecallSpinner(bool active) = 0;
  // Called for status 200 and also for 404, so an override must not take it as proof that loot was
  // issued.
  virtual void OnSuccesfulRecall(const std::string& partyId) = 0;
  virtual void ShowErrorMessage(const std::string& message) = 0;

 private:
  void OnRecallFailed(net::RequestTask& task);
  // The id is taken by value because a coroutine keeps its own copy across the waits, while a
  // reference could outlive the caller's string.
  generic::Steps RecallRoutine(std::string partyId);
};

// Adds the list to the recall. Rows are rebuilt from a fresh request at each ShowParties, and a
// recall in between only removes its own row from the panel.
class EntityPartiesMediator : public RecallPartiesMediator {
 public:
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IRealmEntitiesController, RealmEntitiesController);
  DEPENDENCY(battler::BattlerPartySelector, PartySelector);
  DEPENDENCY(model::IBattlerClickerUIFormer, BattlerUIFormer);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(model::ILootDescriber, LootDescriber);

  // Not owned. It is set by Please on subscribing and null after unsubscribing, so code that
  // resumes after a wait has to test it.
  EntityPartiesUIRoot* View = nullptr;
  // The side asked for by the latest ShowParties; the answer holds both sides, and this chooses
  // between them.
  bool IsAttackers = false;
  generic::Enevt<> OnShow, OnClose;

  ~EntityPartiesMediator() override;

  void Please(EntityPartiesUIRoot* view, bool subscribe);
  void ShowParties(const model::MissionId& missionId, std::int32_t realmId, bool isAttackers);
  // Whether the listed side fights with the player's clan.
  bool Allies(bool isAttackers) const;

 protected:
  void ToggleRecallSpinner(bool active) override;
  void OnSuccesfulRecall(const std::string& partyId) override;
  void ShowErrorMessage(const std::string& message) override;
  // Virtual so that a derived mediator can change or replace the handing of finished rows to the
  // panel.
  virtual void Setup(std::vector<battler::EntityPartyData> rows, bool allies, const std::string& userId);

 private:
  void OnViewClose();
  void OnShowRune(std::int32_t lootId);
  generic::Steps ListRoutine();

  // The latest listing routine, kept so that a new ShowParties, an unsubscribe or the destructor
  // can stop it. It may refer to a routine that has already ended.
  std::shared_ptr<generic::IRoutine> _listing;
};

}  // namespace orvik::features::realms
