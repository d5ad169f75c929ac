// The enabled craft recipes and catalysts, and whether a recipe passes the craft screen's category
// filter and name search.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "config/craft/craft_entries.h"
#include "config/tables/configurable.h"
#include "generic/collections/ordered_map.h"

namespace orvik::config {

class ICraftConfig {
 public:
  virtual ~ICraftConfig() = default;
  virtual std::shared_ptr<const ICraftRecipeEntry> GetRecipeEntry(int32_t id) const = 0;
  virtual std::shared_ptr<const CraftCatalystEntry> GetCatalystEntry(int32_t id) const = 0;
  // In table order.
  virtual std::vector<std::shared_ptr<const CraftCatalystEntry>> GetAllCatalystEntries() const = 0;
  virtual bool HasRecipeEntry(int32_t id) const = 0;
  // The category matches (None matches all) and every key occurs in the shown name, in order.
  virtual bool Filter(int32_t id, RecipeFilter filter, std::span<const std::string> keys,
                      const std::function<std::string(const std::string&)>& localeProvider) const = 0;
  // (base, max) chance; (0, 0) for an unknown recipe.
  virtual std::pair<float, float> GetChances(int32_t id) const = 0;
};

namespace craft_detail {
struct Recipes {
  std::map<int32_t, std::shared_ptr<const CraftRecipeEntry>> recipes;
  generic::OrderedMap<int32_t, std::shared_ptr<const CraftCatalystEntry>> catalysts;
};
}  // namespace craft_detail

class CraftConfig final : public StagedConfigurable<craft_detail::Recipes>, public ICraftConfig {
 public:
  // A repeated recipe id keeps its first row; a repeated catalyst id stops the run.
  generic::Steps Configure(bool wait, ConfigTables tables) override;

  std::shared_ptr<const ICraftRecipeEntry> GetRecipeEntry(int32_t id) const override;
  std::shared_ptr<const CraftCatalystEntry> GetCatalystEntry(int32_t id) const override;
  std::vector<std::shared_ptr<const CraftCatalystEntry>> GetAllCatalystEntries() const override;
  bool HasRecipeEntry(int32_t id) const override { return Live().recipes.contains(id); }
  bool Filter(int32_t id, RecipeFilter filter, std::span<const std::string> keys,
              const std::function<std::string(const std::string&)>& localeProvider) const override;
  std::pair<float, float> GetChances(int32_t id) const override;
};

}  // namespace orvik::config
