// The rows of the weekly sieges: boss sieges with their bosses and generation hours, labyrinths with
// their bosses, and the bosses of the royal hunt's lairs, with the elite levels that sieges give.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/tables/entries.h"
#include "generic/enums/enums.h"

namespace orvik::config {

ORVIK_ENUM(BossSiegeEliteLevel, std::int32_t, None = 0, Low = 1, Average = 2, High = 3, Gun = 1000)

// The bonus an elite level gives, in percent: 5 for each level and 5 more, 100 for a gun, 1 when not
// elite.
inline std::int32_t ToBonus(BossSiegeEliteLevel level) {
  switch (level) {
    case BossSiegeEliteLevel::Low:
    case BossSiegeEliteLevel::Average:
    case BossSiegeEliteLevel::High:
      return 5 * static_cast<std::int32_t>(level) + 5;
    case BossSiegeEliteLevel::Gun:
      return 100;
    default:
      return 1;
  }
}

// A list of ids as the siege tables write them: spaces removed, cut at ","; an empty cell is an
// empty list, and an empty piece between two commas throws as any cell that is not an integer.
std::vector<std::int32_t> ParseSiegeIdList(std::string_view cell);

// What every weekly siege shows: its texts and the currency its points are counted in.
struct BaseSiegeEntry : LocalizableConfigEntry {
  // The id of the royal hunt's rating, which the boss sieges hold beside their own.
  static constexpr std::int32_t LairSiegeId = 2147483647;

  virtual const std::string& CurrencyIcon() const { return _currencyIcon; }
  virtual void SetCurrencyIcon(std::string icon) { _currencyIcon = std::move(icon); }
  virtual const std::string& CurrencyInfo() const { return _currencyInfo; }
  virtual void SetCurrencyInfo(std::string info) { _currencyInfo = std::move(info); }

 private:
  std::string _currencyIcon;
  std::string _currencyInfo;
};

// One boss siege. A list whose column the file lacks stays absent; the rewards read it as empty.
struct BossSiegeEntry final : BaseSiegeEntry {
  std::optional<std::vector<std::int32_t>> BossIds;
  std::optional<std::vector<std::int32_t>> PlaceRewardIds;
  std::optional<std::vector<std::int32_t>> ScoreRewardIds;
  std::optional<std::vector<std::int32_t>> ClanPlaceRewardIds;
  std::optional<std::vector<std::int32_t>> ClanScoreRewardIds;
  std::optional<std::vector<std::int32_t>> ClanMemberPlaceRewardIds;
  std::optional<std::vector<std::int32_t>> ClanMemberScoreRewardIds;
  std::optional<std::vector<std::int32_t>> BigBossIds;
  std::optional<std::vector<std::int32_t>> ClanBossIds;
  // Battle card to its elite level; an id under two elite columns keeps the later column's level.
  std::map<std::int32_t, BossSiegeEliteLevel> EliteHeroes;
  std::set<std::int32_t> EliteGuns;

  // Columns are matched exactly against the lower-cased header; unknown ones are passed over.
  static std::shared_ptr<BossSiegeEntry> ParseFromTable(const CsvRow& row,
                                                        std::span<const std::string> header);
  // The royal hunt's rating, shown among the sieges: hidden, enabled, with every list empty.
  static std::shared_ptr<BossSiegeEntry> MakeLairSiegeEntry();
  void SetupClanScoreRewards(std::span<const std::int32_t> ids) {
    ClanScoreRewardIds = std::vector<std::int32_t>(ids.begin(), ids.end());
  }
};

// A boss that players of a siege attack.
struct BossSiegeBossEntry final : ClickerConfigEntry {
  std::int32_t BossType = 0;
  std::int32_t Players = 0;
  std::string BossName;
  // The battle card of the boss.
  std::int32_t BossId = 0;
  std::int64_t Points = 0;

  static std::shared_ptr<const BossSiegeBossEntry> ParseFromTable(const CsvRow& row,
                                                                  std::span<const std::string> header,
                                                                  std::span<const ColumnRule> validHeader);
};

// The hours of the day, ascending, at which bosses of one type appear.
struct BossSiegeGenerationEntry final : HideableConfigEntry {
  std::int32_t BossType = 0;
  // A start covers itself and the following duration - 2 hours, never past 23; overlapping starts
  // repeat hours.
  std::vector<std::int32_t> Hours;

  static std::shared_ptr<const BossSiegeGenerationEntry> ParseFromTable(const CsvRow& row,
                                                                        std::span<const std::string> header);
};

// One labyrinth: its rewards, the heroes that open it and its elite cards.
struct LabyrinthEntry final : BaseSiegeEntry {
  std::optional<std::vector<std::int32_t>> ScoreRewardIds;
  std::optional<std::vector<std::int32_t>> SecretRewardIds;
  // Owning any one of these opens the week's labyrinth; absent when the file has no such column.
  std::optional<std::vector<std::int32_t>> UnlockHeroes;
  std::set<std::int32_t> Elites;

  // Every labyrinth counts its points in the same currency.
  const std::string& CurrencyIcon() const override;
  const std::string& CurrencyInfo() const override;

  static std::shared_ptr<LabyrinthEntry> ParseFromTable(const CsvRow& row,
                                                        std::span<const std::string> header);
};

struct LabyrinthBossEntry final : ClickerConfigEntry {
  LabyrinthBossEntry() = default;
  LabyrinthBossEntry(std::int32_t id, std::string name, std::int32_t players, std::int32_t bossId,
                     std::int64_t points, bool isHidden, bool isEnabled)
      : ClickerConfigEntry(id, isEnabled, isHidden),
        Players(players),
        BossName(std::move(name)),
        BossId(bossId),
        Points(points) {}
  std::int32_t Players = 0;
  std::string BossName;
  std::int32_t BossId = 0;
  std::int64_t Points = 0;

  static std::shared_ptr<const LabyrinthBossEntry> ParseFromTable(const CsvRow& row,
                                                                  std::span<const std::string> header,
                                                                  std::span<const ColumnRule> validHeader);
};

// A boss of a lair of the royal hunt.
struct LairSiegeBossEntry final : ClickerConfigEntry {
  // Its place in its lair's chain.
  std::int32_t SortId = 0;
  std::int32_t Players = 0;
  std::string BossName;
  std::int32_t BossId = 0;
  std::int64_t Points = 0;
  // The lowest lair level that offers it.
  std::int32_t LairLevel = 0;

  // `lair` is accepted for the callers' sake and changes nothing.
  static std::shared_ptr<const LairSiegeBossEntry> ParseFromTable(const CsvRow& row,
                                                                  std::span<const std::string> header,
                                                                  std::span<const ColumnRule> validHeader,
                                                                  std::int32_t lair);
};

}  // namespace orvik::config
