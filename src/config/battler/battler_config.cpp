/*
 * Loads the battler tables, links cards to heroes and answers lookups by id. Configure finds every
 * table, resets the data and then reads settings, cards, abilities, leagues, runes, rewards, weeks
 * and chests, pausing between frames when asked to wait. ResolveCrossDependencies comes
 * afterwards, as it works on the loaded rows: it unpacks rewards, joins cards and heroes through
 * their shared loot id and updates the cards. Several containers share one object for a card or
 * rune, so a change made through one shows in the others.
 */
#include "config/battler/battler_config.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "config/definitions/processed_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "generic/text/parsing.h"

namespace orvik::config {
namespace {

constexpr const char* kNoTable = "Sequence contains no matching element";
constexpr const char* kTablesMany = "Sequence contains more than one matching element";

template <class Map, class Value>
void AddUnique(Map& map, int32_t key, Value value) {
  // emplace leaves an existing entry alone and reports the clash, which becomes an error here;
  // operator[] would silently replace the earlier row.
  if (!map.emplace(key, std::move(value)).second) {
    throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                std::to_string(key));
  }
}

// Without constants or without the key, the setting keeps the value it came in with, so the
// caller's initial value is the default.
void ReadSetting(const ConstantsConfigTable& constants, const char* key, int32_t& setting) {
  const auto* values = constants.Data();
  if (values == nullptr) return;
  if (const auto found = values->find(key); found != values->end())
    setting = generic::parse::ToInt(found->second);
}

}  // namespace

