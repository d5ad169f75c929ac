#pragma once

#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "model/events/event_groups.h"

namespace orvik::net {

// Reads a progress package's reply, key by key in the reply's order, and hands each correction to the
// models that keep it. False when a hero list does not parse, which fails the package.
class ValidationReplyParser {
 public:
  ValidationReplyParser(framework::INotifier<model::IValidationEvent>& validation,
                        framework::INotifier<model::IQuestEvent>& quests,
                        framework::INotifier<model::INetworkingEvent>& networking)
      : _validation(validation), _quests(quests), _networking(networking) {}

  bool ParseResponse(const generic::Json& reply);

 private:
  framework::INotifier<model::IValidationEvent>& _validation;
  framework::INotifier<model::IQuestEvent>& _quests;
  framework::INotifier<model::INetworkingEvent>& _networking;
};

}  // namespace orvik::net
