// The clan sciences and trees by id, which tree holds a science and which science opens a tree, and
// the prices of skipping a cooldown and refreshing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

#include "config/definitions/processed_tables.h"
#include "config/science/science_entries.h"
#include "config/tables/configurable.h"

namespace orvik::config {

class ISciencesConfig {
 public:
  virtual ~ISciencesConfig() = default;
  // In ascending tree id order.
  virtual const std::map<int32_t, std::shared_ptr<const ScienceTreeEntry>>& ScienceTrees() const = 0;
  virtual std::shared_ptr<const ScienceTreeEntry> GetTree(int32_t id) const = 0;
  // The tree that lists the science, or null.
  virtual std::shared_ptr<const ScienceTreeEntry> FindTree(int32_t scienceID) const = 0;
  virtual std::shared_ptr<const ScienceEntry> GetEntry(int64_t id) const = 0;
  // 0 when no science opens the tree.
  virtual int32_t GetTreeUnlockScience(int32_t treeId) const = 0;
  virtual int32_t CooldownResetPriceBase() const = 0;
  virtual int32_t CooldownResetPriceFactor() const = 0;
  virtual int32_t RefreshCost() const = 0;
  virtual bool ScienceAdsCountsWithOffers() const = 0;
};

namespace sciences_detail {
struct Data {
  std::unordered_map<int64_t, std::shared_ptr<const ScienceEntry>> entries;
  std::unordered_map<int32_t, int32_t> treeUnlockScience;
  std::map<int32_t, std::shared_ptr<const ScienceTreeEntry>> trees;
  std::unordered_map<int32_t, int32_t> science2trees;
  int32_t cooldownResetPriceBase = 0;
  int32_t cooldownResetPriceFactor = 0;
  int32_t refreshCost = 0;
  bool scienceAdsCountsWithOffers = true;
};
}  // namespace sciences_detail

class SciencesConfig final : public StagedConfigurable<sciences_detail::Data>, public ISciencesConfig {
 public:
  static constexpr const char* CooldownResetBaseKey = "science_cooldown_reset_base";
  static constexpr const char* CooldownResetFactorKey = "science_cooldown_reset_factor";
  static constexpr const char* RefreshCostKey = "science_refresh_cost";
  static constexpr const char* ScienceAdsCountsKey = "science_ads_counts_with_offers";

  // Fails on a missing table, a repeated science or tree id, a science listed twice across the trees,
  // or a constant that is not an integer.
  generic::Steps Configure(bool wait, ConfigTables tables) override;

  const std::map<int32_t, std::shared_ptr<const ScienceTreeEntry>>& ScienceTrees() const override {
    return Live().trees;
  }
  std::shared_ptr<const ScienceTreeEntry> GetTree(int32_t id) const override;
  std::shared_ptr<const ScienceTreeEntry> FindTree(int32_t scienceID) const override;
  std::shared_ptr<const ScienceEntry> GetEntry(int64_t id) const override;
  int32_t GetTreeUnlockScience(int32_t treeId) const override;
  int32_t CooldownResetPriceBase() const override { return Live().cooldownResetPriceBase; }
  int32_t CooldownResetPriceFactor() const override { return Live().cooldownResetPriceFactor; }
  int32_t RefreshCost() const override { return Live().refreshCost; }
  bool ScienceAdsCountsWithOffers() const override { return Live().scienceAdsCountsWithOffers; }

  // The constant's integer value, or the default when the table lacks the key.
  static int32_t ParseConstant(const ConstantsConfigTable& table, const char* key, int32_t def);
};

}  // namespace orvik::config
