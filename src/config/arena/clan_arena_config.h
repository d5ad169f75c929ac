// The clan arena's rounds, leagues by arena points, chests, and the prices of resetting its cooldown.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

#include "config/arena/arena_entries.h"
#include "config/tables/configurable.h"

namespace orvik::config {

class IClanArenaConfig {
 public:
  virtual ~IClanArenaConfig() = default;
  // The round, or the last round for an unknown id; null when there are no rounds.
  virtual std::shared_ptr<const ArenaRoundEntry> GetRoundEntry(int32_t id) const = 0;
  // Enabled leagues only.
  virtual std::shared_ptr<const ArenaLeagueEntry> GetLeagueEntry(int32_t id) const = 0;
  virtual const std::map<int32_t, std::shared_ptr<const ArenaLeagueEntry>>& AllLeagues() const = 0;
  virtual std::shared_ptr<const ArenaChestEntry> GetChestEntry(int32_t id) const = 0;
  // The league with the highest threshold the points have reached, lowest id first among equals.
  virtual std::shared_ptr<const ArenaLeagueEntry> FindLeague(int64_t points) const = 0;
  // The league with the lowest threshold above the points, lowest id first among equals.
  virtual std::shared_ptr<const ArenaLeagueEntry> FindNextLeague(int64_t points) const = 0;
  virtual int32_t CooldownResetPriceBase() const = 0;
  virtual int32_t CooldownResetPriceFactor() const = 0;
};

namespace clan_arena_detail {
struct Data {
  std::map<int32_t, std::shared_ptr<const ArenaRoundEntry>> rounds;
  std::map<int32_t, std::shared_ptr<const ArenaLeagueEntry>> leagues;
  std::unordered_map<int32_t, std::shared_ptr<const ArenaChestEntry>> chests;
  int32_t cooldownResetPriceBase = 0;
  int32_t cooldownResetPriceFactor = 0;
};
}  // namespace clan_arena_detail

class ClanArenaConfig final : public StagedConfigurable<clan_arena_detail::Data>, public IClanArenaConfig {
 public:
  static constexpr const char* CooldownResetBaseKey = "pvp_cooldown_reset_base";
  static constexpr const char* CooldownResetFactorKey = "pvp_cooldown_reset_factor";

  // Fails on a missing table, a repeated id, or a cooldown constant that is missing or not an integer.
  generic::Steps Configure(bool wait, ConfigTables tables) override;

  std::shared_ptr<const ArenaRoundEntry> GetRoundEntry(int32_t id) const override;
  std::shared_ptr<const ArenaLeagueEntry> GetLeagueEntry(int32_t id) const override;
  const std::map<int32_t, std::shared_ptr<const ArenaLeagueEntry>>& AllLeagues() const override {
    return Live().leagues;
  }
  std::shared_ptr<const ArenaChestEntry> GetChestEntry(int32_t id) const override;
  std::shared_ptr<const ArenaLeagueEntry> FindLeague(int64_t points) const override;
  std::shared_ptr<const ArenaLeagueEntry> FindNextLeague(int64_t points) const override;
  int32_t CooldownResetPriceBase() const override { return Live().cooldownResetPriceBase; }
  int32_t CooldownResetPriceFactor() const override { return Live().cooldownResetPriceFactor; }
};

}  // namespace orvik::config
