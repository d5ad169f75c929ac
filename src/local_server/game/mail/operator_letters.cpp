// The operator's notices: system letters of maintenance, gifts and changes to the game, posted to
// chosen players or to every player the server keeps, by whoever holds the operator's token. Without a
// token in the settings the route is not offered.
#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "config/loot/loot_config.h"
#include "generic/json/json.h"
#include "generic/time/clock.h"
#include "generic/time/date_time.h"
#include "generic/time/time_span.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/mail/mail_routes.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "local_server/world/letter_store.h"
#include "model/mail/letters.h"

namespace orvik::local_server::game::mail {

namespace {

using generic::DateTime;
using generic::Json;

// A whole number that fits 64 bits; none for anything else.
std::optional<std::int64_t> Whole(const Json* value) {
  if (value == nullptr || !value->IsInteger()) return std::nullopt;
  try {
    return value->AsInt();
  } catch (const generic::JsonError&) {
    return std::nullopt;
  }
}

// A loot id written as an object's key.
std::int32_t LootIdOf(const std::string& id) {
  const std::optional<std::int32_t> lootId = game::WholeInt(id);
  if (!lootId) throw RouteError{400, "A loot id is a number", "items"};
  return *lootId;
}

// Adds an amount of one loot to the gift, refusing loot the table does not hold and an amount of
// nothing or less.
void AddGift(RouteContext& context, world::Letter& letter, std::int32_t lootId, const Json& amount) {
  // A letter's loot is taken into the player's store and sent back in every session: an id the
  // loot table does not hold would stand there as an item the game cannot show or use.
  if (GameData::Of(context).Loot()[lootId] == nullptr)
    throw RouteError{400, "Every loot id is an item of the loot table", "items"};
  const auto count = Whole(&amount);
  if (!count || *count <= 0) throw RouteError{400, "Every amount is above nothing", "items"};
  letter.items.emplace_back(lootId, *count);
}

// Every player the server keeps: the accounts on their home realm and their players on the others.
std::set<std::string> EveryPlayer(RouteContext& context) {
  std::set<std::string> players;
  auto rows = context.db.Prepare(
      "SELECT account_uid FROM game_players UNION SELECT player_uid FROM game_realm_players");
  while (rows.Step()) players.insert(rows.Text(0));
  return players;
}

ServerResponse PostNotice(const ServerRequest& request, RouteContext& context) {
  backend::RequireOperator(request, context);

  const Json body = request.JsonBody();
  const Json* notice = body.Find("notice");
  const std::string* name = notice != nullptr ? notice->IfString() : nullptr;
  if (name == nullptr || !model::OfflineMailHelper::SubtypeOf(model::MailType::System, *name))
    throw RouteError{400, "The notice is one of the system letters' names", "notice"};

  world::Letter letter;
  letter.type = "system";
  letter.body.Set("subtype", *name);
  if (*name == "maintenance_upcoming") {
    const Json* starting = body.Find("starting_at");
    const std::string* text = starting != nullptr ? starting->IfString() : nullptr;
    auto start = text != nullptr ? DateTime::TryParse(*text) : std::nullopt;
    if (!start) throw RouteError{400, "An upcoming maintenance names when it starts", "starting_at"};
    const std::int64_t seconds = Whole(body.Find("duration")).value_or(0);
    if (seconds < 0) throw RouteError{400, "A maintenance lasts no less than nothing", "duration"};
    letter.body.Set("starting_at", backend::TimeText(*start));
    letter.body.Set("duration", seconds);
  }
  if (const Json* items = body.Find("items"); items != nullptr && !items->IsNull()) {
    // A gift's loot, as a letter of the game holds it ({"50": 3}) or as the flat list of ids and
    // amounts that a player's attachments are ([50, 3, ...]).
    if (items->IsObject()) {
      for (const auto& [id, amount] : items->AsObject()) AddGift(context, letter, LootIdOf(id), amount);
    } else if (items->IsArray() && items->AsArray().size() % 2 == 0) {
      const auto& flat = items->AsArray();
      for (std::size_t i = 0; i < flat.size(); i += 2) {
        const auto id = Whole(&flat[i]);
        if (!id || *id < INT32_MIN || *id > INT32_MAX)
          throw RouteError{400, "A loot id is a number", "items"};
        AddGift(context, letter, static_cast<std::int32_t>(*id), flat[i + 1]);
      }
    } else {
      throw RouteError{400, "The items are loot ids with their amounts", "items"};
    }
  }
  if (body.Find("expires_in_days") != nullptr) {
    const auto days = Whole(body.Find("expires_in_days"));
    if (!days || *days <= 0 || *days > 3650)
      throw RouteError{400, "A notice lasts from a day to ten years", "expires_in_days"};
    letter.expiresAt = context.clock.UtcNow() + generic::TimeSpan::FromDays(static_cast<double>(*days));
  }

  std::set<std::string> recipients;
  if (const Json* to = body.Find("to"); to != nullptr && !to->IsNull()) {
    if (!to->IsArray()) throw RouteError{400, "The recipients are a list of player ids", "to"};
    const std::set<std::string> known = EveryPlayer(context);
    for (const Json& id : to->AsArray()) {
      const std::string* player = id.IfString();
      if (player == nullptr || !known.contains(*player))
        throw RouteError{404, "No such player", "player_not_found"};
      recipients.insert(*player);
    }
  } else {
    recipients = EveryPlayer(context);
  }
  std::int64_t posted = 0;
  for (const std::string& recipient : recipients)
    if (!world::PostLetter(context, recipient, letter).empty()) ++posted;
  Json reply = Json::MakeObject();
  reply.Set("posted", posted);
  return ServerResponse::Json(reply, 200);
}

}  // namespace

void InstallOperatorLetterRoutes(RouteTable& routes) {
  routes.Add("POST", "/api/operator/letters/?", PostNotice)
      .BoundBody("POST", "/api/operator/letters/?", kMostGameBody);
}

}  // namespace orvik::local_server::game::mail
