/*
 * Runs one load of the configuration: the provider first reads the catalogued texts into memory,
 * then each kind of a fixed list is looked up by name, deciphered when a key is set, parsed,
 * merged and processed into a table. Tables sit in a vector in load order, and a map from kind
 * name to position answers lookups. Failures gather in one error list; those of the reading stage
 * end the load before a table is built, later ones only leave their table out. JSON settings take
 * their own path through GetJsonConfig but share the names, provider, key and error list.
 */
#include "config/loading/clicker_config.h"

#include <algorithm>
#include <filesystem>

#include "config/definitions/table_kinds.h"
#include "config/tables/cell_text.h"
#include "generic/csv/csv.h"
#include "generic/text/scrambler.h"
#include "generic/text/span_split.h"

namespace orvik::config {
namespace {

// An entry that gives only its kind is loaded in the same frame as the entry before it.
struct LoadStep {
  const TableDefinition* kind;
  // A frame passes before this table is loaded.
  bool waitBefore = false;
};

using namespace tables;

// The order is behaviour: tables that process their rows while loading see only those before them.
const LoadStep kLoadOrder[] = {
    {&LevelsConfigTable},
    {&LevelsFortsConfigTable, true},
    {&LevelsAltarConfigTable},
    {&LevelRewardsConfigTable},
    {&ClanScienceConfigTable},
    {&HeroAbilitiesConfigTable},
    {&HeroesConfigTable},
    {&BattlerHeroesConfigTable, true},
    {&PVPNamesConfigTable, true},
    {&BattlerWeeksConfigTable},
    {&AchievementsConfigTable},
    {&BattlerBonusesConfigTable},
    {&LootConfigTable, true},
    {&SiegeBossSummonConfigTable},
    {&LootContentConfigTable},
    {&LootPacksConfigTable},
    {&RecipesConfigTable, true},
    {&tables::DpsModifiersConfigTable, true},
    {&ChatRestrictionsConfigTable},
    {&RatingBossConfigTable},
    {&tables::BattlerHeroClassConfigTable, true},
    {&tables::InfinityGemConfigTable},
    {&tables::LocaleTagsConfigTable, true},
    {&HeroRarityConfigTable},
    {&BankConfigTable},
    {&BattlerHeroAbilsConfigTable},
    {&tables::BattlerHeroRaceConfigTable},
    {&LevelPacksConfigTable, true},
    {&LevelsInfoConfigTable},
    {&LevelLootConfigTable},
    {&CavesConfigTable},
    {&MobsConfigTable},
    {&HeroStarsConfigTable},
    {&HeroStarsUpgradeConfigTable},
    {&HeroBlessingConfigTable},
    {&ReviveConfigTable},
    {&BadgesConfigTable},
    {&SteamAchievementsConfigTable},
    {&StatsAchievementsConfigTable},
    {&AbilitiesConfigTable},
    {&BankOldLotsConfigTable},
    {&VipAccountConfigTable},
    {&ArtifactsConfigTable},
    {&ArtifactCostsConfigTable},
    {&ArtifactsPredefinedConfigTable},
    {&PVPItemsConfigTable},
    {&PVPItemsAbilitiesConfigTable},
    {&PVPItemsExpendablesConfigTable},
    {&PVPFlagsConfigTable},
    {&PVPCountriesConfigTable},
    {&NickNamesConfigTable},
    {&NickIconsConfigTable},
    {&DailyBossesConfigTable},
    {&ClanScienceTreesConfigTable},
    {&RecyclePacksConfigTable},
    {&ClanArenaRoundsConfigTable},
    {&ClanArenaLeaguesConfigTable},
    {&ClanArenaChestsConfigTable},
    {&ChessHeroesConfigTable, true},
    {&QuestsConfigTable},
    {&tables::RealmConfigTable},
    {&BossSiegeBossesConfigTable},
    {&BattlerRunesConfigTable},
    {&tables::BattlerHeroRarityConfigTable},
    {&ElementsConfigTable, true},
    {&DailyBonusesRewardsConfigTable},
    {&QuestScoresConfigTable},
    {&QuestNewbiqConfigTable},
    {&MissionsConfigTable},
    {&WeeklyRatingsConfigTable},
    {&WeeklyRatingsPlaceRewardsConfigTable},
    {&WeeklyRatingsScoreRewardsConfigTable},
    {&WeeklyRatingsWeeksConfigTable},
    {&BattlerChestsConfigTable},
    {&BattlerLeaguesConfigTable},
    {&RunesConfirmationConfigTable},
    {&BattlerPlaceRewardsConfigTable},
    {&TalentTreeConfigTable},
    {&TalentNodeConfigTable},
    {&TalentTalentConfigTable},
    {&TalentUpgradeConfigTable},
    {&BossSiegeConfigTable},
    {&LairSiegeBossesConfigTable},
    {&LabyrinthBossesConfigTable},
    {&LabyrinthConfigTable},
    {&LabyrinthSavesConfigTable},
    {&LabyrinthScoreRewardsConfigTable},
    {&LabyrinthWeeksConfigTable},
    {&LairsConfigTable},
    {&LairsEconomyConfigTable, true},
    {&LairsTreesConfigTable},
    {&LairsRewardsConfigTable},
    {&BossSiegePlaceRewardsConfigTable},
    {&BossSiegeScoreRewardsConfigTable},
    {&BossSiegeWeeksConfigTable},
    {&LairSiegeScoreRewardsConfigTable},
    {&BossSiegeGenerationConfigTable},
    {&ChessItemsConfigTable},
    {&ChessCreaturesConfigTable},
    {&ChessStatsConfigTable},
    {&ChessRanksConfigTable},
    {&ChessScoreRewardsConfigTable},
    {&ChessPlaceRewardsConfigTable},
    {&ChessSeasonsConfigTable},
    {&ChessPeriodsConfigTable},
    {&ScreeningGroupsConfigTable},
    {&OffersConfigTable},
    {&BankPacksConfigTable},
    {&MarketplaceMainConfigTable},
    {&ChestConfigTable},
    {&InappTicketsTable},
    {&CatalystsConfigTable},
    {&tables::ConstantsConfigTable},
    {&tables::ChatLocalesConfigTable},
    {&tables::RatingBossConstantsConfigTable},
    {&tables::BattlerHeroStarsConfigTable},
    {&TitlesConfigTable},
    {&EvictionConfigTable},
    {&EvictionDataConfigTable},
};

// A kind with a factory chooses its own table class, which the typed GetTable relies on when it
// casts down; the others get a plain ConfigTable.
std::unique_ptr<ConfigTable> MakeTable(const TableDefinition& kind) {
  return kind.make != nullptr ? kind.make(kind) : std::make_unique<ConfigTable>(kind);
}

}  // namespace

generic::Steps ClickerConfig::Load(IConfigProvider* configProvider, bool wait) {
  _errors.clear();
  // The names may exist already, since GetJsonConfig also creates them on demand.
  if (!_names) _names.emplace();
  _configProvider = configProvider;
  // The provider uses both pointers across its frame breaks, so the names and the error list must
  // stay in place until it is done; a Cleanup in between would destroy the names.
  co_yield _configProvider->LoadLocal(&*_names, &_errors);
  // The list was emptied at the start, so any entry now comes from this reading, and a single
  // missing required file keeps every table from loading.
  if (!_errors.empty()) co_return;
  co_yield LoadTables(false, wait);
}

generic::Steps ClickerConfig::LoadTables(bool onlyInjected, bool wait) {
  if (onlyInjected) co_return;
  // From here on lookups answer only for tables registered by this run.
  _typeNameToIndex.clear();
  co_yield generic::NextFrame();
  for (const LoadStep& step : kLoadOrder) {
    // A flagged step opens a new frame and the unflagged ones after it share that frame:
    // LevelsConfigTable loads alone, then the six kinds from LevelsFortsConfigTable to
    // HeroesConfigTable load together.
    if (step.waitBefore) co_yield generic::NextFrame();
    LoadConfig(*step.kind, step.kind->softMerge, step.kind->optional);
  }
  (void)wait;
}

// The catalogued name may join several files with '|'. Each gives one parsed table or is skipped,
// and the parsed ones become a single table. Registration comes last, so a failure leaves neither
// an index entry nor a half-built table behind.
void ClickerConfig::LoadConfig(const TableDefinition& kind, bool softMerge, bool maybe) {
  std::optional<std::string> name = _names->GetName(kind, ConfigType::CSV);
  // This is an error even for an optional kind: `maybe` excuses missing files, not a missing name.
  if (!name) {
    _errors.push_back("Config " + std::string(kind.name) + " is not catalogued");
    return;
  }
  std::vector<std::string> sourceFiles;
  for (std::string_view piece : generic::Split(*name, '|')) sourceFiles.emplace_back(piece);
  std::vector<CsvTable> read;
  // The name is copied because the mark is stripped from it below, while the list given to
  // LoadData keeps the names as catalogued.
  for (std::string file : sourceFiles) {
    // The provider stores texts without the mark, so an optional "~a.csv" must be asked for as
    // "a.csv".
    if (maybe && file.starts_with('~')) file.erase(0, 1);
    std::string error;
    const std::string* text = _configProvider->GetConfig(ConfigType::CSV, file, maybe, &error);
    if (text == nullptr || cell_text::IsBlank(*text)) {
      // An empty `error` here means that the file was found but holds only blanks.
      if (!maybe) _errors.push_back(!error.empty() ? error : "Blank config " + file);
      continue;
    }
    if (!_sharedKey) {
      read.push_back(generic::CsvUtils::LoadTable(*text, false));
      continue;
    }
    std::optional<std::vector<uint8_t>> bytes = generic::scrambler::DecryptStringToBytes(*text, *_sharedKey);
    // Undecipherable content is reported even for an optional kind. Its local file is deleted so
    // that the next reading does not pick it up again.
    if (!bytes) {
      _errors.push_back("Wrong file content for " + file + " of CSV");
      DeleteLocal(ConfigType::CSV, file);
      continue;
    }
    read.push_back(generic::CsvUtils::LoadTable(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), false));
    // The bytes are wiped and then freed at the end of the pass, so the parsed table must own its
    // cells and not point into them.
    std::fill(bytes->begin(), bytes->end(), uint8_t{0});
  }
  if (read.empty()) return;

