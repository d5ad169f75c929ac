// The quests' services in the game's container.
#pragma once

namespace orvik::framework {
class Container;
}

namespace orvik::features::quests {

// Registers the quests controller, which lives from the start of the game to take the session's quests.
void Install(framework::Container& container);

}  // namespace orvik::features::quests
