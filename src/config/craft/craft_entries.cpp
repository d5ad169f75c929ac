/*
 * Turns table rows and saved JSON into craft entries, discovered recipes and marketplace entries.
 * Rows are read by column name, so column order does not matter and an unrecognised column is
 * ignored. The JSON readers check types before they convert and return no value for a record they
 * cannot use; CraftData::Parse hands its recipe list to ParseList, which goes through ParseDict
 * and ParseItems.
 */
#include "config/craft/craft_entries.h"

#include <algorithm>

#include "config/definitions/table_headers.h"
#include "config/loot/loot_json.h"
#include "generic/json/reads.h"
#include "generic/text/parsing.h"

namespace orvik::config {
namespace {

namespace parse = generic::parse;
using generic::Json;

// Any number other than 1 counts as false.
bool IsOne(std::string_view cell) { return parse::ToInt(cell) == 1; }

}  // namespace

// Cells are matched to the header by position, up to the shorter of the two. Columns that a short
// row does not reach keep the entry's default values.
CraftRecipeEntry CraftRecipeEntry::ParseFromTable(std::span<const std::string> row,
                                                  std::span<const std::string> header) {
  CraftRecipeEntry entry;
  const size_t count = std::min(row.size(), header.size());
  for (size_t i = 0; i < count; ++i) {
    const std::string_view column = header[i];
    const std::string& cell = row[i];
    if (column == RecipesConfigHeaders::id) {
      entry.ID = parse::ToInt(cell);
    } else if (column == RecipesConfigHeaders::nameid) {
      entry.NameID = cell;
    } else if (column == RecipesConfigHeaders::iconid) {
      entry.IconID = cell;
    } else if (column == RecipesConfigHeaders::basechance) {
      entry.BaseChance = static_cast<float>(parse::ToDouble(cell));
    } else if (column == RecipesConfigHeaders::maxchance) {
      entry.MaxChance = static_cast<float>(parse::ToDouble(cell));
    } else if (column == RecipesConfigHeaders::priority) {
      entry.Priority = parse::ToInt(cell);
    } else if (column == RecipesConfigHeaders::filter) {
      // An empty cell is a valid way to give no category, so it is handled before the enum parser
      // sees it.
      entry.Filter = cell.empty() ? RecipeFilter::None : parse::ToEnum<RecipeFilter>(cell);
    } else if (column == RecipesConfigHeaders::ishidden) {
      entry.IsHidden = IsOne(cell);
    } else if (column == RecipesConfigHeaders::isenabled) {
      entry.IsEnabled = IsOne(cell);
    }
  }
  return entry;
}

// Unlike the recipe parser, this leaves the pairing of cells and columns to ForEachNamedCell,
// which also takes the column rules.
CraftCatalystEntry CraftCatalystEntry::ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                                      std::span<const ColumnRule> validHeader) {
  CraftCatalystEntry entry;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "id") {
      entry.ID = parse::ToInt(cell);
    } else if (column == "bonusvalue") {
      entry.BonusValue = static_cast<float>(parse::ToDouble(cell));
    } else if (column == "ishidden") {
      entry.IsHidden = IsOne(cell);
    } else if (column == "isenabled") {
      entry.IsEnabled = IsOne(cell);
    }
  });
  return entry;
}

// An empty ingredient list counts as known, because there is no slot without a value.
bool RecipeData::Known() const {
  return std::all_of(Ingredients.begin(), Ingredients.end(),
                     [](const auto& slot) { return slot.has_value(); });
}

// A malformed item becomes an empty slot instead of being skipped, so positions are kept.
// [[5,2],null,[7,1]] gives three slots with the second empty, and Known() is then false. Data that
// is not an array gives no slots.
std::vector<std::optional<CraftLootItem>> RecipeData::ParseItems(const Json& array) {
  std::vector<std::optional<CraftLootItem>> slots;
  const Json::Array* items = array.IfArray();
  if (items == nullptr) return slots;
  for (const Json& item : *items) {
    const Json::Array* pair = item.IfArray();
    // The size and both types are tested first, so the strict reads below run on a pair of
    // integers.
    if (pair != nullptr && pair->size() == 2 && (*pair)[0].IsInteger() && (*pair)[1].IsInteger()) {
      slots.push_back(CraftLootItem{generic::ReadStrict<int32_t>(item, 0),
                                    generic::Quad(generic::ReadStrict<int64_t>(item, 1))});
    } else {
      slots.emplace_back();
    }
  }
  return slots;
}

