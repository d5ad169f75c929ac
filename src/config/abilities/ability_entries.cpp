/*
 * Each parser starts from a default entry and lets ForEachNamedCell hand it one cell at a time
 * with its column name. The name picks the field and the conversion, and a name that no branch
 * knows goes on to ReadHideableCell. A field whose column never arrives therefore keeps the
 * default from its declaration.
 */
#include "config/abilities/ability_entries.h"

#include "generic/text/parsing.h"

namespace orvik::config {
namespace {

namespace parse = generic::parse;

}  // namespace

AbilityEntry AbilityEntry::ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                          std::span<const ColumnRule> validHeader) {
  AbilityEntry entry;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "type") {
      // The cast does not check for a named member: 3 becomes CritIncrease, while 42 would be
      // stored as the bare number 42.
      entry.Type = static_cast<AbilityType>(parse::ToInt(cell));
    } else if (column == "nameid") {
      entry.NameID = cell;
    } else if (column == "descrid") {
      entry.DescriptionID = cell;
    } else if (column == "iconid") {
      entry.IconID = cell;
    } else if (column == "duration") {
      entry.Duration = parse::ToDouble(cell);
    } else if (column == "cooldown") {
      entry.Cooldown = parse::ToDouble(cell);
    } else if (column == "effectvalue") {
      entry.EffectValue = parse::ToDouble(cell);
    } else {
      // The abilities table's "ishidden" and "isenabled" columns arrive here, since no branch
      // above takes them.
      ReadHideableCell(entry, column, cell);
    }
  });
  return entry;
}

ElementEntry ElementEntry::ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                          std::span<const ColumnRule> validHeader) {
  ElementEntry entry;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "id") {
      entry.ID = parse::ToInt(cell);
      // One cell fills both fields, so the id and the type always agree in a parsed entry.
      // ElementsConfig uses the type as its key.
      entry.Type = static_cast<Element>(entry.ID);
    } else if (column == "nameid") {
      entry.NameID = cell;
    } else if (column == "convertsclickdamage") {
      // The cell holds a number, not a word such as "true".
      entry.ConvertsClickDamage = parse::ToBoolFromInt(cell);
    } else if (column == "convertsdps") {
      entry.ConvertsDPS = parse::ToBoolFromInt(cell);
    } else if (column == "conversionratio") {
      entry.ConversionRatio = parse::ToDouble(cell);
    } else {
      ReadHideableCell(entry, column, cell);
    }
  });
  return entry;
}

MobEntry MobEntry::ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                  std::span<const ColumnRule> validHeader) {
  MobEntry entry;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "id") {
      entry.ID = parse::ToInt(cell);
    } else if (column == "nameid") {
      entry.NameID = cell;
    } else if (column == "modelid") {
      entry.ModelID = cell;
    } else if (column == "normalbasescale") {
      // The text is read as a double and then narrowed to the float field, as are the other three
      // scales.
      entry.NormalBaseScale = static_cast<float>(parse::ToDouble(cell));
    } else if (column == "bossbasescale") {
      entry.BossBaseScale = static_cast<float>(parse::ToDouble(cell));
    } else if (column == "scalefactor") {
      entry.ScaleFactor = static_cast<float>(parse::ToDouble(cell));
    } else if (column == "maxscalefactor") {
      entry.MaxScaleFactor = static_cast<float>(parse::ToDouble(cell));
    } else if (column == "levelstep") {
      entry.LevelStep = parse::ToInt(cell);
    } else if (column == "weakelement") {
      // Unlike the ability type and the element's own type, this number goes through the parser's
      // enum conversion and not a plain cast.
      entry.WeakElement = parse::ToEnumFromInt<Element>(cell);
    } else if (column == "armor") {
      entry.Armor = parse::ToInt(cell);
    } else {
      ReadHideableCell(entry, column, cell);
    }
  });
  return entry;
}

}  // namespace orvik::config
