/*
 * Prices artifact purchases and refunds from the config tables and the player's owned artifacts,
 * keeping no state of its own. Upgrade prices pass through one private formula call, which the
 * budget search repeats for different target levels. The next-artifact and reroll prices instead
 * look up a cost row by how many artifacts of the currency are owned. An unknown artifact answers
 * -1, while a missing cost row answers 0.
 */
#include "model/formulas/artifact_price_helper.h"

#include <cmath>

#include "config/artifacts/artifacts_config.h"
#include "model/formulas/clicker_math_helper.h"
#include "model/gameplay/constants.h"

namespace orvik::model {
namespace artifact_cost_step {

std::string MakeString(ArtifactCostStep step) {
  switch (step) {
    case ArtifactCostStep::One:
      return "x1";
    case ArtifactCostStep::Ten:
      return "x10";
    case ArtifactCostStep::TwentyFive:
      return "x25";
    case ArtifactCostStep::Hundred:
      return "x100";
    case ArtifactCostStep::Thousand:
      return "x1000";
    case ArtifactCostStep::Maximum:
      return "MAX";
    default:
      return "";
  }
}

// Steps through the sizes in a ring: Maximum wraps round to One, and so does Undefined or an
// unlisted value.
ArtifactCostStep Next(ArtifactCostStep step) {
  switch (step) {
    case ArtifactCostStep::One:
      return ArtifactCostStep::Ten;
    case ArtifactCostStep::Ten:
      return ArtifactCostStep::TwentyFive;
    case ArtifactCostStep::TwentyFive:
      return ArtifactCostStep::Hundred;
    case ArtifactCostStep::Hundred:
      return ArtifactCostStep::Thousand;
    case ArtifactCostStep::Thousand:
      return ArtifactCostStep::Maximum;
    default:
      return ArtifactCostStep::One;
  }
}

}  // namespace artifact_cost_step

namespace artifact_price {
namespace {

std::int64_t Price(const config::ArtifactEntry& entry, std::int32_t from, std::int32_t to) {
  return clicker_math::GetArtifactPrice(entry.BaseCost, entry.CostPower, from, to);
}

// The count is the key into the cost table, so it decides both the next-artifact and the reroll
// price. Entries below level 1 or unknown to the config do not count; hidden artifacts do,
// although CalculateRefund leaves them out.
std::int32_t OwnedOfCurrency(const config::IArtifactsConfig& config, std::span<const ArtifactData> owned,
                             std::int32_t currencyLootId) {
  std::int32_t count = 0;
  for (const ArtifactData& data : owned) {
    if (data.Level < 1) continue;
    auto entry = config.GetArtifactEntry(data.ID);
    if (entry && entry->Currency == currencyLootId) ++count;
  }
  return count;
}

}  // namespace

// The levels go to the formula unchecked: MaxLevel is not applied here, so the caller keeps the
// target within it.
std::int64_t GetCostForUpgrade(const config::IArtifactsConfig& config, std::int32_t artifactId,
                               std::int32_t currentLevel, std::int32_t targetLevel) {
  auto entry = config.GetArtifactEntry(artifactId);
  return entry ? Price(*entry, currentLevel, targetLevel) : -1;
}

// Binary search that relies on the price not falling as the target level rises. With BaseCost 100,
// CostPower 1, level 0, MaxLevel 10 and a limit of 2000, a target n costs 51 x n x n: 10 is too
// dear, 5 fits (1275), 7 does not (2499), so hi becomes 6, which fits at 1836.
std::int64_t GetCostForMaxUpgrade(const config::IArtifactsConfig& config, std::int32_t artifactId,
                                  std::int32_t currentLevel, std::int64_t costLimit, std::int32_t& level) {
  level = currentLevel;
  auto entry = config.GetArtifactEntry(artifactId);
  if (!entry) return -1;
  std::int32_t lo = currentLevel + 1;
  // A MaxLevel below 1 means the artifact has no cap of its own.
  std::int32_t hi = entry->MaxLevel < 1 ? config::ArtifactEntry::UnlimitedLevel : entry->MaxLevel;
  // At the last level nothing is left to buy; the search would otherwise answer a level below the
  // current one at no price.
  if (hi < lo) return 0;
  const std::int64_t first = Price(*entry, currentLevel, lo);
  // This check also sets up the loop's invariant: from here on lo is a level the budget can pay
  // for.
  if (first > costLimit) return first;
  while (true) {
    const std::int64_t top = Price(*entry, currentLevel, hi);
    if (top <= costLimit) {
      level = hi;
      return top;
    }
    // When hi is lo + 1, mid equals lo; trying hi first in each pass is what keeps the higher of
    // the two from being missed.
    const std::int32_t mid = lo + (hi - lo) / 2;
    const std::int64_t price = Price(*entry, currentLevel, mid);
    if (price > costLimit) {
      hi = mid - 1;
    } else if (lo < mid) {
      lo = mid;
    } else {
      level = lo;
      return price;
    }
  }
}

std::int64_t GetCostForNextArtifact(const config::IArtifactsConfig& config,
                                    std::span<const ArtifactData> owned, std::int32_t currencyLootId) {
  auto row = config.GetCostEntry(OwnedOfCurrency(config, owned, currencyLootId));
  return row ? row->NextArtifactCost : 0;
}

std::int64_t GetRerollCost(const config::IArtifactsConfig& config, std::span<const ArtifactData> owned,
                           std::int32_t currencyLootId) {
  auto row = config.GetCostEntry(OwnedOfCurrency(config, owned, currencyLootId));
  return row ? row->RerollCost : 0;
}

// Sums the spending per currency before taking the share, so rounding down happens once per
// currency. Spendings of 10 and 5 give 15 x 0.75 = 11, where rounding each artifact alone would
// give 7 + 3 = 10.
std::map<std::int32_t, std::int64_t> CalculateRefund(const config::IArtifactsConfig& config,
                                                     std::span<const ArtifactData> owned) {
  std::map<std::int32_t, std::int64_t> totals;
  for (const ArtifactData& data : owned) {
    if (data.Level <= 0) continue;
    auto entry = config.GetArtifactEntry(data.ID);
    if (!entry || entry->IsHidden) continue;
    auto& total = totals[entry->Currency];
    // The builtin stores the wrapped sum even when it overflows, so the total has to be
    // overwritten with the maximum.
    if (__builtin_add_overflow(total, data.CurrencySpent, &total)) total = INT64_MAX;
  }
  for (auto& [currency, total] : totals) {
    total =
        static_cast<std::int64_t>(std::floor(static_cast<double>(total) * constants::ArtifactRefundModifier));
  }
  return totals;
}

}  // namespace artifact_price
}  // namespace orvik::model
