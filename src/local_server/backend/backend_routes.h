#pragma once

namespace orvik::local_server {
class RouteTable;
}

namespace orvik::local_server::backend {

// The backend services under "/api/v2/": profiles and linking, chats, purchases, remote resources,
// statistics, players and ping. Each group's routes and tables live in a file of their own.
void InstallBackend(RouteTable& routes);

void InstallProfileRoutes(RouteTable& routes);
void InstallChatRoutes(RouteTable& routes);
void InstallPurchaseRoutes(RouteTable& routes);
void InstallContentRoutes(RouteTable& routes);
void InstallServiceRoutes(RouteTable& routes);
// The operator's clock, under "/api/operator/clock".
void InstallOperatorClockRoutes(RouteTable& routes);
// The stand-in login provider's sign-in page and token check, under "/oauth/".
void InstallLoginProviderRoutes(RouteTable& routes);

}  // namespace orvik::local_server::backend
