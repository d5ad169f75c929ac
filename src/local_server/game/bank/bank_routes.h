// The bank's routes on the server: a lot bought for a game currency is paid, checked and granted
// here, in the request's one transaction.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "local_server/game/game_routes.h"

namespace orvik::config {
struct BankEntry;
}  // namespace orvik::config

namespace orvik::local_server::game::bank {

void InstallBankRoutes(GameRoutes& routes);
// Promo codes: a code of the promo table grants its loot once to each player.
void InstallPromoRoutes(GameRoutes& routes);

// The screening group of an account, one of 1 to 3: the bank offers a player the lots whose screening
// groups hold it. Drawn once from the account's id, so it never changes.
std::int32_t ScreeningGroup(const std::string& accountUid);

// The offers of the session's reply: each real-money lot that the store sells in the bank is put on
// offer, so that the bank lists it once the store has priced it, and the calendar's priced offers
// running for the player follow.
generic::Json ServerOffersJson(RouteContext& context, const std::string& account);

// The real-money lots that the store sells, in row order; none where the server serves no game.
std::vector<std::shared_ptr<const config::BankEntry>> StoreLots(const RouteContext& context);
// The lot that the store sells under `productId`; none for a product of no lot.
std::shared_ptr<const config::BankEntry> StoreLot(const RouteContext& context, const std::string& productId);
// Whether the store sells `lot` to the player now: a lot the bank lists always, a hidden lot only while
// an offer of it runs for him, so that a lot sold through an offer alone is never bought around it.
bool StoreLotOnSale(RouteContext& context, const std::string& account, const config::BankEntry& lot);
// The VIP level the player bought, 0 before any: what profiles carry as "vip_account_level".
std::int64_t VipLevel(RouteContext& context, const std::string& account);
// Pays a gold pack of `modificator` into the purse, as a lot or an offer, in the paying request: the
// gold the game reckons for the request's "level" and "gold", held to the pack's gold at a level the
// player has reached under the game's ceiling of every gold bonus (409 past either), counted as gold
// earned. Answers the gold paid.
generic::Quad PayGoldPack(RouteContext& context, const std::string& account, const generic::Json& body,
                          generic::Quad modificator);
// What a validated store order gives: a pack's contents or a VIP level, granted in the request.
void GrantStoreLot(RouteContext& context, const std::string& account, const config::BankEntry& lot);

}  // namespace orvik::local_server::game::bank
