#pragma once
// A cell of the autochess board, and the turn of a board index into a cell.

#include <cstdint>
#include <string>

namespace orvik::battle_engine {

struct FieldPos {
  uint8_t X = 0;
  uint8_t Y = 0;

  FieldPos() = default;
  FieldPos(uint8_t x, uint8_t y) : X(x), Y(y) {}

  bool Equals(const FieldPos& other) const { return X == other.X && Y == other.Y; }
  bool operator==(const FieldPos& other) const { return Equals(other); }
  int32_t GetHashCode() const {
    return (int32_t{X} * 397) ^ int32_t { Y };
  }
  std::string ToString() const { return std::to_string(X) + ":" + std::to_string(Y); }
};

struct ChessUtils {
  // Column and row of `index` on a board `fieldWitdh` wide, each kept in its low 8 bits;
  // a width of 0 raises ArgumentError.
  static FieldPos IndexToFieldPos(int32_t index, uint8_t fieldWitdh);
};

}  // namespace orvik::battle_engine
