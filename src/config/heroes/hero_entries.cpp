/*
 * Turns single rows of the hero tables into typed entries. The parsers share one pattern: a
 * default-built entry, a walk over the row's cells by column name through ForEachNamedCell, and a
 * chain of comparisons that stores the cell as text, number or enum. A column that is never handed
 * over leaves the field at its default from the header, so those defaults are part of the result.
 * Nothing is kept between rows. Links to other tables, such as ability ids, stay plain numbers
 * here and are left for HeroesConfig to hand on.
 */
#include "config/heroes/hero_entries.h"

#include "config/loot/loot_format.h"
#include "config/tables/cell_text.h"
#include "generic/text/parsing.h"
#include "generic/text/span_split.h"

namespace orvik::config {
namespace {

namespace parse = generic::parse;

}  // namespace

// If effectvalue came before effecttype in the declared columns, AbilityType would still be
// Undefined and a reward list would go to the number parser.
HeroAbilityEntry HeroAbilityEntry::ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                                  std::span<const ColumnRule> validHeader) {
  HeroAbilityEntry entry;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "id") {
      entry.ID = parse::ToInt(cell);
    } else if (column == "nameid") {
      entry.NameID = cell;
    } else if (column == "descrid") {
      entry.DescriptionID = cell;
    } else if (column == "iconid") {
      entry.IconID = cell;
    } else if (column == "cost") {
      entry.Cost = generic::Quad::Parse(cell);
    } else if (column == "effecttype") {
      entry.AbilityType = static_cast<HeroAbilityType>(parse::ToInt(cell));
    } else if (column == "effectvalue") {
      // The declared order reads the type first, so the value is known to be a reward or a number.
      if (entry.AbilityType == HeroAbilityType::DailyBonus) {
        std::optional<std::vector<LootFormat>> list = LootFormat::ParseListFromString(cell);
        // Where the cell yields no list, the ability gets an empty reward pack instead of an
        // error. EffectValue stays 0 for a DailyBonus ability either way.
        entry.Rewards = list ? PackFormats::Fixed(*list) : PackFormats();
      } else {
        entry.EffectValue = parse::ToDouble(cell);
      }
    } else if (column == "requiredheroes") {
      entry.RequiredHeroes = ParseRequiredHeroes(cell);
    } else {
      // Columns not matched above end up in ReadHideableCell, so a new column of this table needs
      // its own branch before this one.
      ReadHideableCell(entry, column, cell);
    }
  });
  return entry;
}

// For "3, 7" the split gives "3" and " 7", the trim drops the space, and the result is {3, 7}.
// Order and duplicates are kept as written.
std::optional<std::vector<int32_t>> HeroAbilityEntry::ParseRequiredHeroes(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::vector<int32_t> heroes;
  // Split takes a single character, so only the first one of the separator counts; a longer
  // separator would be cut down to it.
  for (std::string_view piece : generic::Split(text, RequiredHeroesSeparator[0])) {
    heroes.push_back(parse::ToInt(cell_text::Trim(piece)));
  }
  return heroes;
}

// Some fields are named differently from their columns: dps fills BaseMainStat, sacrificepoints
// fills RecyclePoints and starspackid fills Stars. The chain has no final branch, so a column it
// does not name is passed over.
HeroConfigEntry HeroConfigEntry::ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                                std::span<const ColumnRule> validHeader) {
  HeroConfigEntry entry;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "id") {
      entry.ID = parse::ToInt(cell);
    } else if (column == "sortid") {
      entry.SortID = parse::ToInt(cell);
    } else if (column == "nameid") {
      entry.NameID = cell;
    } else if (column == "descrid") {
      entry.DescriptionID = cell;
    } else if (column == "iconid") {
      entry.IconID = cell;
    } else if (column == "animatedavatar") {
      // An empty cell leaves the optional unset, so readers can tell "no animated avatar" from a
      // name.
      if (!cell.empty()) entry.AnimatedAvatar = std::string(cell);
    } else if (column == "backgroundid") {
      entry.BackgroundID = cell;
    } else if (column == "cost") {
      entry.Cost = generic::Quad::Parse(cell);
    } else if (column == "dps") {
      entry.BaseMainStat = generic::Quad::Parse(cell);
    } else if (column == "abilities") {
      // Only the ids are stored. The Abilities map stays empty until
      // HeroesConfig::ResolveCrossDependencies passes the hero to the hero abilities.
      entry.AbilityIds = ParseAbilities(cell);
    } else if (column == "type") {
      entry.Type = parse::ToEnumFromInt<HeroType>(cell);
    } else if (column == "baseelement") {
      entry.BaseElement = parse::ToEnumFromInt<Element>(cell);
    } else if (column == "initialrarity") {
      entry.InitialRarity = parse::ToInt(cell);
    } else if (column == "initialstars") {
      entry.InitialStars = parse::ToInt(cell);
    } else if (column == "starspackid") {
      entry.Stars = parse::ToIntList(cell);
    } else if (column == "shardscount") {
      entry.TotalShardsCount = parse::ToInt(cell);
    } else if (column == "sacrificepoints") {
      entry.RecyclePoints = parse::ToDouble(cell);
    } else if (column == "showbygold") {
      entry.ShowByGold = parse::ToBoolFromInt(cell);
    } else if (column == "shardlootid") {
      entry.ShardLootID = parse::ToInt(cell);
    } else if (column == "herolootid") {
      entry.HeroLootID = parse::ToInt(cell);
    } else if (column == "ishidden") {
      entry.IsHidden = parse::ToBoolFromInt(cell);
    } else if (column == "isenabled") {
      entry.IsEnabled = parse::ToBoolFromInt(cell);
    } else if (column == "enemypvp") {
      // The blank test comes first so that a blank cell never reaches the number parser. Blank
      // means false here, although the field's default, kept when the column is not handed over,
      // is true.
      entry.EnemyPvp = !cell_text::IsBlank(cell) && parse::ToBoolFromInt(cell);
    } else if (column == "isnotforwar") {
      entry.IsNotForWar = parse::ToBoolFromInt(cell);
    }
  });
  return entry;
}

