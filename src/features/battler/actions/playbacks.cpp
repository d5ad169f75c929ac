/*
 * Bounds-checked slot lookup for the playback records: with five cards, slots -1 and 5 both give
 * null.
 */
#include "features/battler/actions/playbacks.h"

#include "features/battler/card/battler_card.h"

namespace orvik::features::battler {

BattlerCard* BattlerActionPlayback::CardAt(std::int32_t position) const {
  if (position < 0 || static_cast<std::size_t>(position) >= Cards.size()) return nullptr;
  return Cards[static_cast<std::size_t>(position)].Get();
}

}  // namespace orvik::features::battler
