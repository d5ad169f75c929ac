/*
 * Turns the builder's CSV tables into the typed records of RhConfigData. Each table class has two
 * separate passes: Validate tests the cells against the rules from Checks and CheckSpecial, and
 * ProcessInto reads them again by column name and stores the result. The conversions in
 * ProcessInto lean on limits that only the first pass enforces, so validation belongs before
 * processing. Each ProcessInto writes its own member of RhConfigData and reads none of the others,
 * so the tables do not depend on each other's order. Buildings and furniture take only the id of
 * their upgrade pack here; their requirement lists are not built in this step.
 */
#include "idle_builder/config/config_tables.h"

#include <stdexcept>
#include <unordered_set>

#include "config/tables/cell_checks.h"
#include "generic/text/parsing.h"
#include "idle_builder/config/parse_utils.h"

namespace orvik::idle_builder {
namespace {

using config::ConfigValidationException;

// These one-argument forms let the validators be stored directly as the check of a column.
bool IsInt(std::string_view cell) { return config::ValidateInt(cell); }
bool IsLong(std::string_view cell) { return config::ValidateLong(cell); }
bool IsDouble(std::string_view cell) { return config::ValidateDouble(cell); }
bool IsFloat(std::string_view cell) { return config::ValidateFloat(cell); }
bool IsText(std::string_view cell) { return config::ValidateString(cell); }

// Makes a check that remembers the ids it has accepted. The set sits behind a shared_ptr because
// std::function copies its target, and all copies must see the same ids. Each call starts a new
// set, so ids from one validation run do not count as repeats in the next.
std::function<bool(std::string_view)> Unique() {
  auto seen = std::make_shared<std::unordered_set<std::int32_t>>();
  return [seen](std::string_view cell) { return config::ValidateUniqueInt(cell, *seen); };
}

// Keeps the order of the cell, so "3;5;8" becomes {3, 5, 8}; callers rely on the position of a
// value, not only on its presence.
std::vector<std::int32_t> IntsBySemicolon(std::string_view cell) {
  std::vector<std::int32_t> values;
  for (std::string_view piece : generic::Split(config::cell_text::Trim(cell), ";", true)) {
    values.push_back(generic::parse::ToInt(piece));
  }
  return values;
}

// Converts whole amounts to the double amounts of an output list, so the pair (5, 3) becomes (5,
// 3.0). Order and repeated loot ids are kept. Amounts above 2^53 may be rounded.
RhOutputList AsOutput(const RhLootCountList& pairs) {
  RhOutputList output;
  for (const auto& [loot, amount] : pairs) output.emplace_back(loot, static_cast<double>(amount));
  return output;
}

// Gives the enum validator a plain function per enum type, which can be named in a list of column
// checks without a lambda.
template <class E>
bool IsEnumName(std::string_view cell) {
  return config::ValidateEnum<E>(cell);
}

// Defines a function such as RhRegionTblDefinition() that returns the table's name and file. The
// definition is a local static, built on the first call and alive until the program ends, so the
// returned reference stays valid for tables created at any time.
#define RH_TABLE(Name, File)                                                       \
  const config::TableDefinition& Name##Definition() {                              \
    static const config::TableDefinition definition{.name = #Name, .files = File}; \
    return definition;                                                             \
  }

RH_TABLE(RhRegionTbl, "sub_game_idle_builder.region.csv")
RH_TABLE(RhBuildingTbl, "sub_game_idle_builder.building.csv")
RH_TABLE(RhLootPackTbl, "sub_game_idle_builder.lootpack.csv")
RH_TABLE(RhLootTbl, "sub_game_idle_builder.item_idlebuilder.csv")
RH_TABLE(RhProductionTbl, "sub_game_idle_builder.production.csv")
RH_TABLE(RhSlotsTbl, "sub_game_idle_builder.slots.csv")
RH_TABLE(RhConstsTbl, "sub_game_idle_builder.consts.csv")
RH_TABLE(RhWeatherTbl, "sub_game_idle_builder.weather.csv")
RH_TABLE(RhFurnitureTbl, "sub_game_idle_builder.furniture.csv")
RH_TABLE(RhModifierCalculationRuleTbl, "sub_game_idle_builder.upgrade_rule.csv")

class RegionTable final : public RhTable {
 public:
  RegionTable() : RhTable(RhRegionTblDefinition()) {}
  void ProcessInto(RhConfigData& data) override {
    for (int row = 0; row < RowsCount(); ++row) {
      RhRegionConfig region;
      ForEachCell(row, [&](std::string_view name, int col) {
        if (name == "id") region.Id = GetInt(row, col);
        if (name == "buildings") {
          // The cell holds comma-separated id:level entries: "7:2,9:1" becomes (7, 2) and (9, 1).
          // An entry such as "7:2:1" splits into three parts and is refused.
          for (std::string_view entry : generic::Split(GetString(row, col), ",", true)) {
            std::vector<std::string_view> parts;
            for (std::string_view part : generic::Split(entry, ':')) parts.push_back(part);
            if (parts.size() != 2) Fail(row, col, "unknown format. x:y waited.");
            auto level = generic::parse::ToInt(parts[1]);
            // The narrowing keeps the value only because CheckSpecial has limited levels to
            // -32768..32767. Widen that range and the type of the field together.
            region.BuildingLevels.emplace_back(generic::parse::ToLong(parts[0]),
                                               static_cast<std::int16_t>(level));
          }
        }
        if (name == "movespeed") region.MoveSpeedFactor = GetDouble(row, col);
        if (name == "weather") region.WeatherGroup = GetString(row, col);
        if (name == "scenename") region.SceneName = GetString(row, col);
        if (name == "startresources") {
          region.StartLoot = AsOutput(ParseUtils::ParseSemicolonLongLongPairList(GetString(row, col)));
        }
      });
      // A row whose id is 0, or whose id cell was not visited, is passed over silently. Regions
      // are added to those already in data, so an id can also clash with an entry stored before
      // this table was processed.
      if (region.Id != 0 && !data.Regions.TryAdd(region.Id, region)) Fail(row, 0, "id repeated");
    }
  }

