// The rows of the level tables (levels, packs, forts, info markers, altars, level loot and level
// rewards), and the state of the level being played.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "config/loot/pack_formats.h"
#include "config/tables/entries.h"

namespace orvik::config {

// One level of the level table; it has no ID of its own.
struct LevelEntry : HideableConfigEntry {
  int32_t LevelNumber = 0;
  // A localisation key; "-" means no name.
  std::optional<std::string> Name;
  // The level's location; -1 when the cell is empty.
  int32_t SettingIndex = 0;
  // The world-map art of the five-level block starting here; 0 uses the setting.
  int32_t BlockID = 0;
  std::optional<std::vector<int32_t>> MobsIndices;
  std::optional<std::vector<int32_t>> BossesIndices;
  // Used when at least 1; -1 when the cell is empty.
  int32_t PrimalMobIndex = 0;
  int32_t ChestIndex = 0;

  bool HasName() const { return Name && !Name->empty() && *Name != "-"; }

  // Empty cells give -1, 0 or no list as each field says; an empty item in a list fails.
  static LevelEntry ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                   std::span<const ColumnRule> validHeader);
};

struct LevelPackEntry final : LocalizableConfigEntry {
  static LevelPackEntry ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                       std::span<const ColumnRule> validHeader);
};

struct LevelFortEntry final : ClickerConfigEntry {
  // The fort's sprite; a fort already passed shows it with "_broken" appended.
  std::string NormalSprite;

  static LevelFortEntry ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                       std::span<const ColumnRule> validHeader);
};

struct LevelInfoEntry final : LocalizableConfigEntry {
  int32_t Level = 0;

  static LevelInfoEntry ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                       std::span<const ColumnRule> validHeader);
};

struct LevelAltarEntry final : ClickerConfigEntry {
  int32_t Level = 0;
  int32_t RecycleLevel = 0;
  // The altar's position among the enabled altars; set by the levels config.
  int32_t Index = 0;

  static LevelAltarEntry ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                        std::span<const ColumnRule> validHeader);
};

// Ordinary mobs of a setting may drop loot from MinLevel up to, not including, MaxLevel.
struct LevelLootEntry final : BaseConfigEntry {
  int32_t SettingID = 0;
  int32_t MinLevel = 0;
  int32_t MaxLevel = 0;
  bool IsEnabled = false;

  static LevelLootEntry ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                       std::span<const ColumnRule> validHeader);
};

// The fixed reward for completing a level.
struct LevelRewardEntry final : BaseConfigEntry, IPackFormatsEntry {
  int32_t LevelID = 0;
  config::PackFormats Pack;
  bool IsEnabled = false;

  const config::PackFormats& PackFormats() const override { return Pack; }

  static LevelRewardEntry ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                         std::span<const ColumnRule> validHeader);
};

ORVIK_ENUM(LevelObjectiveType, uint8_t, MonsterCount = 0, Timer = 1)
ORVIK_ENUM(LevelState, int32_t, InProgress = 0, Completed = 1, Failed = 2)

class IClickerLevel {
 public:
  virtual ~IClickerLevel() = default;
  virtual int32_t LevelNumber() const = 0;
  virtual bool IsBossLevel() const = 0;
  virtual LevelState State() const = 0;
  virtual void SetState(LevelState state) = 0;
  virtual LevelObjectiveType ObjectiveType() const = 0;
  virtual float Progress() const = 0;
  virtual void SetProgress(float progress) = 0;
  virtual float Target() const = 0;
  virtual void UpdateProgress(float progress) = 0;
  virtual void ResetProgress() = 0;
};

// A level won by killing its monsters; progress counts the kills.
class NormalLevel final : public IClickerLevel {
 public:
  NormalLevel(int32_t levelNumber, int32_t monsterCount)
      : _levelNumber(levelNumber), _monsterCount(monsterCount) {}

  int32_t LevelNumber() const override { return _levelNumber; }
  bool IsBossLevel() const override { return false; }
  LevelState State() const override { return _state; }
  void SetState(LevelState state) override { _state = state; }
  LevelObjectiveType ObjectiveType() const override { return LevelObjectiveType::MonsterCount; }
  float Progress() const override { return _progress; }
  void SetProgress(float progress) override { _progress = progress; }
  float Target() const override { return static_cast<float>(_monsterCount); }
  // Completes the level once the kills reach the count; nothing moves it back.
  void UpdateProgress(float progress) override;
  void ResetProgress() override { _progress = 0; }
  // The mobs-per-level value changed during the level.
  void SetTarget(int32_t target);
  std::string ToString() const;

 private:
  int32_t _levelNumber;
  int32_t _monsterCount;
  LevelState _state = LevelState::InProgress;
  float _progress = 0;
};

// A boss level against the clock; progress is the time left.
class BossLevel final : public IClickerLevel {
 public:
  BossLevel(int32_t number, float timerValue)
      : _levelNumber(number), _progress(timerValue), _timer(timerValue) {}

  int32_t LevelNumber() const override { return _levelNumber; }
  bool IsBossLevel() const override { return true; }
  LevelState State() const override { return _state; }
  void SetState(LevelState state) override { _state = state; }
  LevelObjectiveType ObjectiveType() const override { return LevelObjectiveType::Timer; }
  float Progress() const override { return _progress; }
  void SetProgress(float progress) override { _progress = progress; }
  float Target() const override { return _target; }
  // Fails the level once no time is left; completing it is the caller's.
  void UpdateProgress(float dt) override;
  void ResetProgress() override { _progress = _timer; }
  // Takes effect at the next ResetProgress.
  void ChangeTimer(float newTimer) { _timer = newTimer; }

  float CompletionTimer = 0;

 private:
  int32_t _levelNumber;
  LevelState _state = LevelState::InProgress;
  float _progress;
  float _timer;
  float _target = 0;
};

}  // namespace orvik::config
