#include "battle_engine/field_pos.h"

#include "battle_engine/errors.h"

namespace orvik::battle_engine {

FieldPos ChessUtils::IndexToFieldPos(int32_t index, uint8_t fieldWitdh) {
  // A zero width would divide by zero; no board has one.
  if (fieldWitdh == 0) throw ArgumentError("Field width must be at least 1");
  return FieldPos(static_cast<uint8_t>(index % fieldWitdh), static_cast<uint8_t>(index / fieldWitdh));
}

}  // namespace orvik::battle_engine