 protected:
  std::vector<RhColumnCheck> Checks() const override {
    // The trailing false silences the ValidationFail report for a column, but a bad cell still
    // makes Validate throw. A null check hands the cell to CheckSpecial instead.
    return {{"id", "UniqueInt", Unique(), false},
            {"buildings", "", nullptr, false},
            {"movespeed", "Double", IsDouble},
            {"weather", "String", IsText},
            {"scenename", "String", IsText},
            {"startresources", "SemicolonLongIntPairList", [](std::string_view cell) {
               return ValidateUtils::SemicolonLongIntPairList(cell, false, false);
             }}};
  }
  // Tests the same id:level grammar that ProcessInto reads, so a change to one needs the same
  // change in the other. Failures are thrown, since there is no result to return, and the text
  // names the piece that did not parse.
  void CheckSpecial(int row, int col, std::string_view name, std::string_view cell) const override {
    if (name != "buildings") return;
    if (cell.empty()) throw ConfigValidationException(this, row, col, "constructs can't be empty");
    for (std::string_view entry : generic::Split(cell, ",", true)) {
      std::vector<std::string_view> parts;
      for (std::string_view part : generic::Split(entry, ':')) parts.push_back(part);
      if (parts.size() != 2) throw ConfigValidationException(this, row, col, "unknown format. x:y waited.");
      if (!generic::try_parse::ToLong(parts[0])) {
        throw ConfigValidationException(this, row, col, std::string(parts[0]) + " failed to parse as long");
      }
      auto level = generic::try_parse::ToInt(parts[1]);
      // The level is parsed as a 32-bit value first so that a number such as 40000 is recognised
      // and refused here, rather than wrapping to a negative level when it is stored as 16 bits.
      if (!level || *level < -32768 || *level > 32767) {
        throw ConfigValidationException(this, row, col, std::string(parts[1]) + " failed to parse as short");
      }
    }
  }
};

class BuildingTable final : public RhTable {
 public:
  BuildingTable() : RhTable(RhBuildingTblDefinition()) {}
  void ProcessInto(RhConfigData& data) override {
    for (int row = 0; row < RowsCount(); ++row) {
      // The locals collect the cells because RhBuildingConfig takes all its values through its
      // constructor. A column that is not visited leaves its zero or empty default in place.
      std::int64_t id = 0, furn1 = 0, furn2 = 0, pack = 0;
      double distance = 0;
      std::int32_t levels = 0;
      std::vector<std::vector<std::int64_t>> productions;
      std::vector<std::vector<std::pair<std::int64_t, std::int32_t>>> needed;
      std::vector<std::int32_t> buildTime, needFurn;
      std::string nameKey, iconId;
      std::vector<std::pair<std::int64_t, std::int32_t>> unlock;
      ForEachCell(row, [&](std::string_view name, int col) {
        if (name == "id") id = GetLong(row, col);
        if (name == "distance") distance = GetDouble(row, col);
        if (name == "levels") levels = GetInt(row, col);
        if (name == "furn1id") furn1 = GetLong(row, col);
        if (name == "furn2id") furn2 = GetLong(row, col);
        if (name == "upgradespack") pack = GetLong(row, col);
        if (name == "productions")
          productions = ParseUtils::ParseSemicolonLongListOfLists(GetString(row, col));
        if (name == "needbuilding")
          needed = ParseUtils::ParseSemicolonLongIntPairListOfLists(GetString(row, col));
        if (name == "buildtime") buildTime = IntsBySemicolon(GetString(row, col));
        if (name == "needfurn1") needFurn = IntsBySemicolon(GetString(row, col));
        if (name == "nameid") nameKey = GetString(row, col);
        if (name == "iconid") iconId = GetString(row, col);
        if (name == "visualunlockbybuilding")
          unlock = ParseUtils::ParseSemicolonLongIntPairList(GetString(row, col), true);
      });
      if (id == 0) continue;
      std::vector<std::int64_t> furniture;
      // Ids of 0 or below mean no furniture and are left out, so the list is packed: with furn1id
      // 0 and furn2id 12 it is {12}. An index into FurnitureIds therefore does not tell which
      // column the id came from.
      if (furn1 > 0) furniture.push_back(furn1);
      if (furn2 > 0) furniture.push_back(furn2);
      // The pack id is passed on without a lookup, so a row naming an unknown pack is accepted
      // here. The absence shows up when FulfillLvlUpgradeRequirements is given the loaded packs.
      RhBuildingConfig config(id, distance, levels, std::move(furniture), pack, std::move(productions),
                              std::move(needed), std::move(buildTime), std::move(needFurn), nameKey, iconId,
                              unlock);
      if (!data.BuildingConfigs.TryAdd(id, std::move(config))) Fail(row, 0, "id repeated");
    }
  }

