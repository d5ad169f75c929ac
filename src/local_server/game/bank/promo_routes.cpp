#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "generic/time/clock.h"
#include "local_server/game/bank/bank_routes.h"
#include "local_server/game/game_data.h"
#include "local_server/game/loot/loot_packs.h"
#include "local_server/game/player_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "model/bank/promos_controller.h"

namespace orvik::local_server::game::bank {

using generic::Json;

namespace {

std::size_t CodePoints(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0U) != 0x80U) ++count;
  return count;
}

// Whether the login has redeemed the code, on any of its realms: a code is the login's once, not its
// realm player's, or each realm would take it again. A redemption kept under a realm's player (as one
// was before) counts for its login.
bool AlreadyRedeemed(RouteContext& context, const std::string& login, const std::string& code) {
  auto row = context.db.Prepare(
      "SELECT 1 FROM game_promo_redemptions WHERE code = ?1 AND (account_uid = ?2 OR account_uid IN"
      " (SELECT player_uid FROM game_realm_players WHERE account_uid = ?2))");
  row.Bind(1, code).Bind(2, login);
  return row.Step();
}

// The code's loot, granted once a login to the player it plays: 403 once it was redeemed, 404 for no such
// code, 410 once it has ended. The code is compared exactly as typed and never written to a log.
Json Redeem(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Json body = ObjectBody(request);
  const std::string* code = body["code"].IfString();
  if (code == nullptr) Refuse(400, "No code");
  // No code is longer than the game lets a player type, so a longer text names none.
  if (code->empty() || CodePoints(*code) > model::IPromosController::MaxCodeLength) NotFound("No such code");
  const PromoCodeRow* promo = GameData::Of(context).PromoCode(*code);
  if (promo == nullptr) NotFound("No such code");
  if (AlreadyRedeemed(context, call.loginUid, promo->code)) Forbidden("The code is already used");
  if (promo->ends && context.clock.UtcNow() >= *promo->ends) Gone("The code has ended");
  context.db.Prepare("INSERT INTO game_promo_redemptions (account_uid, code, redeemed_at) VALUES (?, ?, ?)")
      .Bind(1, call.loginUid)
      .Bind(2, promo->code)
      .Bind(3, context.clock.UtcNow().ToString())
      .Run();
  std::map<std::int32_t, std::int64_t> loot = OpenPack(context, promo->loot, 1);
  for (const auto& [lootId, amount] : loot)
    if (amount > 0) GrantItem(context, call.accountUid, lootId, amount);
  Json reply = Json::MakeObject();
  reply.Set("loot", PackLootList(loot));
  return reply;
}

}  // namespace

void InstallPromoRoutes(GameRoutes& routes) {
  routes
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_promo_redemptions (account_uid TEXT NOT NULL, code TEXT NOT NULL,"
          " redeemed_at TEXT NOT NULL, PRIMARY KEY (account_uid, code))")
      .Add("POST", "/api/promo_codes/redeem", Access::Session, Redeem);
}

}  // namespace orvik::local_server::game::bank
