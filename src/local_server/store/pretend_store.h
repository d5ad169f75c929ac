// The pretend store front of the store edition: a checkout that pays, cancels, fails or pays later
// without any money, the orders it took, and the check of an order that the client waits on.
#pragma once

#include <string>

#include "local_server/server/route_table.h"

namespace orvik::local_server::store {

// How a checkout ends when the request does not choose: "pay", "cancel", "fail" or "later".
inline constexpr const char* kDefaultOutcome = "pay";
// An order paid later is paid this long after its checkout, on the server's clock.
inline constexpr int kLaterSeconds = 60;

void InstallPretendStore(RouteTable& routes);

// The caller's paid order of `identifier`, taken for validation: true the first time only, so that an
// order is granted once; false for an order of someone else, of another product, or not paid.
bool TakePaidOrder(RouteContext& context, const std::string& account, const std::string& orderId,
                   const std::string& identifier);
// Whether the order was already taken by its owner for that product, so a repeated validation
// answers as the first did without granting again.
bool OrderTaken(RouteContext& context, const std::string& account, const std::string& orderId,
                const std::string& identifier);

}  // namespace orvik::local_server::store
