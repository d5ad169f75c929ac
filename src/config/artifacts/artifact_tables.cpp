// The artifact tables: their declared columns, each at its position, and their checks. The effect
// value's form follows the row's effect type.
#include "config/artifacts/artifact_entries.h"
#include "config/definitions/definition_helpers.h"
#include "config/tables/validation_exception.h"

namespace orvik::config::tables {
namespace {

// Takes the type from the same row, since the value's form depends on it. An absent or non-integer
// cell gives nullopt. A number is cast without asking whether the enum declares it, because
// EffectType makes that check at the type's own cell.
std::optional<ArtifactEffectType> EffectTypeOf(const CellContext& context) {
  std::optional<std::string_view> cell = context.Cell("effecttype");
  if (!cell) return std::nullopt;
  std::optional<int32_t> value = generic::try_parse::ToInt(*cell);
  if (!value) return std::nullopt;
  return static_cast<ArtifactEffectType>(*value);
}

// Accepts exactly one colon with a declared enum number before it and a double after it: "5:0.25"
// splits at index 1 into "5" and "0.25", while "5" and "5:1:2" are refused. The target is written
// only on success.
template <class E>
bool Pair(std::string_view cell, E* first) {
  const size_t colon = cell.find(':');
  if (colon == std::string_view::npos || cell.find(':', colon + 1) != std::string_view::npos) return false;
  if (!ValidateEnumFromInt<E>(cell.substr(0, colon)) || !ValidateDouble(cell.substr(colon + 1))) return false;
  *first = static_cast<E>(*generic::try_parse::ToInt(cell.substr(0, colon)));
  // The dereference above relies on ValidateEnumFromInt having accepted the same text first.
  return true;
}

// Returning false refuses the cell without a specific message; the throw is for the one case that
// needs its own.
bool EffectValue(std::string_view cell, CellContext& context) {
  const std::optional<ArtifactEffectType> type = EffectTypeOf(context);
  Element element = Element::Unknown;
  AbilityType ability = AbilityType::Undefined;
  // A missing or unreadable type counts as Undefined and so lands in the default case, which
  // expects a plain number.
  switch (type.value_or(ArtifactEffectType::Undefined)) {
    case ArtifactEffectType::ElementalDPSMultiplier:
    case ArtifactEffectType::ElementalDPSAdditive:
      return Pair(cell, &element);
    case ArtifactEffectType::ElementalDPSConversion:
      if (!Pair(cell, &element)) return false;
      // The element is meaningful only once Pair has succeeded, so this test has to follow it. The
      // multiplier and additive effects above do accept Neutral.
      if (element == Element::Neutral) {
        throw ConfigValidationException(
            &context.table, context.row, context.column,
            "[Artifacts] Can't convert Neutral DPS to Neutral DPS! Use other element!");
      }
      return true;
    case ArtifactEffectType::AbilityDurationIncrease:
      return Pair(cell, &ability);
    default:
      return ValidateDouble(cell);
  }
}

// A defined effect type other than Undefined; refused at its own cell. The table's failures throw,
// so the two checks that carry a message throw it themselves.
bool EffectType(std::string_view cell, CellContext& context) {
  // Undefined is itself a declared value, so "0" passes this check and needs the separate refusal
  // below.
  if (!ValidateEnumFromInt<ArtifactEffectType>(cell)) return false;
  if (generic::try_parse::ToInt(cell) == 0) {
    throw ConfigValidationException(&context.table, context.row, context.column, "undefined effect type");
  }
  return true;
}

// EffectValue looks up "effecttype" by this name, so the two must change together. Both id and
// lootid are unique because the catalogue uses each of them as a key.
const ColumnRule kArtifacts[] = {{"id", c::UniquePositiveInt},
                                 {"nameid", c::String},
                                 {"descrid", c::String},
                                 {"iconid", c::String},
                                 {"backgroundid", c::String},
                                 {"currency", c::Int},
                                 // The entry holds an int, so a larger cost is refused here.
                                 {"basecost", c::Int},
                                 {"costpower", c::Float},
                                 {"maxlevel", c::Int},
                                 {"effecttype", {"EffectType", EffectType}},
                                 {"effectvalue", {"EffectValue", EffectValue}},
                                 {"lootid", c::UniquePositiveInt},
                                 {"ishidden", c::BinaryInt},
                                 {"isenabled", c::BinaryInt}};
// Both prices are 64-bit in the entry, hence Long; the quantity is a 32-bit int.
const ColumnRule kCosts[] = {{"quantity", c::Int}, {"rerollcost", c::Long}, {"nextartifactcost", c::Long}};
const ColumnRule kPredefined[] = {{"id1", c::Int}, {"id2", c::Int}, {"id3", c::Int}, {"heartsid", c::Int}};

}  // namespace

const TableDefinition ArtifactsConfigTable{.name = "ArtifactsConfigTable",
                                           .files = "artifacts.artifacts.csv",
                                           .columns = kArtifacts,
                                           .header = HeaderCheck::Strict};
// Quantity only orders the rows, and the lookup then goes by position. With quantities 0, 2 and 3,
// an owner of one artifact gets the row marked 2, so the quantities should run from 0 without
// gaps.
const TableDefinition ArtifactCostsConfigTable{.name = "ArtifactCostsConfigTable",
                                               .files = "artifacts.costs.csv",
                                               .columns = kCosts,
                                               .header = HeaderCheck::Strict};
// The table has no reroll column: a row's place in the file is its reroll count, so inserting a
// row shifts every later offer.
const TableDefinition ArtifactsPredefinedConfigTable{.name = "ArtifactsPredefinedConfigTable",
                                                     .files = "artifacts.predefined.csv",
                                                     .columns = kPredefined,
                                                     .header = HeaderCheck::Strict};

}  // namespace orvik::config::tables
