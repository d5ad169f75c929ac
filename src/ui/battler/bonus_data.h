// What the battle screens show of one alliance bonus, and what the autochess panel lists of a group.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvik::ui {

// One bonus as the scrollers, the menu and the group menu show it.
struct BonusData {
  int32_t Id = 0;
  std::string Icon;
  int32_t Progress = 0;
  int32_t Specs = 0;
  std::string Descr;
  // The progress steps of the bonus's alliance group, one for each of its bonuses in group order.
  std::vector<int32_t> Groups;
  // The alliance's name, which captions its row over the bar; none leaves the row uncaptioned.
  std::string Title;

  bool operator==(const BonusData&) const = default;
};

// One alliance group in the autochess alliance panel.
struct ChessAlliancesBonusData {
  std::string Icon;
  // The group id.
  int32_t Id = 0;
  std::string Text;

  bool operator==(const ChessAlliancesBonusData&) const = default;
};

}  // namespace orvik::ui
