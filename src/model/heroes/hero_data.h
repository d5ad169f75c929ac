#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "model/missions/mission_id.h"

namespace orvik::model {

ORVIK_ENUM(HeroState, std::int32_t, Inactive = 0, Active = 1, Mining = 2, MiningInactive = 3, Dead = 4,
           DeadInactive = 5, Entiting = 6, EntitingInactive = 7)

namespace hero_state {
// The state of a record's text in any letter case; any other text is Inactive.
HeroState Parse(std::string_view text);
std::string_view ToText(HeroState state);
bool IsOnMission(HeroState state);
}  // namespace hero_state

// One owned hero as the server describes it.
struct HeroData {
  std::int32_t ConfigId = 0;
  HeroState State = HeroState::Inactive;
  std::int32_t Level = 0;
  std::int32_t Rarity = 0;
  std::int32_t Gild = 0;
  std::int32_t Stars = 0;
  MissionId MisssionId;
  std::optional<generic::DateTime> InfinityGemSince;
  std::optional<generic::DateTime> DeadUntil;
  std::optional<generic::DateTime> MissionTill;
  std::int32_t Valor = 0;
  std::int32_t Cap = 0;
  std::vector<std::int32_t> Runes = std::vector<std::int32_t>(4, 0);
  std::vector<std::int32_t> Talents;
  bool Shared = false;

  bool Active() const { return State == HeroState::Active; }
  bool Inactive() const { return State == HeroState::Inactive; }
  bool Dead() const { return State == HeroState::Dead; }
  bool HasInfinityGem() const { return InfinityGemSince.has_value(); }
  bool IsActiveAndNotShared() const { return Active() && !Shared; }
  bool IsInactiveAndNotShared() const { return Inactive() && !Shared; }

  // Null for a value that is not an object or a record without "state".
  static std::optional<HeroData> Parse(const generic::Json& dict);
  // Null as a whole when the list is not a list or any element does not parse.
  static std::optional<std::vector<HeroData>> ParseList(const generic::Json& list);
  static std::optional<std::vector<std::int32_t>> ParseIds(const generic::Json& list);
  // The record in the server's form, which Parse reads back to an equal record.
  generic::Json ToJson() const;

  friend bool operator==(const HeroData&, const HeroData&) = default;
};

}  // namespace orvik::model