  // A merge that cannot be made, or rows the table cannot process, are load errors of the table: it
  // is then left out rather than standing in as an empty or half-read table.
  auto table = MakeTable(kind);
  try {
    // Merging needs two tables or more. If one of two files was skipped above, the other is used
    // alone and unmerged.
    CsvTable rows = read.size() == 1 ? std::move(read.front())
                    : softMerge      ? generic::CsvUtils::MergeDifferentTables(read)
                                     : generic::CsvUtils::MergeTables(read);
    table->LoadData(std::move(rows), sourceFiles);
    table->Process();
  } catch (const std::exception& error) {
    _errors.push_back("Failed to load " + *name + " into " + std::string(kind.name) + ": " + error.what());
    return;
  }
  // The position is taken before the push, so the first table gets 0. The map's keys are views, so
  // the characters of `kind.name` must outlive the entry.
  _typeNameToIndex[kind.name] = _configTables.size();
  _configTables.push_back(std::move(table));
}

// Kinds are matched by name, not by address. The pointer survives later loads of other tables,
// since the vector holds owning pointers and not the tables themselves, but it ends with Cleanup.
const ConfigTable* ClickerConfig::GetTable(const TableDefinition& kind) const {
  auto found = _typeNameToIndex.find(kind.name);
  return found == _typeNameToIndex.end() ? nullptr : _configTables[found->second].get();
}