 protected:
  std::vector<RhColumnCheck> Checks() const override {
    auto lists = [](std::string_view cell) { return ValidateUtils::SemicolonLongListOfLists(cell); };
    return {{"id", "UniqueInt", Unique(), false},
            {"distance", "Double", IsDouble},
            {"levels", "Long", IsLong},
            {"furn1id", "Long", IsLong},
            {"furn2id", "Long", IsLong},
            {"upgradespack", "Long", IsLong},
            {"productions", "SemicolonLongListOfLists", lists},
            {"needbuilding", "SemicolonLongIntPairListOfLists",
             [](std::string_view cell) {
               return ValidateUtils::SemicolonLongIntPairListOfLists(cell, false, false);
             }},
            {"buildtime", "SemicolonLongListOfLists", lists},
            {"needfurn1", "SemicolonLongListOfLists", lists},
            {"nameid", "String", IsText},
            {"iconid", "String", IsText},
            {"visualunlockbybuilding", "SemicolonLongIntPairList", [](std::string_view cell) {
               return ValidateUtils::SemicolonLongIntPairList(cell, true, true);
             }}};
  }
};

class LootPackTable final : public RhTable {
 public:
  LootPackTable() : RhTable(RhLootPackTblDefinition()) {}
  void ProcessInto(RhConfigData& data) override {
    // Packs are gathered in a local map and moved into data after the last row, so this table
    // replaces the previous packs as a whole instead of adding to them.
    RhLootPacks packs;
    for (int row = 0; row < RowsCount(); ++row) {
      std::int64_t id = 0;
      // The optional tells a row without a usable loot cell from a row whose pack parsed to no
      // levels: the first is skipped, the second is stored as an empty pack.
      std::optional<RhLootPack> pack;
      ForEachCell(row, [&](std::string_view name, int col) {
        if (name == "id") id = GetInt(row, col);
        if (name == "loot") pack = ParseUtils::ParseSemicolonLongIntPairListOfLists(GetString(row, col));
      });
      // The order of the conditions matters: the pack is dereferenced and moved from only once the
      // id is nonzero and a pack is known to exist.
      if (id != 0 && pack && !packs.TryAdd(id, std::move(*pack))) Fail(row, 0, "id repeated");
    }
    data.LootPacks = std::move(packs);
  }

