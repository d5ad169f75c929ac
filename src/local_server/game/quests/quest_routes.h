// The quest routes: the lists, the client's own counts, and the rewards of tasks, point steps and
// the newbie list, each granted once by the server from its own tables.
#pragma once

namespace orvik::local_server::game {
class GameRoutes;
}

namespace orvik::local_server::game::quests {

void InstallQuestRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game::quests
