#pragma once
// The row of small icons over a battle card: which statuses, effects and raised or lowered values
// the card carries now, as status keys, and the slots that show them.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle_engine/enums.h"
#include "features/battler/card/battler_card.h"
#include "features/heroes/mesh_sprites.h"
#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Node;
class SpriteRenderer;
class WorldText;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::battler {

ORVIK_ENUM(BattlerStatusType, std::int32_t, StatsAltered = 0, CardStatusApplied = 1, EffectApplied = 2)
ORVIK_ENUM(BattlerStatusStatType, std::int32_t, None = 0, HP = 1, ATK = 2, DEF = 4, AGI = 8, WIS = 16,
           POW = 32, PROC_CHANCE = 64, GUILD_POINTS = 128, MORE_THAN_ONE = 1073741824)

struct StatTypeExtensions {
  static BattlerStatusStatType ToLocalType(battle_engine::StatType type);
  // The stats that the client does not track, left out when two snapshots are compared.
  static bool OnlyServerSide(battle_engine::StatType type);
  static bool TranslatesToStatType(BattlerStatusStatType type);
};

// A status key: the kind in the low 8 bits, its payload above.
struct BattlerStatusKey {
  static constexpr int TypeSize = 8;
};

struct BattlerStatusStatsAlteredKey {
  BattlerStatusStatType _statType = BattlerStatusStatType::None;
  BattlerStatusValueAlteration _valueAlteration = BattlerStatusValueAlteration::None;
  std::int64_t Key() const { return GetKey(_statType, _valueAlteration); }
  std::string Text() const;
  static std::int64_t GetKey(BattlerStatusStatType statType, BattlerStatusValueAlteration alteration);
  static void Describe(platform::Fields<BattlerStatusStatsAlteredKey>& f);
};

struct BattlerStatusCardStatusAppliedKey {
  std::int64_t _cardStatus = 0;
  std::int64_t Key() const { return GetKey(static_cast<battle_engine::CardStatusMask>(_cardStatus)); }
  std::string Text() const { return {}; }
  static std::int64_t GetKey(battle_engine::CardStatusMask mask);
  static void Describe(platform::Fields<BattlerStatusCardStatusAppliedKey>& f);
};

struct BattlerStatusEffectKey {
  std::int64_t _effect = 0;
  std::int64_t Key() const { return GetKey(static_cast<battle_engine::Effect>(_effect)); }
  std::string Text() const { return {}; }
  static std::int64_t GetKey(battle_engine::Effect effect);
  static void Describe(platform::Fields<BattlerStatusEffectKey>& f);
};

// Turns a card's shown state into its status keys, in the order the icons show.
struct BattlerCardStatusResolver {
  static const std::vector<battle_engine::CardStatusMask>& StatusMaskValues();
  static const std::vector<battle_engine::CardStatusMask>& GroupedMasks();
  static std::vector<std::int64_t> ResolveStatuses(const BattlerCard& card);
  static std::vector<std::int64_t> ResolveStatuses(battle_engine::CardStatusMask status, double proc,
                                                   const battle_engine::EffectList* effects);
  template <class T>
  static BattlerStatusValueAlteration GetAlterationValue(T currentValue, T baseValue) {
    if (currentValue > baseValue) return BattlerStatusValueAlteration::Buffed;
    if (currentValue < baseValue) return BattlerStatusValueAlteration::Debuffed;
    return BattlerStatusValueAlteration::None;
  }
};

// Sets a world sprite by name from the canvas's sprites or, for the art and the glyphs that the
// game's sprite lists name, from the sprite lookup; nothing is drawn for a name that neither has.
void SetWorldSprite(platform::SpriteRenderer& renderer, const std::string& name);
// Whether SetWorldSprite finds a picture of that name.
bool HasWorldSprite(const std::string& name);

// One icon slot of the row.
class BattlerCardStatusItem final : public platform::Component {
 public:
  generic::Ref<heroes::SpriteSizeAdapter> _sprite;
  generic::Ref<platform::WorldText> _text;
  void Toggle(bool value);
  void SetStatus(const std::string& sprite, const std::string& text);
  static void Describe(platform::Fields<BattlerCardStatusItem>& f);
};

class BattlerCardStatuses final : public platform::Component {
 public:
  struct StatsAlteredEntry {
    BattlerStatusStatsAlteredKey _key;
    std::string _spriteName;
    static void Describe(platform::Fields<StatsAlteredEntry>& f);
  };
  struct StatusAppliedEntry {
    BattlerStatusCardStatusAppliedKey _key;
    std::string _spriteName;
    static void Describe(platform::Fields<StatusAppliedEntry>& f);
  };
  struct StatusEffectEntry {
    BattlerStatusEffectKey _key;
    std::string _spriteName;
    static void Describe(platform::Fields<StatusEffectEntry>& f);
  };

  std::vector<generic::Ref<BattlerCardStatusItem>> _statuses;
  generic::Ref<platform::Node> _statusesRoot;
  std::vector<StatsAlteredEntry> _statsAlteredEntries;
  std::vector<StatusAppliedEntry> _statusAppliedEntries;
  std::vector<StatusAppliedEntry> _statusesAppliedEntries;
  std::vector<StatusEffectEntry> _statusesEffectsEntries;
  bool _negativeScale = false;

  void SetStatuses(const std::vector<std::int64_t>& keys);
  void SetScale(bool negative, bool scaleTransform);
  static void Describe(platform::Fields<BattlerCardStatuses>& f);

 private:
  struct Collected {
    std::string SpriteName;
    std::string Text;
  };
  void Collect();
  std::unordered_map<std::int64_t, Collected> _collected;
};

}  // namespace orvik::features::battler
