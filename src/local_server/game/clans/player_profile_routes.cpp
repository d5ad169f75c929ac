/*
 * Answers a GET for one player's profile as a JSON object. The id from the address is tried first
 * among the world's bots, whose profile the population builds; otherwise it must belong to a
 * stored player or a clan member, and the reply is gathered field by field from the stores. Fields
 * with nothing to show are left out, so a reader must expect their keys to be missing.
 */
#include "local_server/game/clans/player_profile_routes.h"

#include <optional>
#include <string>

#include "local_server/backend/backend_auth.h"
#include "local_server/game/abilities/ability_store.h"
#include "local_server/game/achievements/achievement_store.h"
#include "local_server/game/bank/bank_routes.h"
#include "local_server/game/battler/league_decks.h"
#include "local_server/game/chat/chat_routes.h"
#include "local_server/game/chess/chess_results.h"
#include "local_server/game/clans/influence_store.h"
#include "local_server/game/game_data.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/player_store.h"
#include "local_server/game/realm/realm_players.h"
#include "local_server/game/realm/realm_titles.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/calendar.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/standings.h"

namespace orvik::local_server::game::clans {

namespace {

using generic::Json;

// Looks without creating anything, so that Profile can refuse an unknown id before it reaches
// LoadOrCreatePlayer.
bool PlayerExists(RouteContext& context, const std::string& id) {
  auto query = context.db.Prepare("SELECT 1 FROM game_players WHERE account_uid = ?");
  query.Bind(1, id);
  return query.Step();
}

// Whether a training battle has a defence to fight: a saved league deck holding a card the player still
// owns.
bool HasDefence(RouteContext& context, const std::string& id) {
  const std::optional<battler::StoredDeck> deck = battler::LoadDeck(context, id);
  if (!deck) return false;
  // One filled slot in any party is enough. Empty slots test false, so a saved deck whose cards
  // are all gone counts as no defence.
  for (const model::BattlerDeckParty& party : battler::Cards(context, id, deck->defence))
    for (const auto& card : party.Cards)
      if (card) return true;
  return false;
}

Json Profile(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  // The route's pattern has captured this, so it holds at least one character and only letters,
  // digits and hyphens.
  const std::string id = request.matches[0];
  const std::int32_t period = world::Calendar::Period(context);
  auto population = world::BotPopulation::Of(context);
  // Whether the caller has blocked the player, so that the profile offers to lift the block.
  const bool blacklisted = chat::IsBlocked(context, call.accountUid, id);
  // A bot's id returns from here, ahead of the existence check and of LoadOrCreatePlayer, so no
  // player record is loaded or made for it.
  if (std::optional<world::Bot> bot = population.Find(id)) {
    Json profile = population.ProfileJson(*bot, period);
    profile.Set("blacklisted", blacklisted);
    return profile;
  }
  // A player is known once he has played, or once a clan lists him.
  if (!PlayerExists(context, id) && !world::MembershipOf(context, id)) NotFound("No such player");

  // What anyone may see of a player: never its account, science, deck or settings.
  const PlayerRecord player = LoadOrCreatePlayer(context, id);
  Json profile = Json::MakeObject();
  profile.Set("id", id);
  SetShownName(profile, context, id, player.name);
  profile.Set("avatar_url", LoadAvatar(context, id));
  profile.Set("country", LoadCountry(context, id));
  profile.Set("realm_id", realm::RealmOf(context, id));
  profile.Set("max_reached_level", player.maxReachedLevel);
  profile.Set("ascension_count", AscensionCount(context, id));
  profile.Set("vip_account_level", bank::VipLevel(context, id));
  profile.Set("badges", achievements::BadgesJson(context, id));
  profile.Set("best_heroes", BestHeroesJson(context, id));
  // The one field here that depends on who asks; the others follow from the id in the address. The
  // bot's branch sets it too.
  profile.Set("blacklisted", blacklisted);
  // The clan arena's battles, which the profile's statistics show as won of fought.
  profile.Set("influence", MemberInfluenceJson(LoadMemberInfluence(context, id)));
  profile.Set("has_defence", HasDefence(context, id));
  if (std::optional<Json> title = realm::HeldTitleJson(context, id))
    profile.Set("realm_title", std::move(*title));
  if (auto seen = LoadActivity(context, id).lastSeen) profile.Set("last_seen_at", backend::TimeText(*seen));
  // A membership may still yield a null JSON, and then the key is left out rather than sent as
  // null.
  if (auto membership = world::MembershipOf(context, id)) {
    Json clan = world::MembershipJson(context, *membership);
    if (!clan.IsNull()) profile.Set("clan_info", std::move(clan));
  }
  // The place is counted with the population's league rivals for the same period, so both calls
  // must be given the one period read at the top. A player without a standing gets no league key.
  if (auto standing =
          world::StandingOf(context, world::kLeagueBoard, period, id, population.LeagueRivals(period))) {
    Json league = Json::MakeObject();
    league.Set("league_id", standing->group);
    league.Set("rank", standing->place);
    league.Set("points", standing->points);
    profile.Set("battler_score_info", std::move(league));
  }
  // A chess period of zero or less leaves the key out.
  if (std::int32_t chessPeriod = chess::CurrentChessPeriod(context); chessPeriod > 0)
    profile.Set("autochess_score_info", chess::ScoreInfoJson(context, id, chessPeriod));
  return profile;
}

}  // namespace

void InstallPlayerProfileRoutes(GameRoutes& routes) {
  // The trailing slash is optional and stays outside the captured group: "/api/users/ab-12/" gives
  // the handler "ab-12".
  routes.Add("GET", "/api/users/([0-9A-Za-z-]+)/?", Access::Session, Profile);
}

}  // namespace orvik::local_server::game::clans
