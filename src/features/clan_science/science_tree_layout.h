// The layout of a science tree's rows: which of five columns a node stands in, and which pipe pieces
// join it to the sciences it requires in the level above and beside it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "model/formulas/science_upgrades.h"

namespace orvik::config {
struct ScienceEntry;
}

namespace orvik::features::clan_science {

struct ClanScienceTreeUINodeItemData {
  bool IsUnlocked = false;
  std::shared_ptr<const config::ScienceEntry> Science;
  std::int64_t Progresss = 0;
  model::ScienceUpgrades::Offers Upgrades;
  bool PipeTop = false, PipeTopStart = false, PipeLeft = false, PipeRight = false, PipeTurnLeft = false,
       PipeTurnRight = false, PipeHalfLeft = false, PipeHalfRight = false, PipeFullLeft = false,
       PipeFullRight = false, PipeFullTopLeft = false, PipeFullTopRight = false, PipeHalfTopLeft = false,
       PipeHalfTopRight = false, PipeFinishTurnHalfLeft = false, PipeFinishTurnFullLeft = false,
       PipeFinishTurnFullRight = false, PipeFinishTurnHalfRight = false, PipeTopNoCross = false,
       PipeCrossThreeLeftHalf = false, PipeCrossThreeLeftAndTop = false, PipeCrossThreeRightAndTop = false,
       PipeCrossThree = false, PipeCrossFour = false;

  std::int64_t MaxProgress() const;
  bool Completed() const { return Progresss >= MaxProgress(); }
};

// The column, 0 to 4 with 2 the centre, of the node at `index` of a level of `count` nodes.
std::int32_t CalculateNodePosition(std::int32_t index, std::int32_t count);

// A science's required ids; empty for an unknown science.
using RequiredOf = std::function<std::vector<std::int32_t>(std::int32_t scienceId)>;

// Sets the pipe flags of the node at `index` of level `row` of `levels`, whose science requires
// `required`; `requiredOf` answers for its neighbours in the level.
void SetPipes(ClanScienceTreeUINodeItemData& node, const std::vector<std::int32_t>& required,
              const std::vector<std::vector<std::int32_t>>& levels, std::size_t row, std::size_t index,
              const RequiredOf& requiredOf);

}  // namespace orvik::features::clan_science
