// The clicker's timed active abilities, the elements that heroes and mobs carry, and the mobs that
// stand on each level, each read from one row through the table's declared columns.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "config/enumerations/enumerations.h"
#include "config/tables/entries.h"

namespace orvik::config {

// The clicker's active abilities; the card battler has an enumeration of the same short name.
ORVIK_ENUM(AbilityType, int32_t, Undefined = 0, AutoClicks = 1, DPSIncrease = 2, CritIncrease = 3,
           GoldIncrease = 4, GoldPerClick = 5, DpsMultTillAscension = 6, ClickDamageIncrease = 7,
           DoubleEffect = 8, CooldownReduction = 9, Ascension = 99)

// An active ability, keyed by its type; its ID stays 0.
struct AbilityEntry final : LocalizableConfigEntry {
  AbilityEntry() = default;
  AbilityEntry(AbilityType type, std::string nameID, std::string descriptionID, std::string iconID,
               float duration, float cooldown, double effectValue, bool isHidden, bool isEnabled)
      : LocalizableConfigEntry(0, std::move(nameID), std::move(descriptionID), std::move(iconID), isHidden,
                               isEnabled),
        Type(type),
        Duration(duration),
        Cooldown(cooldown),
        EffectValue(effectValue) {}

  AbilityType Type = AbilityType::Undefined;
  double Duration = 0;
  double Cooldown = 0;
  double EffectValue = 0;

  static AbilityEntry ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                     std::span<const ColumnRule> validHeader);
};

// An element and whether click damage and damage per second convert into it; its id is its type.
struct ElementEntry final : ClickerConfigEntry {
  Element Type = Element::Unknown;
  std::string NameID;
  bool ConvertsClickDamage = false;
  bool ConvertsDPS = false;
  double ConversionRatio = 0;

  static ElementEntry ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                     std::span<const ColumnRule> validHeader);
};

class IMobData {
 public:
  virtual ~IMobData() = default;
  virtual int32_t MobId() const = 0;
  virtual Element MobWeakElement() const = 0;
};

// A monster: its model, how it grows over levels, its weakness and armour.
struct MobEntry final : ClickerConfigEntry, IMobData {
  std::string NameID;
  std::string ModelID;
  float NormalBaseScale = 0;
  float BossBaseScale = 0;
  int32_t LevelStep = 0;
  float ScaleFactor = 0;
  float MaxScaleFactor = 0;
  Element WeakElement = Element::Unknown;
  int32_t Armor = 0;

  int32_t MobId() const override { return ID; }
  Element MobWeakElement() const override { return WeakElement; }

  static MobEntry ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                 std::span<const ColumnRule> validHeader);
};

}  // namespace orvik::config