// Each call for an unloaded kind builds another empty table and keeps it, so the reference holds
// until Cleanup. The table is not registered: HasTable stays false and Process is not run on it.
const ConfigTable& ClickerConfig::GetTableMaybe(const TableDefinition& kind) {
  if (const ConfigTable* table = GetTable(kind)) return *table;
  auto empty = MakeTable(kind);
  empty->LoadData({});
  _empties.push_back(std::move(empty));
  return *_empties.back();
}

bool ClickerConfig::HasTable(const TableDefinition& kind) const {
  return _typeNameToIndex.contains(kind.name);
}

// Ends every pointer and reference handed out by the lookups, and empties the errors, so read them
// first. The key is kept, so the object can load again. A repeated call is harmless because the
// provider is null by then.
void ClickerConfig::Cleanup() {
  _errors.clear();
  _typeNameToIndex.clear();
  for (auto& table : _configTables) table->DropData();
  _configTables.clear();
  _empties.clear();
  _names.reset();
  if (_configProvider != nullptr) _configProvider->Cleanup();
  _configProvider = nullptr;
}

std::optional<std::string> ClickerConfig::ReadData(std::string_view data) const {
  if (!_sharedKey) return std::string(data);
  return generic::scrambler::DecryptString(data, *_sharedKey);
}

