/*
 * Decides whether the text of a single table cell is well formed, and wraps each decision in a
 * named CellCheck that column rules refer to. The Validate functions judge text alone and reach
 * the checks through the Plain adapter. The other checks may also use the CellContext, which gives
 * them further cells of the row, the values already seen and a number passed from one cell to a
 * later one. A check reports a bad cell by returning false. Because of the shared context, some
 * checks depend on column position or on the order in which a row's cells are checked.
 */
#include "config/definitions/table_checks.h"

#include <set>

#include "config/definitions/table_headers.h"
#include "config/enumerations/enum_rules.h"
#include "config/enumerations/enumerations.h"
#include "config/loot/loot_format.h"
#include "config/tables/config_table.h"
#include "generic/text/span_split.h"

namespace orvik::config {
namespace {

using generic::Split;
namespace try_parse = generic::try_parse;

bool IsInt(std::string_view text) { return try_parse::ToInt(text).has_value(); }
// Zero passes too, despite the name; only negative numbers and text that is no integer fail.
bool IsPositiveInt(std::string_view text) {
  std::optional<int32_t> value = try_parse::ToInt(text);
  return value && *value >= 0;
}

// The pieces are views into the given text, so callers keep the compacted string in a local for as
// long as they use them.
std::vector<std::string_view> Pieces(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (std::string_view piece : Split(text, separator)) pieces.push_back(piece);
  return pieces;
}

bool IsLootList(std::string_view text) {
  return !cell_text::IsBlank(text) && LootFormat::ParseListFromString(text).has_value();
}

// The same row's cell at a file position, or nothing.
std::optional<std::string_view> CellAt(const CellContext& context, size_t position) {
  const auto rows = context.table.Rows();
  const CsvRow& row = rows[static_cast<size_t>(context.row)];
  // Rows may be shorter than expected, so a missing cell gives nothing. The row index itself isn't
  // tested and must be valid.
  if (position >= row.size()) return std::nullopt;
  return row[position];
}

}  // namespace

// The number of pieces in a part is not limited, so 101 and 101:5:7 pass as well as 101:5.
bool ValidateAbilities(std::string_view text) {
  if (text.empty()) return true;
  const std::string compact = cell_text::RemoveSpaces(text);
  for (std::string_view part : Split(compact, ',')) {
    for (std::string_view piece : Split(part, ':')) {
      if (!IsInt(piece)) return false;
    }
  }
  return true;
}

// The PvP item reader needs a level and an ability in each part, and each level once.
bool ValidateItemAbilities(std::string_view text) {
  if (text.empty()) return true;
  const std::string compact = cell_text::RemoveSpaces(text);
  // Holds views into compact, which therefore has to outlive it. Levels are compared as text, so 1
  // and 01 count as different.
  std::set<std::string_view> levels;
  for (std::string_view part : Split(compact, ',')) {
    size_t numbers = 0;
    for (std::string_view piece : Split(part, ':')) {
      if (!IsInt(piece)) return false;
      // Only the first piece of a part is a level. In 1:10,1:20 the second 1 can't be inserted, so
      // the cell fails, while repeated abilities as in 1:10,2:10 pass.
      if (numbers++ == 0 && !levels.insert(piece).second) return false;
    }
    if (numbers < 2) return false;
  }
  return true;
}

// Trims each part instead of removing all blanks, so 1 2 is not joined into 12 as it would be in
// the other lists.
bool ValidateRequiredHeroes(std::string_view text) {
  if (cell_text::IsBlank(text)) return true;
  for (std::string_view part : Split(text, ',')) {
    if (!IsInt(cell_text::Trim(part))) return false;
  }
  return true;
}

// Pieces after the second are not looked at: 5:2:x passes, 5 alone fails.
bool ValidateIngredients(std::string_view text) {
  if (cell_text::IsBlank(text)) return false;
  const std::string compact = cell_text::RemoveSpaces(text);
  for (std::string_view part : Split(compact, ',')) {
    const auto pieces = Pieces(part, ':');
    if (pieces.size() < 2 || !IsPositiveInt(pieces[0]) || !IsPositiveInt(pieces[1])) return false;
  }
  return true;
}

bool ValidateVipBonuses(std::string_view text) {
  if (cell_text::IsBlank(text)) return false;
  const std::string compact = cell_text::RemoveSpaces(text);
  for (std::string_view part : Split(compact, ',')) {
    const auto pieces = Pieces(part, ':');
    if (pieces.size() < 2 || !ValidateEnumFromInt<StatType>(pieces[0]) || !ValidateDouble(pieces[1]))
      return false;
  }
  return true;
}

bool ValidateTypes(std::string_view text) {
  if (cell_text::IsBlank(text)) return true;
  const std::string compact = cell_text::RemoveSpaces(text);
  for (std::string_view part : Split(compact, ',')) {
    if (!ValidateEnumFromInt<PlayerType>(part)) return false;
  }
  return true;
}

// The two bounds are checked separately and not compared. For 4-10 the pieces are 4 and 10.
bool ValidatePlace(std::string_view text) {
  const std::string compact = cell_text::RemoveSpaces(text);
  const auto parts = Pieces(compact, '-');
  return IsInt(parts[0]) && (parts.size() < 2 || IsInt(parts[1]));
}

bool ValidatePacks(std::string_view text) {
  if (text.empty()) return true;
  const std::string compact = cell_text::RemoveSpaces(text);
  for (std::string_view part : Split(compact, ',')) {
    const auto pieces = Pieces(part, ':');
    if (!IsInt(pieces[0]) || (pieces.size() > 1 && !IsInt(pieces[1]))) return false;
  }
  return true;
}

// The true argument drops empty parts, so 5,,7 is checked as 5 and 7, and an empty cell has no
// part that could fail.
bool ValidateRewards(std::string_view text) {
  const std::string compact = cell_text::RemoveSpaces(text);
  for (std::string_view part : Split(compact, ",", true)) {
    if (!IsInt(part)) return false;
  }
  return true;
}

namespace checks {
namespace {

// Takes the validator as a template argument, so each one becomes a plain function with the
// signature a CellCheck expects.
template <TextValidator V>
bool Plain(std::string_view cell, CellContext&) {
  return V(cell);
}

// For the cells 0, 0, 7, 7 only the last fails: zero is never recorded, and the second 7 is
// already in the set. Without a set, uniqueness isn't checked.
bool UniqueWhenNotZeroCheck(std::string_view cell, CellContext& context) {
  std::optional<int32_t> value = try_parse::ToInt(cell);
  if (!value || *value < 0) return false;
  return *value == 0 || context.seen == nullptr || context.seen->insert(*value).second;
}

// Finds the effect type by position, not by name, so moving columns in that table changes which
// cell decides. A missing or unreadable type counts as not DailyBonus, and the cell must then be a
// float.
bool EffectValue(std::string_view cell, CellContext& context) {
  std::optional<std::string_view> type = CellAt(context, 5);
  const bool dailyBonus =
      type && try_parse::ToInt(*type) == static_cast<int32_t>(HeroAbilityType::DailyBonus);
  return dailyBonus ? IsLootList(cell) : ValidateFloat(cell);
}

bool DistinctLoot(std::string_view cell, CellContext&) {
  if (cell_text::IsBlank(cell)) return false;
  std::optional<std::vector<LootFormat>> list = LootFormat::ParseListFromString(cell);
  if (!list) return false;
  std::set<int32_t> ids;
  for (const LootFormat& format : *list) ids.insert(format.ID);
  // A set drops repeats, so loot ids 5, 7, 5 leave two entries against three in the list and the
  // cell fails.
  return ids.size() == list->size();
}

// Zero and negative multiples pass: 0, 150 and -50 are fine, 120 leaves 20 and fails.
bool Step50(std::string_view cell, CellContext&) {
  std::optional<int32_t> value = try_parse::ToInt(cell);
  return value && *value % 50 == 0;
}

bool LootTypeCheck(std::string_view cell, CellContext& context) {
  if (!ValidateEnumFromInt<LootType>(cell)) return false;
  const int32_t type = *try_parse::ToInt(cell);
  // The order matters: types that aren't unique end the test early and are never added to the set,
  // so they may repeat.
  return !LootExtensions::IsUnique(static_cast<LootType>(type)) || context.seen == nullptr ||
         context.seen->insert(type).second;
}

// For 12:(3-5) the pieces are 12 and (3-5); the brackets are cut off and 3 and 5 checked apart.
// Blanks fail here rather than being removed.
bool Content(std::string_view cell, CellContext&) {
  if (cell_text::IsBlank(cell) || cell.find(' ') != std::string_view::npos) return false;
  const auto parts = Pieces(cell, ':');
  if (parts.size() != 2 || !IsPositiveInt(parts[0])) return false;
  std::string_view count = parts[1];
  // The length test keeps a lone bracket out and keeps size minus 2 from wrapping around.
  if (count.size() >= 2 && count.front() == '(' && count.back() == ')') {
    const auto bounds = Pieces(count.substr(1, count.size() - 2), '-');
    return bounds.size() == 2 && IsPositiveInt(bounds[0]) && IsPositiveInt(bounds[1]);
  }
  return IsPositiveInt(count);
}

// Stricter than ValidateIngredients, as 5:2:1 fails here for its third piece.
bool Contents(std::string_view cell, CellContext&) {
  // Every piece must be a content and a weight: the pack reader refuses any other, so the check
  // does too rather than stopping at the first it cannot read.
  if (cell_text::IsBlank(cell)) return false;
  const std::string compact = cell_text::RemoveSpaces(cell);
  for (std::string_view part : Split(compact, ',')) {
    const auto pieces = Pieces(part, ':');
    if (pieces.size() != 2 || !IsPositiveInt(pieces[0]) || !IsPositiveInt(pieces[1])) return false;
  }
  return true;
}

// Ids start at 1, while a weight may be 0 or left out: 3,7:20 passes, 0:5 fails.
bool Recycle(std::string_view cell, CellContext&) {
  const std::string compact = cell_text::RemoveSpaces(cell);
  if (compact.empty()) return false;
  for (std::string_view part : Split(compact, RecyclePacksSeparators::ContentsSeparator)) {
    const auto pieces = Pieces(part, RecyclePacksSeparators::ContentWeightSeparator);
    if (pieces.size() > 2) return false;
    std::optional<int32_t> id = try_parse::ToInt(pieces[0]);
    if (!id || *id < 1) return false;
    if (pieces.size() == 2 && !IsPositiveInt(pieces[1])) return false;
  }
  return true;
}

bool OfferTypeCheck(std::string_view cell, CellContext& context) {
  if (!ValidateEnumFromInt<OfferType>(cell)) return false;
  // Hands the type to OfferValueCheck, so the type column must be checked before the value column
  // of the same row.
  context.rowValue = *try_parse::ToInt(cell);
  return true;
}

bool OfferValueCheck(std::string_view cell, CellContext& context) {
  switch (static_cast<OfferType>(context.rowValue)) {
    case OfferType::DpsBonus:
    case OfferType::GoldBonus:
    case OfferType::MultiplyOfflineGold:
    case OfferType::TimeWarp:
    case OfferType::GoldPack:
      return IsInt(cell);
    default:
      return cell == "-" || cell == "0";
  }
}

bool MarketplaceName(std::string_view cell, CellContext&) {
  for (const generic::EnumEntry& entry : generic::EnumTableOf<MarketplaceLootType>().Entries()) {
    if (entry.name == cell) return true;
  }
  return false;
}

// Validates the flag itself, since isenabled stands after loot in the place reward columns and
// can't be assumed checked yet.
bool PlaceLootCheck(std::string_view cell, CellContext& context) {
  std::optional<std::string_view> enabled = context.Cell("isenabled");
  if (!enabled || !ValidateBinaryInt(*enabled)) return false;
  return *try_parse::ToInt(*enabled) == 0 || IsLootList(cell);
}

bool MissionRewardCheck(std::string_view cell, CellContext&) { return try_parse::ToInt(cell) == 30; }

// Neutral is the failure result, so a cell that parses to Neutral is refused too.
bool AlignmentCheck(std::string_view cell, CellContext&) {
  return TitleEnumerations::ParseAlignment(cell) != TitleAlignment::Neutral;
}
bool EffectCheck(std::string_view cell, CellContext&) {
  return TitleEnumerations::ParseEffect(cell) != TitleEffect::None;
}

bool AchievementsCheck(std::string_view cell, CellContext&) {
  return cell == "-" || ValidateIntArray(cell, ',');
}

bool DateCheck(std::string_view cell, CellContext&) {
  return cell.empty() || try_parse::ToDateTime(cell).has_value();
}

}  // namespace

const CellCheck Abilities{"Abilities", Plain<ValidateAbilities>};
// The name in quotes is not unique: this check shares "Abilities" with the one above, and two
// others share "LootList". Tell them apart by the constant, not by that text.
const CellCheck ItemAbilities{"Abilities", Plain<ValidateItemAbilities>};
const CellCheck RequiredHeroes{"RequiredHeroes", Plain<ValidateRequiredHeroes>};
const CellCheck UniqueWhenNotZero{"UniqueInt", UniqueWhenNotZeroCheck};
const CellCheck HeroAbilityEffectValue{"EffectValue", EffectValue};
const CellCheck DistinctLootList{"LootList", DistinctLoot};
const CellCheck LevelStep50{"LevelStep", Step50};
const CellCheck LootTypeNumber{"LootType", LootTypeCheck};
const CellCheck ContentValue{"ContentValue", Content};
const CellCheck PackContents{"PackContents", Contents};
const CellCheck RecyclePacks{"RecyclePacks", Recycle};
const CellCheck OfferTypeNumber{"OfferType", OfferTypeCheck};
const CellCheck OfferValue{"OfferValue", OfferValueCheck};
const CellCheck MarketplaceTypeName{"MarketplaceLootType", MarketplaceName};
const CellCheck VipBonuses{"VipBonuses", Plain<ValidateVipBonuses>};
const CellCheck PlayerTypes{"Types", Plain<ValidateTypes>};
const CellCheck Place{"Place", Plain<ValidatePlace>};
const CellCheck PlaceLoot{"LootList", PlaceLootCheck};
const CellCheck RewardIds{"Rewards", Plain<ValidateRewards>};
const CellCheck MissionReward{"MissionReward", MissionRewardCheck};
const CellCheck Alignment{"Alignment", AlignmentCheck};
const CellCheck Effect{"Effect", EffectCheck};
const CellCheck AchievementList{"IntArray", AchievementsCheck};
const CellCheck DateOrEmpty{"DateOrEmpty", DateCheck};

}  // namespace checks
}  // namespace orvik::config
