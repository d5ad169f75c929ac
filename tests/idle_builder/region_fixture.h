// A small region built in code: a town hall with a heater, a house, a lumber camp with a saw, an
// eatery, a kitchen and a hunting lodge that has to be built.
#pragma once

#include <memory>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "idle_builder/config/config_loading.h"
#include "idle_builder/config/rh_config.h"

namespace orvik::idle_builder::testing {

// Plain enums over 64-bit integers, so their names convert by themselves to the ids that tables
// and actions take.
enum Loot : std::int64_t { Heat = 1, Wood = 2, Food = 5, Hides = 6, Rest = 7 };
enum Building : std::int64_t { TownHall = 1, House = 2, LumberCamp = 3, Eatery = 4, Kitchen = 5, Lodge = 6 };

// Fills only the fields named here and leaves the rest at their defaults. Both lists are moved
// into shared pointers, so copies of a row share them. No slots row has the id 0, the default
// slotRule.
inline RhProductionConfig Row(std::int64_t id, RhProductionType type, double secs, RhLootCountList required,
                              RhOutputList output, std::int32_t slotRule = 0) {
  RhProductionConfig row;
  row.Id = id;
  row.Type = type;
  row.RequiredSecs = secs;
  row.RequiredLoot = std::make_shared<RhLootCountList>(std::move(required));
  row.Output = std::make_shared<RhOutputList>(std::move(output));
  row.SlotAvailabilityRuleId = slotRule;
  return row;
}

// The data comes back by value and unpublished, so that a test can replace rows before it
// publishes them, as SlottedPerformer::Build does.
inline RhConfigData RegionData() {
  RhConfigData data;
  data.ConstsTbl = {60.0, 100, 1.5, 0.05f, 0.08f, 10.0f};
  data.Regions.Set(
      1, RhRegionConfig{1,
                        {{TownHall, 1}, {House, 1}, {LumberCamp, 1}, {Eatery, 1}, {Kitchen, 1}, {Lodge, 0}},
                        0.9,
                        "north",
                        "valley",
                        {{Wood, 10.0}}});
  // The outer lists run by level: productions, needed and time each hold one entry per level, two
  // for the town hall and one for the house.
  auto building = [&data](std::int64_t id, std::int32_t levels, std::vector<std::int64_t> furniture,
                          std::int64_t pack, std::vector<std::vector<std::int64_t>> productions,
                          std::vector<std::vector<std::pair<std::int64_t, std::int32_t>>> needed,
                          std::vector<std::int32_t> time) {
    // One zero per entry of time, so its size has to be read before time is moved from below.
    std::vector<std::int32_t> furnitureLevels(time.size(), 0);
    data.BuildingConfigs.Set(
        id, RhBuildingConfig(id, 10.0 * id, levels, std::move(furniture), pack, std::move(productions),
                             std::move(needed), std::move(time), std::move(furnitureLevels),
                             "B" + std::to_string(id), "b", {}));
  };
  building(TownHall, 2, {}, 101, {{10}, {11}}, {{}, {{LumberCamp, 2}}}, {0, 120});
  building(House, 1, {200}, 102, {{20}}, {{}}, {0});
  building(LumberCamp, 2, {300}, 103, {{30}, {31}}, {{}, {}}, {0, 30});
  building(Eatery, 1, {}, 104, {{40}}, {{}}, {0});
  // The kitchen names the eatery's pack, 104, which is why there is no pack 105.
  building(Kitchen, 1, {}, 104, {{50}}, {{}}, {0});
  building(Lodge, 1, {}, 106, {{60}}, {{{TownHall, 1}}}, {60});
  // One inner list per level, so 101 and 103 have two. An entry {0, 0} keeps the place of a level
  // that names no loot.
  data.LootPacks.Set(101, RhLootPack{{{Wood, 20}}, {{Wood, 40}}});
  data.LootPacks.Set(102, RhLootPack{{{0, 0}}});
  data.LootPacks.Set(103, RhLootPack{{{0, 0}}, {{Wood, 15}}});
  data.LootPacks.Set(104, RhLootPack{{{0, 0}}});
  data.LootPacks.Set(106, RhLootPack{{{Wood, 8}}});
  data.LootPacks.Set(200, RhLootPack{{{Wood, 2}}, {{Wood, 3}}});
  data.LootPacks.Set(300, RhLootPack{{{Wood, 1}}, {{Wood, 2}}, {{Wood, 3}}});

  data.Productions.Set(10, Row(10, RhProductionType::Center, 4, {{Wood, 2}}, {{Heat, 2}}));
  data.Productions.Set(11, Row(11, RhProductionType::Center, 4, {{Wood, 3}}, {{Heat, 3}}));
  data.Productions.Set(20, Row(20, RhProductionType::House, 0, {}, {{Rest, 40}}));
  // The second level shortens the cycle and leaves the output alone: 3 wood in 10 seconds make 18
  // a minute, 3 in 8 make 22.5.
  data.Productions.Set(30, Row(30, RhProductionType::Base, 10, {}, {{Wood, 3}}, 1));
  data.Productions.Set(31, Row(31, RhProductionType::Base, 8, {}, {{Wood, 3}}, 1));
  data.Productions.Set(40, Row(40, RhProductionType::Eatery, 60, {{Food, 1}}, {{Rest, 10}}));
  // The food made here is what row 40 of the eatery requires, so meals too depend on wood.
  data.Productions.Set(50, Row(50, RhProductionType::Kitchen, 20, {{Wood, 1}}, {{Food, 1}}, 2));
  data.Productions.Set(60, Row(60, RhProductionType::Hunting, 0, {}, {{Hides, 2}}, 3));
  // One entry per slot, where 0 leaves the slot open. The 5 locks the third slot behind a hero
  // level, and the performer tests count on exactly these three slots.
  data.Slots.Set(1, RhSlotsConfig{1, {0, 0, 5}});
  data.Slots.Set(2, RhSlotsConfig{2, {0}});
  data.Slots.Set(3, RhSlotsConfig{3, {0, 0}});

  auto weather = [&data](std::int32_t id, float chance, float temperature, float hours) {
    RhWeatherItem item;
    item.Id = id;
    item.Group = "north";
    item.ChangeChance = chance;
    item.Temperature = temperature;
    item.GameHourDuration = hours;
    data.WeatherTbl.AddItem(item);
  };
  weather(1, -1, 0, 0);
  weather(2, 0.3f, -4, 3);
  weather(3, 0.2f, 3, 2);

  data.Furniture.Set(200, RhFurnitureConfig(200, 10, RhModifierTarget::ProductionTime, 200, 1, "bed", "bed",
                                            {{RhFurnitureE10BonusType::Slot, 1}}));
  data.Furniture.Set(
      300, RhFurnitureConfig(300, 20, RhModifierTarget::ProductionOutput, 300, 1, "saw", "saw",
                             {{RhFurnitureE10BonusType::Modifier, 20}, {RhFurnitureE10BonusType::Slot, 1}}));
  // Levels 1 and 2 read 1.05 and 1.1, level 3 gives 1.15, and steps of 0.05 then reach 1.5 at
  // level 10. Smaller steps follow, up to the cap of 2.0.
  data.ModifierCalcRules.Set(1, RhModifierCalcRuleConfig(1, {1.05, 1.1}, 1.15, 0.05, 1.5, 2.0, 0.5));
  return data;
}

inline std::unique_ptr<RhConfig> RegionConfig() {
  auto config = std::make_unique<RhConfig>();
  config->Publish(RegionData());
  return config;
}

// The same region as the game's content holds it.
inline std::string ContentFolder() {
  const char* root = std::getenv("ORVIK_SOURCE_DIR");
  if (root == nullptr) throw std::runtime_error("ORVIK_SOURCE_DIR is not set");
  return std::string(root) + "/content/idle_builder";
}

// Turns a failed load into an exception that carries the loader's first error, so a test stops
// with the reason instead of running on a config that is not filled.
inline std::unique_ptr<RhConfig> ContentConfig() {
  auto config = std::make_unique<RhConfig>();
  RhConfigLoader loader;
  if (!loader.Load(*config, RhConfigSource::Folder(ContentFolder()))) {
    throw std::runtime_error("the region's tables did not load: " + loader.Errors().front());
  }
  return config;
}

}  // namespace orvik::idle_builder::testing
