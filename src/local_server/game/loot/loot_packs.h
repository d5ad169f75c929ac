// Opening packs on the server: what a chest or a bought pack gives, and the loot list of a reply.
#pragma once

#include <cstdint>
#include <map>

#include "config/loot/pack_formats.h"
#include "generic/json/json.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server::game {

// What opening `pack` `times` times gives, drawn from the server's draws: a fixed pack gives each of its
// items, a weighted one the item of one draw per opening, a drawn pack opened in its turn. In a fixed pack
// nested packs count as what they always give.
std::map<std::int32_t, std::int64_t> OpenPack(const RouteContext& context, const config::PackFormats& pack,
                                              std::int64_t times);
// [{"config_id", "amount"}...] in id order.
generic::Json PackLootList(const std::map<std::int32_t, std::int64_t>& loot);

}  // namespace orvik::local_server::game
