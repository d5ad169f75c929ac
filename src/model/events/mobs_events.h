#pragma once

#include <cstdint>
#include <string>

#include "framework/events/event.h"
#include "generic/numbers/quad.h"
#include "model/events/event_groups.h"

namespace orvik::model {

// A killed mob and what it gave.
struct MobData {
  std::int32_t Number = 0;
  std::int32_t Level = 0;
  std::int32_t EntityId = 0;
  std::int32_t Type = 0;
  generic::Quad Hp;
  generic::Quad Gold;
  bool Loot = false;
  std::int64_t Souls = 0;

  // Only kills that gave loot, souls or gold are reported to the server.
  bool HasValidation() const;
  // "[entity:level:number][hp:type][gold:loot:souls]".
  std::string ToString() const;
};

// A gold mob the player touched.
struct MobTouchData {
  std::int32_t Level = 0;
  std::int32_t EntityId = 0;
  std::int32_t Type = 0;
  generic::Quad Gold;
};

// The events of the MobsEvents family.
struct MobsEvents {
  struct MobKilled : framework::Event<IMobsEvent, MobData> {};
  struct GoldMobTouched : framework::Event<IMobsEvent, MobTouchData> {};
};

}  // namespace orvik::model
