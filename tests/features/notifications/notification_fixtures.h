// Texts, forecasts and snapshots that the notification tests share.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "config/abilities/ability_configs.h"
#include "config/abilities/ability_entries.h"
#include "config/levels/daily_bosses_config.h"
#include "config/levels/level_entries.h"
#include "config/levels/levels_config.h"
#include "core/idle/idle_calculator.h"
#include "localization/localization_interface.h"
#include "model/notifications/local_notification.h"
#include "model/sieges/siege_services.h"

namespace orvik::features::notifications::testing {

// Each key's text is "<key>" followed by the placeholders listed for it.
class KeyTexts final : public localization::ILocalization {
 public:
  // The transparent comparison lets find and contains take a string_view without building a string
  // first.
  std::map<std::string, std::string, std::less<>> texts;

  // A missing key comes back as its own text, so a test can see which key was asked for.
  std::string Get(std::string_view key) const override {
    auto found = texts.find(key);
    return found == texts.end() ? std::string(key) : found->second;
  }
  bool HasKey(std::string_view key) const override { return texts.contains(key); }
  std::string Language() const override { return "english"; }
  // The arguments are appended, not put into placeholders: key K with argument 5 gives K|5, and a
  // {0} in a stored text stays as it is.
  std::string Format(std::string_view key, const std::vector<std::string>& arguments) const override {
    std::string text = Get(key);
    for (const auto& argument : arguments) text += "|" + argument;
    return text;
  }
  std::string Join(const std::vector<std::string>& keys, std::string_view separator) const override {
    std::string out;
    // The separator is added only when something has already been written, so empty texts at the
    // start leave none behind.
    for (const auto& key : keys) out += (out.empty() ? "" : std::string(separator)) + Get(key);
    return out;
  }
};

// One forecast row: the level, the seconds elapsed since the forecast began, the base gold earned by then.
struct Row {
  std::int32_t level;
  double elapsed;
  double gold;
  // Defaults to zero, so that rows can be written with three values when monsters do not matter.
  double monsters = 0;
};

// A forecast whose rows are the given ones and whose end state is `last`.
inline core::idle::Stats Forecast(const std::vector<Row>& rows, Row last) {
  core::idle::Stats stats;
  // Turns elapsed time into time left of the 604800 s forecast: a row at 7200 s is recorded with
  // 597600 s. Only level is filled in here, not maxLevel.
  auto record = [&](const Row& row) {
    core::idle::Progress progress;
    progress.level = row.level;
    progress.seconds = 604800.0 - row.elapsed;
    progress.gold = generic::Quad(row.gold);
    progress.mobs = generic::Quad(row.monsters);
    stats.Record(progress);
  };
  for (const Row& row : rows) record(row);
  // Recorded after the rows, so that it is the newest state. The gold tests place its gold at the
  // full 604800 s, whatever elapsed time it carries.
  record(last);
  return stats;
}

inline model::LocalNotificationsSnapshot Snapshot(double gold, generic::DateTime now) {
  model::LocalNotificationsSnapshot snapshot;
  snapshot.gold = generic::Quad(gold);
  // A modifier of 1 lets the forecast's base gold count as it stands. With 0 the gold would not
  // grow at all.
  snapshot.goldMod = generic::Quad(1);
  snapshot.time = now;
  return snapshot;
}

// Level 50's boss is mob 7, which only the full table knows; level 60's is mob 8, which no table knows.
class Tables final : public config::ILevelsConfig, public config::IMobsConfig {
 public:
  config::IObstacleConfig* FactoryConfig() const override { return nullptr; }
  std::pair<int32_t, int32_t> GetSettingRange(int32_t level, int32_t) const override { return {level, 1}; }
  // Every level gets an entry. Only levels 50 and 60 have bosses set in it, so callers meet an
  // entry without bosses and never a null one.
  std::shared_ptr<const config::LevelEntry> GetLevelEntry(int32_t level) const override {
    auto entry = std::make_shared<config::LevelEntry>();
    if (level == 50) entry->BossesIndices = std::vector<int32_t>{7};
    if (level == 60) entry->BossesIndices = std::vector<int32_t>{8};
    return entry;
  }
  std::shared_ptr<const config::LevelPackEntry> GetLevelPackEntry(int32_t) const override { return nullptr; }
  std::vector<std::shared_ptr<const config::LevelPackEntry>> GetAllLevelPacks() const override { return {}; }
  std::shared_ptr<const config::LevelFortEntry> GetFortEntry(int32_t) const override { return nullptr; }
  std::shared_ptr<const config::LevelInfoEntry> GetInfoEntry(int32_t) const override { return nullptr; }
  std::shared_ptr<const config::LevelAltarEntry> GetAltarEntry(int32_t) const override { return nullptr; }
  // The interface wants a reference, so the empty maps are kept as members and not made on the
  // spot.
  const generic::OrderedMap<int32_t, std::shared_ptr<const config::LevelInfoEntry>>& GetAllLevelInfos()
      const override {
    return infos;
  }
  const generic::OrderedMap<int32_t, std::shared_ptr<const config::LevelAltarEntry>>& GetAllLevelAltars()
      const override {
    return altars;
  }
  int32_t GetSetting(int32_t) const override { return 0; }
  bool LevelHasChests(int32_t) const override { return false; }

  // Mob 7 is the only one known; any other id gives null, among them level 60's mob 8.
  std::shared_ptr<const config::MobEntry> GetEntry(int32_t id) const override {
    if (id != 7) return nullptr;
    auto mob = std::make_shared<config::MobEntry>();
    mob->ID = 7;
    mob->NameID = "BOSS_7";
    return mob;
  }
  std::vector<std::shared_ptr<const config::MobEntry>> GetAllEntries() const override { return {}; }

  // Not part of either interface; DailyBosses answers its lookups through it. Config id 10 gives
  // boss 7, which GetEntry above can resolve, and any other id gives null.
  std::shared_ptr<const config::DailyBossEntry> GetDailyBoss(int32_t configId) const {
    if (configId != 10) return nullptr;
    auto entry = std::make_shared<config::DailyBossEntry>();
    entry->BossID = 7;
    return entry;
  }

  generic::OrderedMap<int32_t, std::shared_ptr<const config::LevelInfoEntry>> infos;
  generic::OrderedMap<int32_t, std::shared_ptr<const config::LevelAltarEntry>> altars;
};

// Separate from Tables because both interfaces declare GetEntry with the same parameter but
// different return types, which one class could not override.
struct DailyBosses final : config::IDailyBossesConfig {
  explicit DailyBosses(const Tables& tables) : tables(tables) {}
  std::shared_ptr<const config::DailyBossEntry> GetEntry(int32_t configId) const override {
    return tables.GetDailyBoss(configId);
  }
  // A reference and not a copy, so the tables must outlive this object.
  const Tables& tables;
};

// A daily boss that can be attacked but has no data. The requests do nothing and never call their
// callbacks, so code that waits for an answer gets none.
struct Attackable final : model::IDailyBossController {
  bool CanAttack() const override { return true; }
  std::optional<model::DailyBossData> Data() const override { return std::nullopt; }
  std::optional<model::DailyBossInfo> GetInfo(const std::optional<model::DailyBossData>&) const override {
    return std::nullopt;
  }
  void Request(DataCallback) override {}
  void Start(DataCallback) override {}
  void Win(DataCallback) override {}
  void Lose(LoseCallback) override {}
  void Skip(DataCallback) override {}
};

}  // namespace orvik::features::notifications::testing