generic::Steps BattlerConfig::Configure(bool wait, ConfigTables tables) {
  // All tables are looked up before the data is touched, so a missing one fails before anything is
  // reset. The references are used across the yields below, so the tables must stay alive until
  // the last step has run.
  const auto& constants = GetTableOrThrowEx(tables, tables::ConstantsConfigTable);
  const ConfigTable& cards = GetTableOrThrowEx(tables, tables::BattlerHeroesConfigTable);
  const ConfigTable& abilities = GetTableOrThrowEx(tables, tables::BattlerHeroAbilsConfigTable);
  const ConfigTable& leagues = GetTableOrThrowEx(tables, tables::BattlerLeaguesConfigTable);
  const ConfigTable& runes = GetTableOrThrowEx(tables, tables::BattlerRunesConfigTable);
  const ConfigTable& runeChecks = GetTableOrThrowEx(tables, tables::RunesConfirmationConfigTable);
  const ConfigTable& chests = GetTableOrThrowEx(tables, tables::BattlerChestsConfigTable);
  const ConfigTable& rewards = SingleTable<std::invalid_argument>(
      tables, tables::BattlerPlaceRewardsConfigTable, kNoTable, kTablesMany);
  const ConfigTable& weeks =
      SingleTable<std::invalid_argument>(tables, tables::BattlerWeeksConfigTable, kNoTable, kTablesMany);
  battler_detail::Data& data = Building();
  // Starting from fresh data restores the default settings and keeps rows of an earlier load from
  // clashing with the same ids now.
  data = battler_detail::Data();

  ReadSetting(constants, PartiesCountKey, data.partiesCount);
  ReadSetting(constants, PartyHeroesCountKey, data.partyHeroesCount);
  ReadSetting(constants, LevelThresholdKey, data.neededReachedLevel);
  ReadSetting(constants, UnitsThresholdKey, data.unitsLimit);
  ReadSetting(constants, RoundsLimitKey, data.roundsLimit);
  // Starts at 1, so the same runes are allowed when the constant is absent. Only exactly 1 allows
  // them; 0 or 2 does not.
  int32_t sameRunes = 1;
  ReadSetting(constants, SameRunesKey, sameRunes);
  data.allowSameRunes = sameRunes == 1;
  ReadSetting(constants, ArmiesMinimumKey, data.armiesMinimum);

  // With `wait` set, the loop gives up the frame after every RowsPerFrame rows; without it the
  // whole load runs without a pause.
  int count = 0;
  for (const CsvRow& row : cards.Rows()) {
    auto card = BattlerHeroEntry::ParseFromTable(row, cards.Header(), cards.ValidHeader());
    AddUnique(data.heroes, card->ID, card);
    // The same object as in `heroes`, kept a second time to remember the file order.
    data.heroOrder.push_back(card);
    // A loot id of 0 means the card has none. Assignment is used instead of AddUnique, so of two
    // cards with the same loot id the later one is found.
    if (card->LootID != 0) data.lootId2Hero[card->LootID] = card;
    if (wait && ++count % RowsPerFrame == 0) co_yield generic::NextFrame();
  }
  count = 0;
  for (const CsvRow& row : abilities.Rows()) {
    // Disabled abilities are parsed and count towards the pause, but are not stored, so their ids
    // may repeat. Cards, by contrast, are stored without such a test.
    auto ability = BattlerHeroAbilEntry::Parse(row, abilities.Header());
    if (ability->IsEnabled) AddUnique(data.abilities, ability->Id, std::move(ability));
    if (wait && ++count % RowsPerFrame == 0) co_yield generic::NextFrame();
  }
  if (wait) co_yield generic::NextFrame();
  for (const CsvRow& row : leagues.Rows()) {
    auto league = BattlerLeagueEntry::ParseFromTable(row, leagues.Header(), leagues.ValidHeader());
    AddUnique(data.leagues, league->ID, league);
    data.leagueOrder.push_back(std::move(league));
  }
  if (wait) co_yield generic::NextFrame();
  for (const CsvRow& row : runes.Rows()) {
    auto rune = BattlerRuneEntry::ParseFromTable(row, runes.Header(), runes.ValidHeader());
    // A rune must be unique by loot id as well as by its own id, and both maps hold the same
    // object.
    AddUnique(data.runesByLoot, rune->LootId, rune);
    AddUnique(data.runes, rune->ID, std::move(rune));
  }
  // Has to follow the rune loop, because it marks runes already loaded. The mark set through
  // runesByLoot is also seen through `runes`. Short rows, a first cell that is no number and loot
  // ids without a rune are passed over without an error.
  for (const CsvRow& row : runeChecks.Rows()) {
    if (row.size() <= 1) continue;
    const std::optional<int32_t> lootId = generic::try_parse::ToInt(row[0]);
    if (!lootId) continue;
    if (const auto found = data.runesByLoot.find(*lootId); found != data.runesByLoot.end())
      found->second->PullConfirmation = true;
  }
  if (wait) co_yield generic::NextFrame();
  // Rewards are kept in a list in file order, which cannot detect repeats, so a separate set
  // watches the ids.
  std::unordered_set<int32_t> rewardIds;
  for (const CsvRow& row : rewards.Rows()) {
    // The column rules are those of RatingsPlaceRewardsConfigTable, not this table's own, so a
    // change to those rules also affects how these rows are read.
    auto reward = WeeklyRatingPlaceRewardEntry::ParseFromTable(
        row, rewards.Header(), tables::RatingsPlaceRewardsConfigTable.columns);
    if (!rewardIds.insert(reward->ID).second) {
      throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                  std::to_string(reward->ID));
    }
    data.rewards.push_back(std::move(reward));
  }
  for (const CsvRow& row : weeks.Rows()) {
    auto week = BattlerWeekEntry::ParseFromTable(row, weeks.Header(), weeks.ValidHeader());
    AddUnique(data.weeks, week->ID, std::move(week));
  }
  for (const CsvRow& row : chests.Rows()) {
    auto chest = BattlerChestEntry::ParseFromTable(row, chests.Header(), chests.ValidHeader());
    AddUnique(data.chests, chest->ID, std::move(chest));
  }
}

