#include "net/sync/validation_reply.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generic/json/reads.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/quest_events.h"
#include "model/events/validation_events.h"
#include "model/heroes/hero_data.h"
#include "model/quests/quest_data.h"

namespace orvik::net {

using generic::Json;
using model::ValidationEvents;

bool ValidationReplyParser::ParseResponse(const Json& reply) {
  _validation.Notify<ValidationEvents::ValidationResponseReceived>();
  bool failed = false;
  if (const Json::Object* entries = reply.IfObject()) {
    for (const auto& [key, value] : *entries) {
      if (key == "heroes" || key == "pending_heroes") {
        auto heroes = model::HeroData::ParseList(value);
        if (!heroes) {
          failed = true;
        } else if (key == "heroes" || !heroes->empty()) {
          _validation.Notify<ValidationEvents::HeroesReceived>(
              std::make_shared<const std::vector<model::HeroData>>(std::move(*heroes)));
        }
      } else if (key == "quests") {
        if (!value.IsArray()) continue;
        std::map<std::string, std::shared_ptr<const model::QuestData>> quests;
        for (auto& [id, quest] : model::QuestData::ParseList(value)) quests.emplace(id, std::move(quest));
        _quests.Notify<model::QuestEvents::UpdateData>(std::move(quests), std::string("validation"));
      } else if (key == "has_pending_loot") {
        if (value.IsBool()) _validation.Notify<ValidationEvents::PendingLootStatus>(value.AsBool());
      } else if (key == "has_pending_achievements") {
        if (value.IsBool()) _validation.Notify<ValidationEvents::PendingAchievementsStatus>(value.AsBool());
      } else if (key == "mail") {
        if (value.IsObject())
          _networking.Notify<model::NetworkingEvents::NewMailCountReceived>(
              generic::ReadOr(value, "new", std::int32_t{0}));
      } else if (key == "modifiers") {
        _networking.Notify<model::NetworkingSessionEvents::UpdateModifiers>(
            model::Modifiers::Parse(value.IsObject() ? &value : nullptr));
      }
    }
  }
  _validation.Notify<ValidationEvents::ValidationFinished>(failed);
  return !failed;
}

}  // namespace orvik::net