// For "0:5,10:7,10:8" the result is level 0 with {5} and level 10 with {7, 8}.
generic::OrderedMap<int32_t, std::vector<int32_t>> HeroConfigEntry::ParseAbilities(std::string_view text) {
  generic::OrderedMap<int32_t, std::vector<int32_t>> abilities;
  if (text.empty()) return abilities;
  for (std::string_view item : generic::Split(text, ',')) {
    int32_t level = 0;
    // Stays -1 when the item has no ":", so "7" is stored as level 7 with the id -1.
    int32_t id = -1;
    bool first = true;
    for (std::string_view part : generic::Split(item, ':')) {
      const int32_t value = parse::ToInt(cell_text::Trim(part));
      if (first) {
        level = value;
        first = false;
      } else {
        // Runs for each part after the first, so the last one wins: "3:4:5" gives level 3 and id
        // 5.
        id = value;
      }
    }
    // The first mention of a level creates its list and later ones append to it, so abilities of
    // one level keep the order of the cell.
    abilities[level].push_back(id);
  }
  return abilities;
}

HeroRarityEntry HeroRarityEntry::ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                                std::span<const ColumnRule> validHeader) {
  HeroRarityEntry entry;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "id") {
      entry.ID = parse::ToInt(cell);
    } else if (column == "nameid") {
      entry.NameID = cell;
    } else if (column == "maxherolevel") {
      entry.MaxHeroLevel = parse::ToInt(cell);
    } else if (column == "maxgildrank") {
      entry.MaxGildLevel = parse::ToInt(cell);
    } else if (column == "currency") {
      entry.Currency = parse::ToInt(cell);
    } else if (column == "cost") {
      // Read as a 64-bit number to match the field, while the other whole numbers of a rarity are
      // 32-bit.
      entry.Cost = parse::ToLong(cell);
    } else if (column == "dpsbonus") {
      entry.DPSBonus = parse::ToDouble(cell);
    } else if (column == "sacrificepoints") {
      entry.RecyclePoints = parse::ToDouble(cell);
    } else if (column == "frameid") {
      entry.FrameID = parse::ToInt(cell);
    }
  });
  return entry;
}

HeroStarsEntry HeroStarsEntry::ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                              std::span<const ColumnRule> validHeader) {
  HeroStarsEntry entry;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "id") {
      entry.ID = parse::ToInt(cell);
    } else if (column == "dps") {
      entry.DPSBonus = parse::ToDouble(cell);
    } else if (column == "sacrificepoints") {
      // The points are a whole number for stars, whereas heroes and rarities read the column of
      // the same name as a double.
      entry.Points = parse::ToInt(cell);
    }
  });
  return entry;
}

HeroStarsUpgradeEntry HeroStarsUpgradeEntry::ParseFromTable(const CsvRow& row,
                                                            std::span<const std::string> header,
                                                            std::span<const ColumnRule> validHeader) {
  // The position in this array is the slot number used as the key of Inventory, so the order must
  // match the slots listed in the header; swapping two names would swap the items asked for.
  static constexpr std::string_view kSlots[] = {"helm", "armor", "weapon", "boots", "amulet1", "amulet2"};
  HeroStarsUpgradeEntry entry;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "starspackid") {
      entry.StarsID = parse::ToInt(cell);
    } else if (column == "evolvelvl") {
      entry.Level = parse::ToInt(cell);
    } else {
      // A slot gets a key only when its column is handed over, so Inventory may hold fewer than
      // six keys. The bound must follow the length of kSlots.
      for (int32_t slot = 0; slot < 6; ++slot) {
        if (column == kSlots[slot]) entry.Inventory[slot] = parse::ToInt(cell);
      }
    }
  });
  return entry;
}

ReviveEntry ReviveEntry::ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                        std::span<const ColumnRule> validHeader) {
  ReviveEntry entry;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "hours") {
      entry.Hours = parse::ToInt(cell);
    } else if (column == "cost") {
      entry.Cost = parse::ToInt(cell);
    }
  });
  return entry;
}

}  // namespace orvik::config