void BattlerConfig::ResolveCrossDependencies() {
  battler_detail::Data& data = Resolving();
  // Either config may be absent; the steps that need it are then left out and the rest still run.
  if (LootConfig != nullptr) {
    for (auto& reward : data.rewards)
      reward->Packs = LootConfigExtensions::UnpackLoot(*LootConfig, reward->Packs);
  }
  if (HeroesConfig != nullptr) {
    for (const auto& hero : HeroesConfig->GetAllHeroes()) {
      // Hero and card are joined by loot id: hero 7 with loot 300 and card 42 with loot 300 give
      // hero2battler[7] = 42 and battler2hero[42] = 7. If two heroes share that loot, both lead to
      // the card, but the card leads back to the later hero only.
      if (hero->HeroLootID <= 0) continue;
      const auto card = data.lootId2Hero.find(hero->HeroLootID);
      if (card == data.lootId2Hero.end()) continue;
      data.hero2battler[hero->ID] = card->second->ID;
      data.battler2hero[card->second->ID] = hero->ID;
    }
  }
  for (const auto& view : data.heroOrder) {
    // The card to change is fetched from `heroes` by id; at() finds it because Configure fills
    // both containers from the same rows.
    BattlerHeroEntry& card = *data.heroes.at(view->ID);
    // The raw pointer comes from a temporary shared_ptr released at the end of the statement, so
    // Update should use it only during the call.
    card.Update(FindByBattlerId(card.ID).get());
    if (card.LootID > 0 && LootConfig != nullptr)
      card.Update(LootConfig->GetDescription(card.LootID, std::numeric_limits<int32_t>::max()).get());
  }
}

std::shared_ptr<const BattlerLeagueEntry> BattlerConfig::GetLeagueEntry(int32_t id) const {
  return FindEntry(Live().leagues, id);
}

std::shared_ptr<const BattlerRuneEntry> BattlerConfig::GetRuneEntry(int32_t id) const {
  return FindEntry(Live().runes, id);
}

std::shared_ptr<const BattlerRuneEntry> BattlerConfig::GetRuneEntryByLoot(int32_t lootId) const {
  return FindEntry(Live().runesByLoot, lootId);
}

std::shared_ptr<const BattlerHeroEntry> BattlerConfig::GetHeroEntry(int32_t id) const {
  return FindEntry(Live().heroes, id);
}

std::shared_ptr<const BattlerHeroEntry> BattlerConfig::FindByLootId(int32_t lootId) const {
  return FindEntry(Live().lootId2Hero, lootId);
}

std::shared_ptr<const BattlerHeroAbilEntry> BattlerConfig::GetAbilityEntry(int32_t id) const {
  return FindEntry(Live().abilities, id);
}

std::shared_ptr<const BattlerChestEntry> BattlerConfig::GetChest(int32_t id) const {
  return FindEntry(Live().chests, id);
}

// An unknown week, or a league the week does not list, gives no value at all. A listed league
// whose ids match no reward gives an empty list instead, so callers can tell the two apart.
std::optional<std::vector<std::shared_ptr<const WeeklyRatingPlaceRewardEntry>>> BattlerConfig::GetRewards(
    int32_t week, int32_t leagueId) const {
  const auto entry = FindEntry(Live().weeks, week);
  if (!entry) return std::nullopt;
  const auto ids = entry->Rewards.find(leagueId);
  if (ids == entry->Rewards.end()) return std::nullopt;
  std::vector<std::shared_ptr<const WeeklyRatingPlaceRewardEntry>> rewards;
  // Walking the rewards rather than the ids returns them in file order: ids 5, 3 with rows 3, 4, 5
  // give 3, 5. An id without a reward row is simply left out.
  for (const auto& reward : Live().rewards) {
    if (std::ranges::find(*ids->second, reward->ID) != ids->second->end()) rewards.push_back(reward);
  }
  return rewards;
}

// Goes from hero id to card id and then to the card; a hero without a linked card gives null.
std::shared_ptr<const BattlerHeroEntry> BattlerConfig::FindByHeroId(int32_t heroId) const {
  const auto& links = Live().hero2battler;
  const auto found = links.find(heroId);
  return found == links.end() ? nullptr : GetHeroEntry(found->second);
}

std::shared_ptr<const HeroConfigEntry> BattlerConfig::FindByBattlerId(int32_t battlerId) const {
  const auto& links = Live().battler2hero;
  const auto found = links.find(battlerId);
  // The link alone is not enough, as the entry itself lives in HeroesConfig; without that config
  // the answer is null even for a linked card.
  if (found == links.end() || HeroesConfig == nullptr) return nullptr;
  return HeroesConfig->GetHeroEntry(found->second);
}

}  // namespace orvik::config