 protected:
  // Makes Validate throw at once, with its own message and position -1, -1, when the header is
  // missing or has a blank name.
  bool HeaderThrows() const override { return true; }
  std::vector<RhColumnCheck> Checks() const override {
    return {{"id", "UniqueInt", Unique(), false},
            {"loot", "SemicolonLongIntPairListOfLists",
             [](std::string_view cell) {
               return ValidateUtils::SemicolonLongIntPairListOfLists(cell, false, false);
             },
             false}};
  }
};

class LootTable final : public RhTable {
 public:
  LootTable() : RhTable(RhLootTblDefinition()) {}
  void ProcessInto(RhConfigData& data) override {
    RhConfigMap<std::pair<std::int64_t, std::string>> loot;
    for (int row = 0; row < RowsCount(); ++row) {
      std::int64_t id = 0;
      std::string icon;
      ForEachCell(row, [&](std::string_view name, int col) {
        if (name == "internalid") id = GetInt(row, col);
        if (name == "smalliconid") icon = GetString(row, col);
      });
      // The id is kept in the value as well as in the key, so the pair can be passed around
      // without its map entry.
      if (id != 0 && !loot.TryAdd(id, std::pair<std::int64_t, std::string>(id, icon)))
        Fail(row, 0, "id repeated");
    }
    data.Loot = std::move(loot);
  }

 protected:
  bool HeaderThrows() const override { return true; }
  std::vector<RhColumnCheck> Checks() const override {
    return {{"internalid", "UniqueInt", Unique(), false}, {"smalliconid", "String", IsText, false}};
  }
};

class ProductionTable final : public RhTable {
 public:
  ProductionTable() : RhTable(RhProductionTblDefinition()) {}
  void ProcessInto(RhConfigData& data) override {
    for (int row = 0; row < RowsCount(); ++row) {
      RhProductionConfig production;
      // Replaces the record's default of 0, so a production whose heroid cell is not visited ends
      // up with -1 as its hero.
      production.HeroId = -1;
      RhLootCountList required;
      RhOutputList output;
      ForEachCell(row, [&](std::string_view name, int col) {
        if (name == "id") production.Id = GetInt(row, col);
        if (name == "iconid") production.IconId = GetString(row, col);
        if (name == "type") production.Type = GetEnum<RhProductionType>(row, col);
        if (name == "heroid") production.HeroId = GetLong(row, col);
        if (name == "slotsid")
          production.SlotAvailabilityRuleId = CellIsEmpty(row, col) ? 0 : GetInt(row, col);
        if (name == "loot") required = ParseUtils::ParseSemicolonLongLongPairList(GetString(row, col));
        if (name == "time") production.RequiredSecs = GetInt(row, col);
        if (name == "result")
          output = AsOutput(ParseUtils::ParseSemicolonLongLongPairList(GetString(row, col)));
      });
      // Both lists are set even when they are empty, so the pointers in a stored production are
      // never null. Copies of the record share these lists instead of duplicating them.
      production.RequiredLoot = std::make_shared<RhLootCountList>(std::move(required));
      production.Output = std::make_shared<RhOutputList>(std::move(output));
      // There is no skip for id 0 here: a row without an id is stored under 0, and a second such
      // row counts as a repeat.
      if (!data.Productions.TryAdd(production.Id, production)) Fail(row, 0, "id repeated");
    }
  }

