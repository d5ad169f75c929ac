// Where the cells of the autochess board stand in the scene, and which cell a point of the board is
// over: the one placement rule that the board's cards, its battle cards and its input share.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "battle_engine/field_pos.h"

namespace orvik::features::autochess {

// A cell of the board, (column, row); rows from 0 on the player's own side.
struct BoardCell {
  std::int32_t Column = 0;
  std::int32_t Row = 0;
  bool operator==(const BoardCell&) const = default;
};

struct BoardGeometry {
  // The first row of the opponent's half: the gap between the halves lies before it.
  static constexpr std::int32_t SplitPos = 4;
  // Height of a card standing on the board.
  static constexpr float CardHeight = 0.19F;

  std::int32_t Width = 7;
  std::int32_t Height = 8;
  std::int32_t OwnHeight = 4;
  float PointSize = 1.4F;
  float SplitSize = 0;
  // The centre of cell (0, 0) on the board plane, as (x, z).
  glm::vec2 Offset{0, 0};
  // In landscape the board turns a quarter: rows run along x, columns along z.
  bool Landscape = false;

  glm::vec3 GetPosition(BoardCell cell) const;
  // The cell nearest a point of the board plane, the gap between the halves taken out; halves round
  // to the even cell.
  BoardCell GetPoint(glm::vec3 position) const;
  // The cell with its row clamped into the own half, then its column onto the board.
  BoardCell Clamp(BoardCell cell) const;
  bool IsInside(BoardCell cell) const { return Clamp(cell) == cell; }
};

// The client's rules of the battle field that a round's cards stand on by battle index.
struct ChessUtilsClient {
  // Six columns, eight rows.
  static const battle_engine::FieldPos DefaultFieldSize;
  // Whether the card of a battle index stands on the opponent's half of the board.
  static bool IsAtOpponentSide(std::int32_t id, const BoardGeometry& location);
};

// The cell of a battle index on the battle field, six cells wide.
BoardCell BattleIndexCell(std::int32_t index);
// Rounds to the nearest integer, halves to the even neighbour.
std::int32_t RoundHalfEven(float value);

}  // namespace orvik::features::autochess
