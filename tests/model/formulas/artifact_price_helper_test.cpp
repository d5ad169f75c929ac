/*
 * Checks artifact prices: the highest level a budget can buy, the cost of the next artifact and of
 * a reroll, and the refund. FakeArtifacts supplies the configuration from memory, with artifacts
 * kept by id and cost rows by number owned. The price functions receive it through the
 * IArtifactsConfig interface, so each test fills it first and then asks for prices. A last test
 * covers the labels and cycle of the upgrade step button values.
 */
#include "model/formulas/artifact_price_helper.h"

#include <gtest/gtest.h>

#include "config/artifacts/artifacts_config.h"
#include "model/formulas/clicker_math_helper.h"

namespace orvik::model {
namespace {

using config::ArtifactCostEntry;
using config::ArtifactEntry;

class FakeArtifacts final : public config::IArtifactsConfig {
 public:
  void Add(std::int32_t id, std::int32_t currency, std::int32_t baseCost, double power, std::int32_t maxLevel,
           bool hidden = false) {
    auto entry = std::make_shared<ArtifactEntry>();
    entry->ID = id;
    entry->Currency = currency;
    entry->BaseCost = baseCost;
    entry->CostPower = power;
    entry->MaxLevel = maxLevel;
    entry->IsHidden = hidden;
    _entries[id] = entry;
  }
  // Rows are found by position, so the order of the calls matters: the first row is the price with
  // nothing owned.
  void AddCost(std::int64_t next, std::int64_t reroll) {
    auto row = std::make_shared<ArtifactCostEntry>();
    row->NextArtifactCost = next;
    row->RerollCost = reroll;
    _costs.push_back(row);
  }
  std::shared_ptr<const ArtifactEntry> GetArtifactEntry(int32_t id) const override {
    auto found = _entries.find(id);
    // An unknown id gives null, which the price functions have to handle.
    return found == _entries.end() ? nullptr : found->second;
  }
  std::shared_ptr<const ArtifactEntry> FindArtifactEntryByLootID(int32_t) const override { return nullptr; }
  std::vector<std::shared_ptr<const ArtifactEntry>> GetAllArtifacts() const override { return {}; }
  std::shared_ptr<const ArtifactCostEntry> GetCostEntry(int32_t quantity) const override {
    if (_costs.empty()) return nullptr;
    // Quantities past the last row use that row. The empty case has to be handled first, because
    // size() - 1 would wrap around to a huge index.
    return _costs[std::min<std::size_t>(static_cast<std::size_t>(quantity), _costs.size() - 1)];
  }
  std::shared_ptr<const config::ArtifactPredefinedEntry> GetPredefinedEntry(int32_t) const override {
    return nullptr;
  }
  bool IsArtifactHidden(int32_t id) const override {
    // The null check comes first, so an unknown artifact counts as not hidden.
    return GetArtifactEntry(id) && GetArtifactEntry(id)->IsHidden;
  }

