/*
 * Gives a generated opponent its JSON and text forms and fills the record of a PvP run.
 */
#include "model/pvp/pvp_records.h"

#include <utility>

#include <fmt/core.h>

namespace orvik::model {

generic::Json PVPOpponentData::ToDictionary() const {
  generic::Json dict = generic::Json::MakeObject();
  dict.Set(NameKey, Name);
  dict.Set(FlagKey, Flag);
  return dict;
}

std::string PVPOpponentData::ToString() const { return fmt::format("{}:{}:{}", Name, Flag, Level); }

// The strings and the hero pointer come by value and are moved into the members, so temporaries
// are not copied. A null hero entry means no hero.
PVPInfo::PVPInfo(std::string opponentName, std::string opponentFlag, VersusOutcome outcome,
                 config::LootType rewardType, std::int64_t rewardValue,
                 std::shared_ptr<const config::HeroConfigEntry> heroEntry)
    : _opponentName(std::move(opponentName)),
      _opponentFlag(std::move(opponentFlag)),
      _outcome(outcome),
      _rewardType(rewardType),
      _rewardValue(rewardValue),
      _heroEntry(std::move(heroEntry)) {}

}  // namespace orvik::model
