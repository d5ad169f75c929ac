// The save's own parts as the running game makes and restores them: the player's general values,
// PvP, settings, statistics, offers and the clan arena, read from the live profiles.
#pragma once

#include <optional>

#include "generic/json/json.h"

namespace orvik::framework {
class IFactoryContainer;
}
namespace orvik::model {
class IDataStorage;
}

namespace orvik::app::composition {

// The save snapshot to attach to a state event, an object from save path to snapshot; none when a
// profile it needs is missing.
std::optional<generic::Json> PrepareGameSave(framework::IFactoryContainer& services);

// Writes a loaded save state back into the profiles; a missing snapshot gives its defaults.
void RestoreGameSave(framework::IFactoryContainer& services, const model::IDataStorage& storage);

}  // namespace orvik::app::composition
