// The realm's titles on the server: the holders of the realm, and the award of a title by the
// ruling clan's leader once the title's opening delay since the coronation has passed and no holder
// keeps it.
#pragma once

namespace orvik::local_server::game {
class GameRoutes;
}

namespace orvik::local_server::game::realm {

void InstallTitleRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game::realm
