/*
 * Decides whether a kill yielded anything worth reporting and renders the kill as one line of
 * text.
 */
#include "model/events/mobs_events.h"

#include <fmt/core.h>

namespace orvik::model {

// One gain is enough: Souls of 1 with no loot and zero gold gives true, while no loot, zero souls
// and zero gold gives false.
bool MobData::HasValidation() const { return Loot || Souls > 0 || Gold > generic::Quad::Zero; }

// The arguments must stay in placeholder order: EntityId 12, Level 5 and Number 3 start the text
// with "[12:5:3]".
std::string MobData::ToString() const {
  return fmt::format("[{}:{}:{}][{}:{}][{}:{}:{}]", EntityId, Level, Number, Hp.ToString(), Type,
                     Gold.ToString(), Loot ? "True" : "False", Souls);
}

}  // namespace orvik::model