// A missing text, a failed deciphering, a refusal and an exception from `load` each add one error
// and then meet at the deletion below. The fallback to `kind.file` lets an uncatalogued settings
// file be read under its default name.
bool ClickerConfig::GetJsonConfig(const JsonDefinition& kind,
                                  const std::function<bool(std::string_view)>& load) {
  if (!_names) _names.emplace();
  const std::string name = _names->GetName(kind, ConfigType::JSON).value_or(std::string(kind.file));
  std::string error;
  // Before Load and after Cleanup there is no provider; the text then counts as blank and the
  // result is false.
  const std::string* text = _configProvider != nullptr
                                ? _configProvider->GetConfig(ConfigType::JSON, name, false, &error)
                                : nullptr;
  bool passed = false;
  if (text == nullptr || cell_text::IsBlank(*text)) {
    _errors.push_back(!error.empty() ? error : "Blank file " + name + " of JSON from config provider");
  } else if (std::optional<std::string> data = ReadData(*text); !data || cell_text::IsBlank(*data)) {
    _errors.push_back("Blank data " + name + " of JSON from read data");
  } else if (!load) {
    // Without a loader the call only checks that a readable text that is not blank exists.
    return true;
  } else {
    try {
      passed = load(*data);
      if (!passed) _errors.push_back("Failse result " + name + " of JSON from loader");
    } catch (const std::exception& failure) {
      _errors.push_back("Exception " + std::string(failure.what()) + " for " + name + " of JSON from loader");
    }
  }
  if (!passed) DeleteLocal(ConfigType::JSON, name);
  return passed;
}

void ClickerConfig::DeleteLocal(ConfigType type, std::string_view file) const {
  if (_configProvider == nullptr) return;
  std::error_code ignored;
  // The overload with an error code keeps a file that is absent or cannot be removed from
  // throwing. Only the disk copy goes; a text already in the provider's memory stays there.
  std::filesystem::remove(_configProvider->GetPath(type, file), ignored);
}

bool ClickerConfig::ValidateAll(const std::function<void(const std::string&)>& errorHandler) const {
  bool valid = true;
  // Adapts a table's failure event to the handler. It lives on this stack frame, so it is attached
  // to one table at a time and detached before the next.
  struct Reporter {
    const std::function<void(const std::string&)>* handler;
    void On(const ConfigTable* table, int row, int column, std::string message) {
      (*handler)(ConfigValidationMessage::Format(table, row, column, message));
    }
  } reporter{&errorHandler};
  for (const auto& table : _configTables) {
    table->ValidationFailed.Please(true, &reporter, &Reporter::On);
    try {
      // Validate stands to the left of && so that an earlier failure cannot skip it, and every
      // table gets checked.
      valid = table->Validate() && valid;
    } catch (const ConfigValidationException& failure) {
      // Catching inside the loop lets it reach the detaching call and go on to the remaining
      // tables.
      errorHandler(failure.what());
      valid = false;
    }
    table->ValidationFailed.Please(false, &reporter, &Reporter::On);
  }
  return valid;
}

}  // namespace orvik::config
