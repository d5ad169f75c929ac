#pragma once

#include <cstdint>
#include <vector>

#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "model/events/event_groups.h"

namespace orvik::config {
class ILootConfig;
}  // namespace orvik::config

namespace orvik::model {
class ILootHelper;
}  // namespace orvik::model

namespace orvik::net {

// Reads a progress package's reply, key by key in the reply's order, and hands each correction to the
// models that keep it. False when a hero list does not parse, which fails the package.
class ValidationReplyParser {
 public:
  ValidationReplyParser(framework::INotifier<model::IValidationEvent>& validation,
                        framework::INotifier<model::IQuestEvent>& quests,
                        framework::INotifier<model::INetworkingEvent>& networking,
                        framework::INotifier<model::IServerOfferEvent>* offers = nullptr)
      : _validation(validation), _quests(quests), _networking(networking), _offers(offers) {}

  // What the in-app ticket counts are checked against; without them "tickets" is passed over.
  void SetTicketSources(const config::ILootConfig* lootConfig, const model::ILootHelper* lootHelper) {
    _lootConfig = lootConfig;
    _lootHelper = lootHelper;
  }

  bool ParseResponse(const generic::Json& reply);

 private:
  // Sets the player's ticket counts to the server's, a ticket the server does not list to zero.
  void ReconcileTickets(const generic::Json& value);

  framework::INotifier<model::IValidationEvent>& _validation;
  framework::INotifier<model::IQuestEvent>& _quests;
  framework::INotifier<model::INetworkingEvent>& _networking;
  framework::INotifier<model::IServerOfferEvent>* _offers;
  const config::ILootConfig* _lootConfig = nullptr;
  const model::ILootHelper* _lootHelper = nullptr;
  // The known ticket ids, filled once from the loot configuration.
  std::vector<std::int32_t> _ticketIds;
};

}  // namespace orvik::net