 protected:
  std::vector<RhColumnCheck> Checks() const override {
    auto pairs = [](std::string_view cell) {
      return ValidateUtils::SemicolonLongLongPairList(cell, true, true);
    };
    return {{"id", "UniqueInt", Unique()},
            {"type", "Enum", IsEnumName<RhProductionType>},
            {"heroid", "Long", IsLong},
            {"slotsid", "IntOrEmpty", [](std::string_view cell) { return config::ValidateIntOrEmpty(cell); }},
            {"loot", "SemicolonLongLongPairList", pairs},
            {"time", "Int", IsInt},
            {"result", "SemicolonLongLongPairList", pairs}};
  }
};

class SlotsTable final : public RhTable {
 public:
  SlotsTable() : RhTable(RhSlotsTblDefinition()) {}
  void ProcessInto(RhConfigData& data) override {
    for (int row = 0; row < RowsCount(); ++row) {
      RhSlotsConfig slots;
      ForEachCell(row, [&](std::string_view name, int col) {
        if (name == "id") slots.Id = GetLong(row, col);
        if (name == "herolvl") {
          // Levels keep the order of the cell, so "1;10;25" gives index 2 the hero level 25.
          for (std::int32_t level : IntsBySemicolon(GetString(row, col))) {
            slots.SlotUnlockHeroLvl.push_back(static_cast<std::int16_t>(level));
          }
        }
      });
      if (!data.Slots.TryAdd(slots.Id, slots)) Fail(row, 0, "id repeated");
    }
  }

 protected:
  std::vector<RhColumnCheck> Checks() const override {
    return {{"id", "UniqueInt", Unique()}, {"herolvl", "IntArray", [](std::string_view cell) {
                                              return config::ValidateIntArray(cell, ';');
                                            }}};
  }
};

class ConstsTable final : public RhTable {
 public:
  ConstsTable() : RhTable(RhConstsTblDefinition()) {}
  void ProcessInto(RhConfigData& data) override {
    // This table is read by position, not by header: column 0 holds the key and column 1 the
    // value. Values go straight into data, so a key that does not occur leaves its constant
    // untouched, an unknown key is ignored, and the last of several rows with the same key wins.
    RhConstsTbl& consts = data.ConstsTbl;
    for (int row = 0; row < RowsCount(); ++row) {
      if (!CheckCell(row, 0) || config::cell_text::IsBlank(GetString(row, 0))) continue;
      const std::string& key = GetString(row, 0);
      if (key == "gametime_scale") consts.GameTimeScale = GetDouble(row, 1);
      if (key == "full_worker_stat") consts.FullWorkerStatVal = GetInt(row, 1);
      if (key == "base_walk_speed") consts.BaseWalkSpeed = GetDouble(row, 1);
      if (key == "energy_consump_per_rt_sec") consts.EnergyConsumptionPerRealtimeSec = GetFloat(row, 1);
      if (key == "satiety_consump_per_rt_sec") consts.SatietyConsumptionPerRealtimeSec = GetFloat(row, 1);
      if (key == "base_satiety_from_eating") consts.BaseSatietyFromEating = GetFloat(row, 1);
    }
  }
  // Replaces the column-based validation, because the type of column 1 changes from row to row
  // with the key. The type tested for a key must match the getter used for it in ProcessInto, so a
  // new constant needs an entry in both.
  bool Validate() const override {
    static const config::CellCheck kInt{"Int",
                                        [](std::string_view c, config::CellContext&) { return IsInt(c); }};
    static const config::CellCheck kFloat{
        "Float", [](std::string_view c, config::CellContext&) { return IsFloat(c); }};
    static const config::CellCheck kDouble{
        "Double", [](std::string_view c, config::CellContext&) { return IsDouble(c); }};
    bool ok = true;
    for (int row = 0; row < RowsCount(); ++row) {
      if (!CheckCell(row, 0) || config::cell_text::IsBlank(GetString(row, 0))) continue;
      const std::string& key = GetString(row, 0);
      // Validation stands before "&& ok" so that it still runs after an earlier failure. With the
      // operands swapped, the first bad constant would keep the later ones from being tested.
      if (key == "gametime_scale" || key == "base_walk_speed") ok = Validation(row, 1, kDouble) && ok;
      if (key == "full_worker_stat") ok = Validation(row, 1, kInt) && ok;
      if (key == "energy_consump_per_rt_sec" || key == "satiety_consump_per_rt_sec" ||
          key == "base_satiety_from_eating") {
        ok = Validation(row, 1, kFloat) && ok;
      }
    }
    return ok;
  }