 private:
  std::map<std::int32_t, std::shared_ptr<const ArtifactEntry>> _entries;
  std::vector<std::shared_ptr<const ArtifactCostEntry>> _costs;
};

TEST(ArtifactPrice, MaxUpgradeFindsTheHighestAffordableLevel) {
  FakeArtifacts config;
  config.Add(1, 50, 10, 1.0, 0);  // unlimited levels
  config.Add(2, 50, 10, 1.0, 20);
  std::int32_t level = 0;
  // An unknown artifact costs -1, and the output level is set to the starting level 3 rather than
  // left at 0.
  EXPECT_EQ(artifact_price::GetCostForMaxUpgrade(config, 9, 3, 1000, level), -1);
  EXPECT_EQ(level, 3);
  // Together the three checks define the answer: the price fits the budget, it matches the normal
  // price for that range, and one more level would exceed it.
  for (std::int64_t limit : {std::int64_t{100}, std::int64_t{5000}, std::int64_t{123456789}}) {
    const std::int64_t price = artifact_price::GetCostForMaxUpgrade(config, 1, 3, limit, level);
    EXPECT_LE(price, limit);
    EXPECT_EQ(price, artifact_price::GetCostForUpgrade(config, 1, 3, level));
    EXPECT_GT(artifact_price::GetCostForUpgrade(config, 1, 3, level + 1), limit) << limit;
  }
  // Beyond the budget already at one level: that one level's price, and the level unchanged.
  EXPECT_EQ(artifact_price::GetCostForMaxUpgrade(config, 1, 3, 1, level),
            artifact_price::GetCostForUpgrade(config, 1, 3, 4));
  EXPECT_EQ(level, 3);
  // Capped by the highest level, and nothing to buy at it.
  artifact_price::GetCostForMaxUpgrade(config, 2, 3, INT64_MAX, level);
  EXPECT_EQ(level, 20);
  // Starting at the maximum, there is nothing to buy: the price is 0, not the -1 of an unknown
  // artifact.
  EXPECT_EQ(artifact_price::GetCostForMaxUpgrade(config, 2, 20, INT64_MAX, level), 0);
  EXPECT_EQ(level, 20);
}

TEST(ArtifactPrice, NextArtifactRerollAndRefund) {
  FakeArtifacts config;
  config.Add(1, 50, 10, 1.0, 0);
  config.Add(2, 50, 10, 1.0, 0, true);
  config.Add(3, 60, 10, 1.0, 0);
  config.AddCost(100, 5);
  config.AddCost(200, 7);
  config.AddCost(400, 9);
  // Each entry holds id, level and amount spent. Id 4 is not configured, and the second entry for
  // id 3 has level 0.
  const std::vector<ArtifactData> owned{{1, 2, 101}, {2, 1, 40}, {3, 1, 10}, {4, 3, 999}, {3, 0, 77}};
  // Two owned artifacts pay in currency 50 (the hidden one counts), one in 60.
  EXPECT_EQ(artifact_price::GetCostForNextArtifact(config, owned, 50), 400);
  // Only one artifact counts for currency 60, giving the second row and 7. Counting the level 0
  // entry as well would give 9.
  EXPECT_EQ(artifact_price::GetRerollCost(config, owned, 60), 7);
  EXPECT_EQ(artifact_price::GetCostForNextArtifact(config, {}, 50), 100);
  // Hidden and unknown artifacts are not refunded; 75 % of 101 rounds down to 75.
  const auto refund = artifact_price::CalculateRefund(config, owned);
  // For currency 60 only the 10 spent at level 1 is refunded, 7.5 cut to 7; the 77 at level 0 adds
  // nothing.
  EXPECT_EQ(refund, (std::map<std::int32_t, std::int64_t>{{50, 75}, {60, 7}}));
  FakeArtifacts empty;
  // With no cost rows the configuration returns null, and the price must be 0.
  EXPECT_EQ(artifact_price::GetRerollCost(empty, owned, 50), 0);
}

TEST(ArtifactCostStep, LabelsAndCycle) {
  std::vector<std::string> labels;
  ArtifactCostStep step = ArtifactCostStep::One;
  // Seven turns over six steps, so the last label shows the wrap from MAX back to x1.
  for (int i = 0; i < 7; ++i, step = artifact_cost_step::Next(step))
    labels.push_back(artifact_cost_step::MakeString(step));
  EXPECT_EQ(labels, (std::vector<std::string>{"x1", "x10", "x25", "x100", "x1000", "MAX", "x1"}));
  // A value outside the cycle gets an empty label, and Undefined moves on to the first step.
  EXPECT_EQ(artifact_cost_step::MakeString(static_cast<ArtifactCostStep>(7)), "");
  EXPECT_EQ(artifact_cost_step::Next(ArtifactCostStep::Undefined), ArtifactCostStep::One);
}

}  // namespace
}  // namespace orvik::model
