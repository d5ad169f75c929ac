#pragma once

#include <cstdint>

#include "framework/events/event.h"
#include "generic/enums/enums.h"
#include "model/events/event_groups.h"

namespace orvik::model {

// The kind of a card battle being set up.
ORVIK_ENUM(BattlerBattleType, std::int32_t, Undefined = 0, Arena = 1, Siege = 2, ClanMine = 3, Avanpost = 4,
           Castle = 5, Lair = 6)

// The events of the BattlerEvents family.
struct BattlerEvents {
  struct BattleInit : framework::Event<IBattlerEvent, BattlerBattleType> {};
  // The battle view closed back to the game.
  struct BattleShown : framework::Event<IBattlerEvent> {};
};

}  // namespace orvik::model