 protected:
  // Empty because the Validate of this class does not consult it.
  std::vector<RhColumnCheck> Checks() const override { return {}; }
};

class WeatherTable final : public RhTable {
 public:
  WeatherTable() : RhTable(RhWeatherTblDefinition()) {}
  void ProcessInto(RhConfigData& data) override {
    RhWeatherTbl weather;
    for (int row = 0; row < RowsCount(); ++row) {
      RhWeatherItem item;
      ForEachCell(row, [&](std::string_view name, int col) {
        if (name == "id") item.Id = GetInt(row, col);
        if (name == "group") item.Group = GetString(row, col);
        if (name == "type") item.Type = GetEnum<RhWeatherType>(row, col);
        if (name == "chancechange") item.ChangeChance = GetFloat(row, col);
        if (name == "temperature") item.Temperature = GetFloat(row, col);
        if (name == "movekoef") item.MoveFactor = GetDouble(row, col);
        if (name == "duration") item.GameHourDuration = GetFloat(row, col);
      });
      if (item.Id == 0) continue;
      try {
        // AddItem knows nothing of tables and throws std::invalid_argument, for example for a
        // second base weather in a group. Rethrowing it here adds the table and the row that
        // caused it.
        weather.AddItem(item);
      } catch (const std::invalid_argument& error) {
        throw ConfigValidationException(this, row, 0, error.what());
      }
    }
    // Groups can be judged only after the last row, since the base weather of a group may come
    // after its other items. The problem belongs to a group and not to one row, hence the position
    // 0, 0.
    try {
      weather.CheckGroups();
    } catch (const std::invalid_argument& error) {
      throw ConfigValidationException(this, 0, 0, error.what());
    }
    // Reached only when the rows and the groups have passed, so after a failure data still holds
    // its previous weather.
    data.WeatherTbl = std::move(weather);
  }

 protected:
  std::vector<RhColumnCheck> Checks() const override {
    return {{"id", "UniqueInt", Unique(), false},
            {"group", "String", IsText},
            {"type", "Enum", IsEnumName<RhWeatherType>},
            {"chancechange", "Float", IsFloat},
            {"temperature", "Float", IsFloat},
            {"movekoef", "Double", IsDouble},
            {"duration", "Float", IsFloat}};
  }
};

ORVIK_ENUM(BonusType, std::int32_t, time = 0, loot = 1)

RhModifierTarget GetModifierTarget(BonusType type) {
  // None is the answer for a value outside the two bonus kinds. ProcessInto drops such a row,
  // while CheckSpecial rejects it with an error.
  if (type == BonusType::time) return RhModifierTarget::ProductionTime;
  if (type == BonusType::loot) return RhModifierTarget::ProductionOutput;
  return RhModifierTarget::None;
}

// Reads entries such as "S:2,-1,M:5" into Slot 2, None 0 and Modifier 5. A blank cell gives an
// empty list. Malformed entries are dropped without a report, which would move the later ones
// forward by one; FurnitureTable::CheckSpecial refuses them during validation.
std::vector<RhFurnitureE10Bonus> ParseBonusE10(std::string_view raw) {
  std::vector<RhFurnitureE10Bonus> bonuses;
  if (config::cell_text::IsBlank(raw)) return bonuses;
  for (std::string_view entry : generic::Split(raw, ',')) {
    std::string_view trimmed = config::cell_text::Trim(entry);
    // The placeholder still takes a place in the list, so the entries after it keep their index.
    if (trimmed == "-1") {
      bonuses.push_back({RhFurnitureE10BonusType::None, 0});
      continue;
    }
    bool slot = trimmed.starts_with("S:");
    if (!slot && !trimmed.starts_with("M:")) continue;
    auto value = generic::try_parse::ToInt(trimmed.substr(2));
    if (!value) continue;
    bonuses.push_back({slot ? RhFurnitureE10BonusType::Slot : RhFurnitureE10BonusType::Modifier, *value});
  }
  return bonuses;
}

// The strict counterpart of ParseBonusE10: it accepts exactly the forms the parser stores. It
// expects a trimmed entry, as " S:3" with its leading space would fail the prefix test. A new
// prefix has to be added to both functions.
bool IsBonusEntry(std::string_view entry) {
  if (entry == "-1") return true;
  if (!entry.starts_with("S:") && !entry.starts_with("M:")) return false;
  return generic::try_parse::ToInt(entry.substr(2)).has_value();
}

class FurnitureTable final : public RhTable {
 public:
  FurnitureTable() : RhTable(RhFurnitureTblDefinition()) {}
  void ProcessInto(RhConfigData& data) override {
    for (int row = 0; row < RowsCount(); ++row) {
      std::int64_t id = 0, rule = 0, pack = 0;
      std::int32_t levels = 0;
      RhModifierTarget target = RhModifierTarget::None;
      std::string nameKey, icon;
      std::vector<RhFurnitureE10Bonus> bonuses;
      ForEachCell(row, [&](std::string_view name, int col) {
        if (name == "id") id = GetLong(row, col);
        if (name == "nameid") nameKey = GetString(row, col);
        if (name == "icon") icon = GetString(row, col);
        if (name == "levels") levels = GetInt(row, col);
        if (name == "bonustype") target = GetModifierTarget(GetEnum<BonusType>(row, col));
        if (name == "upgradespack") pack = GetLong(row, col);
        if (name == "upgraderule") rule = GetLong(row, col);
        if (name == "bonuse10") bonuses = ParseBonusE10(GetString(row, col));
      });
      // Furniture without an id or without a modifier target is left out of data, with no report
      // from this pass.
      if (id == 0 || target == RhModifierTarget::None) continue;
      RhFurnitureConfig furniture(id, levels, target, pack, rule, nameKey, icon, std::move(bonuses));
      if (!data.Furniture.TryAdd(id, std::move(furniture))) Fail(row, 0, "id repeated");
    }
  }

