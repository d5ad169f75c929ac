/*
 * Builds the recipe and catalyst collections from their two tables and answers lookups on them by
 * id. Configure parses the rows into shared, immutable entries in the Building() stage, and the
 * queries read the Live() stage. Disabled rows are dropped while loading, so to the queries a
 * disabled id looks the same as an unknown one.
 */
#include "config/craft/craft_config.h"

#include <stdexcept>

#include "config/definitions/table_kinds.h"
#include "config/tables/cell_text.h"
#include "config/tables/unique_keys.h"

namespace orvik::config {
generic::Steps CraftConfig::Configure(bool, ConfigTables tables) {
  craft_detail::Recipes& data = Building();
  data = craft_detail::Recipes();
  const ConfigTable& recipes = FirstTable(tables, tables::RecipesConfigTable, "Can't find recipes table");
  for (const CsvRow& row : recipes.Rows()) {
    auto recipe =
        std::make_shared<const CraftRecipeEntry>(CraftRecipeEntry::ParseFromTable(row, recipes.Header()));
    // emplace leaves an existing id alone, so the first enabled row wins. A disabled row does not
    // take the id: if id 7 is disabled first and enabled later, the later row is kept.
    if (recipe->IsEnabled) data.recipes.emplace(recipe->ID, recipe);
  }
  const ConfigTable& catalysts =
      FirstTable(tables, tables::CatalystsConfigTable, "Can't find catalysts table");
  for (const CsvRow& row : catalysts.Rows()) {
    auto catalyst = std::make_shared<const CraftCatalystEntry>(
        CraftCatalystEntry::ParseFromTable(row, catalysts.Header(), catalysts.ValidHeader()));
    // Since disabled rows are skipped first, they do not count as repeats.
    if (catalyst->IsEnabled) AddUnique(data.catalysts, catalyst->ID, catalyst);
  }
  co_return;
}

std::shared_ptr<const ICraftRecipeEntry> CraftConfig::GetRecipeEntry(int32_t id) const {
  auto found = Live().recipes.find(id);
  return found == Live().recipes.end() ? nullptr : found->second;
}

std::shared_ptr<const CraftCatalystEntry> CraftConfig::GetCatalystEntry(int32_t id) const {
  const auto* found = Live().catalysts.Find(id);
  return found == nullptr ? nullptr : *found;
}

std::vector<std::shared_ptr<const CraftCatalystEntry>> CraftConfig::GetAllCatalystEntries() const {
  std::vector<std::shared_ptr<const CraftCatalystEntry>> all;
  for (const auto& [id, catalyst] : Live().catalysts) all.push_back(catalyst);
  return all;
}

// The name is lower-cased but the keys are not, so callers must pass them in lower case. For "Iron
// Sword", the keys "iron", "sword" pass and "sword", "iron" fail.
bool CraftConfig::Filter(int32_t id, RecipeFilter filter, std::span<const std::string> keys,
                         const std::function<std::string(const std::string&)>& localeProvider) const {
  auto found = Live().recipes.find(id);
  if (found == Live().recipes.end()) return false;
  if (filter != RecipeFilter::None && filter != found->second->Filter) return false;
  // Comes before the provider test, so a search by category alone needs no locale provider.
  if (keys.empty()) return true;
  if (!localeProvider) return false;
  const std::string name = cell_text::Lower(localeProvider(found->second->NameID));
  size_t from = 0;
  for (const std::string& key : keys) {
    const size_t at = name.find(key, from);
    if (at == std::string::npos) return false;
    from = at;
  }
  return true;
}

std::pair<float, float> CraftConfig::GetChances(int32_t id) const {
  auto found = Live().recipes.find(id);
  if (found == Live().recipes.end()) return {0, 0};
  return {found->second->BaseChance, found->second->MaxChance};
}

}  // namespace orvik::config
