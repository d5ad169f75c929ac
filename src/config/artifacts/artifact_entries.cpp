/*
 * Reads artifacts, their cost steps and the predefined artifact ids from table rows, and provides
 * one built-in placeholder artifact. Each parser fills an entry by value, cell by cell, and
 * columns that are not handed over leave the defaults in place. The effect value of an artifact is
 * the one cell whose format depends on another: for some effect types it is a pair, which
 * ParsePair splits, and for the rest a plain number.
 */
#include "config/artifacts/artifact_entries.h"

#include "generic/debug/errors.h"
#include "generic/text/parsing.h"

namespace orvik::config {
namespace {

namespace parse = generic::parse;

// Splits a cell such as "3:0.5" into the enum value numbered 3 and the amount 0.5. Exactly one
// separator is accepted, so both "0.5" and "3:0.5:1" throw a FormatError.
template <class E>
std::pair<E, double> ParsePair(std::string_view text) {
  const size_t colon = text.find(ArtifactEntry::Separator);
  if (colon == std::string_view::npos ||
      text.find(ArtifactEntry::Separator, colon + 1) != std::string_view::npos) {
    throw generic::FormatError("An effect value of two parts joined by ':' is wanted: '" + std::string(text) +
                               "'");
  }
  return {parse::ToEnumFromInt<E>(text.substr(0, colon)), parse::ToDouble(text.substr(colon + 1))};
}

}  // namespace

const ArtifactEntry& ArtifactEntry::Mock() {
  // Built once, on the first call, and shared by all callers through the reference. The lambda
  // allows the fields to be set while the object itself stays const. Fields not named here keep
  // their defaults.
  static const ArtifactEntry mock = [] {
    ArtifactEntry entry;
    entry.NameID = "ARTIFACT_20000_NAME";
    entry.DescriptionID = "ARTIFACT_20000_DESCR";
    entry.IconID = "artifact_sword_of_doom";
    entry.BackgroundID = "Paper_no_holes";
    entry.IsEnabled = false;
    entry.IsHidden = true;
    entry.BaseCost = 1000000000;
    entry.EffectType = ArtifactEffectType::Quest;
    entry.CostPower = 1;
    entry.MaxLevel = 1;
    entry.LootID = 50;
    return entry;
  }();
  return mock;
}

std::pair<Element, double> ArtifactEntry::ParseElementalBonus(std::string_view text) {
  // The namespace is spelled out because ArtifactEntry has a member called Element, which hides
  // the enum inside its own functions.
  return ParsePair<config::Element>(text);
}

std::pair<AbilityType, double> ArtifactEntry::ParseAbilityDurationIncrease(std::string_view text) {
  return ParsePair<config::AbilityType>(text);
}

ArtifactEntry ArtifactEntry::ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                            std::span<const ColumnRule> validHeader) {
  ArtifactEntry entry;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    // Leaves only the lambda, not the parse: the shared columns are taken here and the next cell
    // follows.
    if (ReadLocalizableCell(entry, column, cell)) return;
    if (column == "backgroundid") {
      entry.BackgroundID = cell;
    } else if (column == "currency") {
      entry.Currency = parse::ToInt(cell);
    } else if (column == "basecost") {
      entry.BaseCost = parse::ToInt(cell);
    } else if (column == "costpower") {
      entry.CostPower = parse::ToDouble(cell);
    } else if (column == "maxlevel") {
      const int32_t level = parse::ToInt(cell);
      // Any level below 1 means no limit, so 0 and -5 both become UnlimitedLevel, while 1 stays 1.
      entry.MaxLevel = level < 1 ? UnlimitedLevel : level;
    } else if (column == "effecttype") {
      entry.EffectType = parse::ToEnumFromInt<ArtifactEffectType>(cell);
    } else if (column == "effectvalue") {
      // The effecttype cell has to be handled before this one, because the switch goes by whatever
      // EffectType holds at this moment.
      switch (entry.EffectType) {
        case ArtifactEffectType::ElementalDPSMultiplier:
        case ArtifactEffectType::ElementalDPSAdditive:
        case ArtifactEffectType::ElementalDPSConversion:
          // Assigns both halves of the pair at once, the element and the amount.
          std::tie(entry.Element, entry.EffectValue) = ParseElementalBonus(cell);
          break;
        case ArtifactEffectType::AbilityDurationIncrease:
          std::tie(entry.AbilityType, entry.EffectValue) = ParseAbilityDurationIncrease(cell);
          break;
        default:
          // The other effect types carry a bare number and leave Element and AbilityType
          // untouched.
          entry.EffectValue = parse::ToDouble(cell);
          break;
      }
    } else if (column == "lootid") {
      entry.LootID = parse::ToInt(cell);
    }
  });
  return entry;
}

ArtifactCostEntry ArtifactCostEntry::ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                                    std::span<const ColumnRule> validHeader) {
  ArtifactCostEntry entry;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "quantity") {
      entry.ArtifactQuantity = parse::ToInt(cell);
    } else if (column == "rerollcost") {
      // Both costs are read as long values, while the quantity is a plain int.
      entry.RerollCost = parse::ToLong(cell);
    } else if (column == "nextartifactcost") {
      entry.NextArtifactCost = parse::ToLong(cell);
    }
  });
  return entry;
}

ArtifactPredefinedEntry ArtifactPredefinedEntry::ParseFromTable(const CsvRow& row,
                                                                std::span<const std::string> header,
                                                                std::span<const ColumnRule> validHeader) {
  ArtifactPredefinedEntry entry;
  // The column index is ignored: every declared cell is one id, appended in the order it arrives.
  // Cells 5, 7 and 7 give the list 5, 7, 7, with repeats kept.
  ForEachDeclaredCell(row, header, validHeader,
                      [&](int, std::string_view cell) { entry.ID.push_back(parse::ToInt(cell)); });
  return entry;
}

}  // namespace orvik::config