 protected:
  std::vector<RhColumnCheck> Checks() const override {
    return {{"id", "UniqueInt", Unique(), false}, {"nameid", "String", IsText},
            {"icon", "String", IsText},           {"levels", "Int", IsInt, false},
            {"bonustype", "", nullptr, false},    {"upgradespack", "Long", IsLong},
            {"upgraderule", "Long", IsLong},      {"bonuse10", "", nullptr, false}};
  }
  void CheckSpecial(int row, int col, std::string_view name, std::string_view cell) const override {
    if (name == "bonustype") {
      auto type = generic::TryParseEnum<BonusType>(cell, false);
      // The test of type also guards the dereference in the next statement, so it has to stay
      // ahead of it.
      if (!config::ValidateEnum<BonusType>(cell) || !type) throw ConfigValidationException(this, row, col);
      if (GetModifierTarget(*type) == RhModifierTarget::None) {
        throw ConfigValidationException(this, row, col, "resulting ModifierTarget is None");
      }
    }
    // A blank cell is allowed and matches the empty list that ParseBonusE10 returns for it.
    if (name == "bonuse10" && !config::cell_text::IsBlank(cell)) {
      for (std::string_view entry : generic::Split(cell, ',')) {
        std::string_view trimmed = config::cell_text::Trim(entry);
        if (!IsBonusEntry(trimmed)) {
          throw ConfigValidationException(this, row, col,
                                          "Invalid BonusE10 entry: '" + std::string(trimmed) + "'");
        }
      }
    }
  }
};

class RuleTable final : public RhTable {
 public:
  RuleTable() : RhTable(RhModifierCalculationRuleTblDefinition()) {}
  void ProcessInto(RhConfigData& data) override {
    for (int row = 0; row < RowsCount(); ++row) {
      std::int64_t id = 0;
      std::vector<double> line;
      double mid = 0, dx = 0, max = 0, cap = 0, k = 0;
      ForEachCell(row, [&](std::string_view name, int col) {
        if (name == "id") id = GetLong(row, col);
        if (name == "line") {
          for (std::string_view piece : generic::Split(GetString(row, col), ";", true)) {
            // The points of the line are parsed straight to double, unlike the ramp's parameters
            // below.
            line.push_back(generic::parse::ToDouble(piece));
          }
        }
        // The ramp's parameters pass through single precision.
        if (name == "mid") mid = GetFloat(row, col);
        // A cell of 0.1 read this way reaches the double as about 0.10000000149. Reading it with
        // GetDouble would shift the results calculated from the rule slightly.
        if (name == "dx") dx = GetFloat(row, col);
        if (name == "max") max = GetFloat(row, col);
        if (name == "cap") cap = GetFloat(row, col);
        if (name == "k") k = GetFloat(row, col);
      });
      if (id == 0) continue;
      if (!data.ModifierCalcRules.TryAdd(id, RhModifierCalcRuleConfig(id, line, mid, dx, max, cap, k))) {
        Fail(row, 0, "id repeated");
      }
    }
  }