// The id, the items and the result are required, and a record lacking one of them in the right
// type is dropped. Favorite and restrictions are optional.
std::optional<RecipeData> RecipeData::ParseDict(const Json& data) {
  if (!data.IsObject()) return std::nullopt;
  const Json& id = data["config_id"];
  const Json& items = data["discovered_items_ex"];
  const std::string* result = data["result"].IfString();
  if (!id.IsInteger() || !items.IsArray() || result == nullptr) return std::nullopt;
  RecipeData recipe;
  recipe.Id = generic::ReadStrict<int32_t>(data, "config_id");
  // An id of -1 is treated as no recipe, even when the rest of the record is well formed.
  if (recipe.Id == -1) return std::nullopt;
  recipe.Ingredients = ParseItems(items);
  // A result that names no loot makes the record useless, so it is dropped.
  std::optional<std::vector<LootFormat>> loot = LootFormat::ParseListFromString(*result);
  if (!loot || loot->empty()) return std::nullopt;
  // The result text may list several loots; the first is kept. The test above makes sure there is
  // one.
  recipe.Result = loot->front();
  recipe.Favorite = generic::ReadOr(data, "favorite", false);
  // Without a restrictions object the recipe keeps its default CanShare and Amount.
  if (const Json& restrictions = data["restrictions"]; restrictions.IsObject()) {
    recipe.CanShare = generic::ReadOr(restrictions, "can_share", true);
    if (const Json& amount = restrictions["amount"]; amount.IsObject()) {
      // Either number may be missing on its own: {"c":3} gives 3 and -1, and {"m":5} gives 0 and
      // 5.
      recipe.Amount = {generic::ReadOr(amount, "c", int32_t{0}), generic::ReadOr(amount, "m", int32_t{-1})};
    }
  }
  return recipe;
}

// Unusable records are left out, so the result can be shorter than the array and its indexes need
// not match.
std::vector<RecipeData> RecipeData::ParseList(const Json& array) {
  std::vector<RecipeData> recipes;
  const Json::Array* items = array.IfArray();
  if (items == nullptr) return recipes;
  for (const Json& item : *items) {
    if (std::optional<RecipeData> recipe = ParseDict(item)) recipes.push_back(std::move(*recipe));
  }
  return recipes;
}

// The items decide whether there is a result at all; a missing recipe list or missing counters
// just leave defaults.
std::optional<CraftData> CraftData::Parse(const Json& data) {
  if (!data.IsObject()) return std::nullopt;
  std::optional<std::vector<LootData>> items = loot_json::ParseObjDict(data["items"], false);
  if (!items) return std::nullopt;
  CraftData craft;
  craft.Result = std::move(*items);
  if (const Json& found = data["recipe_discovery"]; found.IsArray())
    craft.Recipes = RecipeData::ParseList(found);
  craft.SuccessfullAttempts = generic::ReadOr(data, "successful_attempts", int32_t{0});
  // The data stores a total, and failures are derived from it: 10 attempts with 7 successes give
  // 3. SuccessfullAttempts must therefore be read first.
  craft.FailedAttempts = generic::ReadOr(data, "total_attempts", int32_t{0}) - craft.SuccessfullAttempts;
  return craft;
}

MarketplaceLootEntry MarketplaceLootEntry::ParseFromTable(const CsvRow& row,
                                                          std::span<const std::string> header,
                                                          std::span<const ColumnRule> validHeader) {
  MarketplaceLootEntry entry;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "itemid") {
      entry.LootId = parse::ToInt(cell);
    } else if (column == "depositprice") {
      entry.BottlesDeposit = parse::ToInt(cell);
    } else if (column == "minprice") {
      entry.MinPrice = parse::ToLong(cell);
    } else if (column == "type") {
      // An unknown type is an error, not a default, and the exception quotes the cell so that the
      // bad row can be found.
      std::optional<MarketplaceLootType> type = generic::TryParseEnum<MarketplaceLootType>(cell, false);
      if (!type) throw generic::FormatError("Not a marketplace loot type: '" + std::string(cell) + "'");
      entry.Type = *type;
    } else if (column == "includetowishes") {
      // Tests for presence, unlike the flags read through IsOne: any text in the cell turns it on,
      // even "0".
      entry.CanWish = !cell.empty();
    }
  });
  return entry;
}

}  // namespace orvik::config
