/*
 * Converts between board cells and scene points, and between battle indices and cells. Rows run
 * along one scene axis and columns along the other, with Landscape swapping the two in both
 * directions, so GetPosition and GetPoint have to change together. GetPoint may return a cell off
 * the board; Clamp brings it into the player's own half.
 */
#include "features/autochess/scene/board_geometry.h"

#include <algorithm>
#include <cmath>

#include "battle_engine/field_pos.h"
#include "model/chess/chess_rules.h"

namespace orvik::features::autochess {

// 2.5 gives 2 and 3.5 gives 4; -0.5 has floor -1, which is odd, so it gives 0. The final clamp
// keeps huge values within what the integer cast can hold.
std::int32_t RoundHalfEven(float value) {
  const double whole = std::floor(static_cast<double>(value));
  const double rest = static_cast<double>(value) - whole;
  double rounded = whole;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0)) rounded = whole + 1;
  return static_cast<std::int32_t>(std::clamp(rounded, -1.0e9, 1.0e9));
}

glm::vec3 BoardGeometry::GetPosition(BoardCell cell) const {
  const float shift = cell.Row < SplitPos ? -SplitSize : SplitSize;
  const float along = PointSize * static_cast<float>(cell.Row) + shift;
  const float across = PointSize * static_cast<float>(cell.Column);
  if (Landscape) return {along + Offset.x, CardHeight, across + Offset.y};
  return {across + Offset.x, CardHeight, along + Offset.y};
}

BoardCell BoardGeometry::GetPoint(glm::vec3 position) const {
  const float p = PointSize;
  const float s = SplitSize;
  const float split = static_cast<float>(SplitPos) * p;
  float d = Landscape ? position.x - Offset.x : position.z - Offset.y;
  if (d > split + s)
    d -= s;
  else if (d > split - s)
    d -= s / 2;
  const float across = Landscape ? position.z - Offset.y : position.x - Offset.x;
  // A zero or negative cell size would make the divisions meaningless, so cell (0, 0) is returned.
  if (!(p > 0)) return {};
  return {RoundHalfEven(across / p), RoundHalfEven(d / p)};
}

BoardCell BoardGeometry::Clamp(BoardCell cell) const {
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires, when a size is 0.
  cell.Row = std::clamp(cell.Row, 0, std::max(0, OwnHeight - 1));
  cell.Column = std::clamp(cell.Column, 0, std::max(0, Width - 1));
  return cell;
}

BoardCell BattleIndexCell(std::int32_t index) {
  const battle_engine::FieldPos pos =
      battle_engine::ChessUtils::IndexToFieldPos(index, ChessUtilsClient::DefaultFieldSize.X);
  return {pos.X, pos.Y};
}

const battle_engine::FieldPos ChessUtilsClient::DefaultFieldSize{model::chess::ChessConstants::FieldWidth,
                                                                 model::chess::ChessConstants::FieldHeight};

bool ChessUtilsClient::IsAtOpponentSide(std::int32_t id, const BoardGeometry& location) {
  return BattleIndexCell(id).Row >= location.OwnHeight;
}

}  // namespace orvik::features::autochess