 protected:
  std::vector<RhColumnCheck> Checks() const override {
    return {
        {"id", "UniqueInt", Unique(), false},
        {"line", "Array",
         [](std::string_view cell) { return config::ValidateArray(cell, ";", &config::ValidateFloat, true); },
         false},
        {"mid", "Float", IsFloat},
        {"dx", "Float", IsFloat},
        {"max", "Float", IsFloat},
        {"cap", "Float", IsFloat},
        {"k", "Float", IsFloat}};
  }
};

}  // namespace

// A position outside the header gives an empty name. A cell in a row wider than its header
// therefore matches none of the named column checks and is not tested.
std::string_view RhTable::Column(int position) const {
  auto header = Header();
  return position >= 0 && static_cast<std::size_t>(position) < header.size()
             ? std::string_view(header[position])
             : std::string_view();
}

// Calls visit with the column name and index for each cell that CheckCell accepts, going by the
// width of the header. Rejected cells are skipped, which is why the callers set their defaults
// first. Matching by name leaves the column order of the CSV free; if a name occurs twice, the
// later column overwrites the earlier one.
void RhTable::ForEachCell(int row, const std::function<void(std::string_view, int)>& visit) const {
  int columns = static_cast<int>(Header().size());
  for (int col = 0; col < columns; ++col) {
    if (CheckCell(row, col)) visit(Column(col), col);
  }
}

bool RhTable::Validate() const {
  // Fetched once for the whole run, because the uniqueness check carries its set of seen ids
  // inside. With ids 4, 9, 4 the third row fails; asking for the checks again per row would start
  // each row with an empty set and let the repeat through.
  std::vector<RhColumnCheck> checks = Checks();
  bool headerOk = !Header().empty();
  for (const std::string& name : Header()) headerOk = headerOk && !config::cell_text::IsBlank(name);
  if (!headerOk && HeaderThrows()) throw ConfigValidationException(this, -1, -1, "headers validation failed");
  bool ok = headerOk;
  for (int row = 0; row < RowsCount(); ++row) {
    int cells = static_cast<int>(Rows()[static_cast<std::size_t>(row)].size());
    for (int col = 0; col < cells; ++col) {
      std::string_view name = Column(col);
      for (const RhColumnCheck& check : checks) {
        if (check.Name != name) continue;
        const std::string& cell = GetString(row, col);
        // CheckSpecial reports a bad cell by throwing, so nothing is returned and ok stays as it
        // was.
        if (!check.Check) {
          CheckSpecial(row, col, name, cell);
        } else if (!check.Check(cell)) {
          if (check.Reported) ValidationFail(row, col, "Can't validate as " + std::string(check.CheckName));
          ok = false;
        }
      }
      // Stops at the first bad cell, after all checks registered for its column have run. Rows
      // after it are not examined.
      if (!ok) throw ConfigValidationException(this, row, col);
    }
  }
  return ok;
}

// Creates a fresh set of tables owned by the caller. A new table class has to be added here, and
// its file then appears in RhTableFileNames as well, in the same order.
std::vector<std::unique_ptr<RhTable>> MakeRhTables() {
  std::vector<std::unique_ptr<RhTable>> tables;
  tables.push_back(std::make_unique<RegionTable>());
  tables.push_back(std::make_unique<BuildingTable>());
  tables.push_back(std::make_unique<LootPackTable>());
  tables.push_back(std::make_unique<LootTable>());
  tables.push_back(std::make_unique<ProductionTable>());
  tables.push_back(std::make_unique<SlotsTable>());
  tables.push_back(std::make_unique<ConstsTable>());
  tables.push_back(std::make_unique<WeatherTable>());
  tables.push_back(std::make_unique<FurnitureTable>());
  tables.push_back(std::make_unique<RuleTable>());
  return tables;
}

const std::vector<std::string>& RhTableFileNames() {
  // The list is built on the first call and kept. It creates a temporary set of tables just to
  // read their definitions, and copies the file names into strings of its own, so nothing refers
  // to those tables after they are destroyed.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> files;
    for (const auto& table : MakeRhTables()) files.emplace_back(table->Definition().files);
    return files;
  }();
  return names;
}

}  // namespace orvik::idle_builder
