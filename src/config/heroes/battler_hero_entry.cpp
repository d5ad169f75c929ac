/*
 * Builds a battler hero from a table row and completes it from other sources, and works out the
 * bonus of an infinity totem from its shards. ParseFromTable fills the entry from the row's cells,
 * and the two Update overloads then supply names and pictures that are still blank. What the row
 * gives therefore wins, and between the two updates the one called first wins. The totem is
 * separate: Parse reads its hero and progress, while SetShardsCount turns a count into a bonus and
 * relies on TotalShardsCount being set by then.
 */
#include "config/heroes/battler_hero_entry.h"

#include "config/tables/cell_text.h"
#include "generic/json/reads.h"
#include "generic/text/parsing.h"
#include "generic/text/string_extensions.h"

namespace orvik::config {
namespace {

void TakeIfBlank(std::string& text, const std::string& from) {
  if (cell_text::IsBlank(text)) text = from;
}

}  // namespace

// A null entry is accepted and changes nothing. This overload is the only one that can supply
// Avatar; a hero without an animated avatar leaves it blank.
void BattlerHeroEntry::Update(const HeroConfigEntry* entry) {
  if (entry == nullptr) return;
  TakeIfBlank(NameID, entry->NameID);
  TakeIfBlank(Icon, entry->IconID);
  TakeIfBlank(Avatar, entry->AnimatedAvatar.value_or(""));
}

void BattlerHeroEntry::Update(const LootDescriptionData* entry) {
  if (entry == nullptr) return;
  TakeIfBlank(NameID, entry->NameID());
  TakeIfBlank(Icon, entry->IconID());
}

BattlerHeroEntry BattlerHeroEntry::Clone(bool withAbils) const {
  BattlerHeroEntry copy = *this;
  // The three ability lists are emptied after a full copy, so the rest, Talents included, is kept,
  // and a field added to the entry later is carried over without a change here.
  if (!withAbils) {
    copy.Abilities.clear();
    copy.BattlerAbilities.clear();
    copy.SiegeAbilities.clear();
  }
  return copy;
}

std::shared_ptr<BattlerHeroEntry> BattlerHeroEntry::ParseFromTable(const CsvRow& row,
                                                                   std::span<const std::string> header,
                                                                   std::span<const ColumnRule> validHeader) {
  namespace parse = generic::parse;
  auto entry = std::make_shared<BattlerHeroEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    // The clicker columns get the first look, and a cell taken there never reaches the chain
    // below. A branch added below for a column that ReadClickerCell already handles would not run.
    // The chain compares exact lower-case names, and a column that matches none of them is
    // skipped.
    if (ReadClickerCell(*entry, column, cell)) return;
    if (column == "cardtype") {
      entry->Type =
          cell_text::IsBlank(cell)
              ? battle_engine::CardType::Undefined
              : generic::ParseEnum<battle_engine::CardType>(generic::Camelize(cell_text::Trim(cell)));
    } else if (column == "lootid") {
      // A blank cell is turned into 0 here and skipped for talents, which then keeps its initial
      // value. The other number columns hand the cell to the parser as it is.
      entry->LootID = cell_text::IsBlank(cell) ? 0 : parse::ToInt(cell);
    } else if (column == "iconid") {
      entry->Icon = cell;
    } else if (column == "nameid") {
      entry->NameID = cell;
    } else if (column == "animatedavatar") {
      entry->Avatar = cell;
    } else if (column == "customframe") {
      entry->CustomFrame = cell;
    } else if (column == "initialrarity") {
      entry->InitialRarity = parse::ToInt(cell);
    } else if (column == "initialblessing") {
      entry->InitialBlessing = parse::ToInt(cell);
    } else if (column == "talents") {
      if (!cell_text::IsBlank(cell)) entry->Talents = parse::ToInt(cell);
    } else if (column == "classid") {
      entry->Class = parse::ToIntList(cell);
    } else if (column == "raceid") {
      entry->Race = parse::ToIntList(cell);
    } else if (column == "commonabilities") {
      entry->Abilities = parse::ToIntList(cell);
    } else if (column == "battlerabilities") {
      entry->BattlerAbilities = parse::ToIntList(cell);
    } else if (column == "bosssiegeabilities") {
      entry->SiegeAbilities = parse::ToIntList(cell);
    } else if (column == "hp") {
      entry->HitPoints = parse::ToLong(cell);
    } else if (column == "atk") {
      entry->Attack = parse::ToInt(cell);
    } else if (column == "def") {
      entry->Defense = parse::ToInt(cell);
    } else if (column == "wis") {
      entry->Wisdom = parse::ToInt(cell);
    } else if (column == "agi") {
      entry->Agility = parse::ToInt(cell);
    } else if (column == "power") {
      entry->Power = parse::ToInt(cell);
    }
  });
  return entry;
}

// Sets only the hero and the progress. TotalShardsCount and CurBonus keep their initial values
// until other code sets the total and calls SetShardsCount.
InfinityTotem InfinityTotem::Parse(const generic::Json& dictionary) {
  InfinityTotem totem;
  totem.HeroId = generic::ReadStrict<int32_t>(dictionary, "hero_config_id");
  totem.CurrentShardsCount = generic::ReadStrict<int64_t>(dictionary, "progress");
  return totem;
}

void InfinityTotem::SetShardsCount(int64_t shards, double totemBonus) {
  // Shards beyond the total are cut off: with a total of 100, a call with 250 stores 100 and
  // counts as full.
  CurrentShardsCount = std::min(shards, TotalShardsCount);
  // A total of 0 counts as full, so the division is never by 0.
  const double fill = shards < TotalShardsCount && TotalShardsCount > 0
                          ? static_cast<double>(CurrentShardsCount) / static_cast<double>(TotalShardsCount)
                          : 1.0;
  // The bonus is a power of ten that grows with the fill. With 50 of 100 shards and a totemBonus
  // of 6, the exponent is 3 and the bonus 1000; a full totem reaches 1000000.
  const double exponent = fill * totemBonus;
  // An exponent of 0 has to be caught here, since 10 to the power 0 is 1 and a totem without
  // shards would otherwise give a bonus.
  CurBonus = exponent <= 0 ? generic::Quad(0) : generic::Quad::Pow(generic::Quad(10), exponent, 3000);
}

}  // namespace orvik::config
