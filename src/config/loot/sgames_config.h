// The two sets of slot-game combinations; nothing in the game fills or asks them yet.
#pragma once

#include <cstdint>
#include <map>

#include "config/loot/recycle_entry.h"
#include "config/tables/configurable.h"

namespace orvik::config {

class SgamesConfig final : public BaseConfigurable {
 public:
  // Reads no table: empties both sets.
  generic::Steps Configure(bool, ConfigTables) override {
    _baseCombinations.clear();
    _lampCombinations.clear();
    co_return;
  }
  const std::map<uint32_t, SgamesCombinationEntry>& BaseCombinations() const { return _baseCombinations; }
  const std::map<uint32_t, SgamesCombinationEntry>& LampCombinations() const { return _lampCombinations; }

 private:
  std::map<uint32_t, SgamesCombinationEntry> _baseCombinations;
  std::map<uint32_t, SgamesCombinationEntry> _lampCombinations;
};

}  // namespace orvik::config
