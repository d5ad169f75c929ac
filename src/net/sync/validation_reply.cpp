/*
 * Turns the reply to a progress package into notifications for the models, with one branch for
 * each known key and other keys passed over. Most branches notify as they are read, but offers are
 * held until the loop ends and go out just before ValidationFinished. A hero list or an offer that
 * does not parse marks the reply as failed without stopping the loop, so later corrections still
 * arrive. Tickets are first compared with the local counts.
 */
#include "net/sync/validation_reply.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/loot/loot_config.h"
#include "config/loot/loot_entries.h"
#include "config/loot/loot_json.h"
#include "generic/json/reads.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/quest_events.h"
#include "model/events/server_offers_events.h"
#include "model/events/validation_events.h"
#include "model/heroes/hero_data.h"
#include "model/loot/loot_helper.h"
#include "model/offers/server_offers.h"
#include "model/quests/quest_data.h"

namespace orvik::net {

using generic::Json;
using model::ValidationEvents;

bool ValidationReplyParser::ParseResponse(const Json& reply) {
  _validation.Notify<ValidationEvents::ValidationResponseReceived>();
  bool failed = false;
  std::optional<model::ServerOfferList> offers;
  // A reply that is not an object has no keys to handle and still finishes as a success.
  if (const Json::Object* entries = reply.IfObject()) {
    for (const auto& [key, value] : *entries) {
      if (key == "heroes" || key == "pending_heroes") {
        // An empty "heroes" list is announced, while an empty "pending_heroes" list is dropped.
        auto heroes = model::HeroData::ParseList(value);
        if (!heroes) {
          failed = true;
        } else if (key == "heroes" || !heroes->empty()) {
          _validation.Notify<ValidationEvents::HeroesReceived>(
              std::make_shared<const std::vector<model::HeroData>>(std::move(*heroes)));
        }
      } else if (key == "quests") {
        // A value of the wrong type is skipped here and does not fail the reply.
        if (!value.IsArray()) continue;
        std::map<std::string, std::shared_ptr<const model::QuestData>> quests;
        // Should an id come twice, emplace keeps the first quest.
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
      } else if (key == "offers") {
        if (!value.IsArray()) continue;
        // A malformed offer fails the reply, and none of its offers is announced.
        try {
          model::ServerOfferList parsed;
          for (const Json& item : value.AsArray()) {
            if (!item.IsObject()) continue;
            if (model::ServerOfferPtr offer = model::ServerOfferParser::TryParse(item))
              parsed.push_back(offer);
          }
          // Set only after the last item has parsed, so an exception at the third leaves nothing
          // to announce. An empty array does set it, and an empty list is then sent.
          offers = std::move(parsed);
        } catch (const model::ServerOfferFormatError&) {
          failed = true;
        }
      } else if (key == "tickets") {
        ReconcileTickets(value);
      } else if (key == "modifiers") {
        _networking.Notify<model::NetworkingSessionEvents::UpdateModifiers>(
            model::Modifiers::Parse(value.IsObject() ? &value : nullptr));
      }
    }
  }
  // Without an offers notifier the list is dropped, though a malformed offer has still failed the
  // reply.
  if (offers && _offers) _offers->Notify<model::ServerOffersEvents::OffersReceived>(std::move(*offers));
  _validation.Notify<ValidationEvents::ValidationFinished>(failed);
  return !failed;
}

void ValidationReplyParser::ReconcileTickets(const Json& value) {
  if (_lootConfig == nullptr || _lootHelper == nullptr) return;
  // Once filled, the ids are not read again, so later configuration changes go unseen; while the
  // list is empty, each call tries again.
  if (_ticketIds.empty()) {
    for (const auto& ticket : _lootConfig->GetInappTickets())
      if (ticket) _ticketIds.push_back(ticket->ID());
  }
  if (!value.IsArray()) return;
  std::vector<config::LootData> loot =
      config::loot_json::ParseList(value, false).value_or(std::vector<config::LootData>());
  bool changed = false;
  for (std::int32_t id : _ticketIds) {
    generic::Quad local =
        _lootHelper->Count(config::LootType::InappTicket, id, model::LootStorageType::Default);
    // Looked up afresh for each id, because the emplace_back below can move the storage and
    // invalidate iterators.
    auto listed = std::find_if(loot.begin(), loot.end(),
                               [id](const config::LootData& item) { return item.Id() == id; });
    generic::Quad server = listed != loot.end() ? listed->Count() : generic::Quad::Zero;
    // Holding 3 with 3 listed changes nothing. Holding 3 with 5 listed sets the flag and lets the
    // listed 5 stand; holding 3 with none listed also adds a zero entry.
    if (local == server) continue;
    changed = true;
    // A held ticket the server no longer lists drops to zero; a listed count, higher or lower, stands.
    if (listed == loot.end() && local > server) loot.emplace_back(id, generic::Quad::Zero);
  }
  // One difference sends the whole list, matching entries included.
  if (changed) _validation.Notify<ValidationEvents::LootUpdate>(std::move(loot));
}

}  // namespace orvik::net
