#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "battle_engine/card_config.h"
#include "battle_engine/enums.h"
#include "engine/pools/pool_manager.h"
#include "features/battler/card/snapshot_type.h"
#include "features/battler/effects/action_effect.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "model/battler/card_data.h"
#include "platform/scene/component.h"

namespace orvik::generic {
class RoutinesSet;
}
namespace orvik::platform {
class Animator;
class Node;
class Texture;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::battler {

class BattlerActionEffect;
class BattlerActionSingleEffect;
class BattlerCardAppearEffect;
class BattlerCardBonusEffect;
class BattlerCardCrashEffect;
class BattlerCardHitPoints;
class BattlerCardStatuses;
class BattlerCardStrongEffect;
class BattlerHeroPortrait;
class IBattlerCardAction;
class IBattlerLocation;
class IClearableRoutineExecutor;
class ICardInfo;

ORVIK_ENUM(BattlerStatusValueAlteration, std::uint8_t, None = 0, Buffed = 1, Debuffed = 2)

// What a hit or a stat update changed on the shown card.
struct CardHit {
  std::int64_t HpChange = 0;
  std::int64_t HpLimitChange = 0;
  bool IsHit = false;
  battle_engine::Effect Effect = battle_engine::Effect::None;
};

struct CardStrong {
  SnapshotType Type = SnapshotType::Animated;
  std::optional<float> ShieldDelay;
};

// The keep values of card updates: a value equal to one of these leaves the stat as it is.
struct BattlerConstants {
  static constexpr std::int64_t DefaultHp = INT64_MAX;
  static constexpr std::int32_t DefaultCount = INT32_MAX;
  static constexpr std::int32_t DefaultGp = INT32_MAX;
  // A guild-point break whose resulting value the log does not carry.
  static constexpr std::int32_t DecreasedGp = INT32_MAX - 1;
};

// One battle unit on the field: its shown and end-of-step states, its bar, counter, status row,
// portrait and effect mounts, and the table of actions that play its ability results.
class BattlerCard final : public platform::Component, public engine::IPreloadDataSource {
 public:
  // An effect mount point of the template.
  struct EffectRoot {
    MountPoint _mountType = MountPoint::Static;
    generic::Ref<platform::Node> _transform;
    MountPoint MountType() const { return _mountType; }
    platform::Node* Transform() const { return _transform.Get(); }
    static void Describe(platform::Fields<EffectRoot>& f);
  };

  // Set by the owner.
  std::function<generic::Ref<BattlerActionEffect>(const EffectTemplate&)> GetEffectInstanceFunc;
  std::function<platform::Node*(MountPoint)> GetMountpointFunc;
  std::function<IBattlerLocation*()> GetLocationFunc;
  std::function<bool()> SkipEffectsFunc;
  IClearableRoutineExecutor* EffectExecutor = nullptr;
  generic::Enevt<BattlerCard*, CardHit> OnHit;
  generic::Enevt<BattlerCard*> OnMiss;
  generic::Enevt<BattlerCard*, std::int64_t> OnCured;
  generic::Enevt<BattlerCard*, CardStrong> OnStrong;
  std::function<void(std::shared_ptr<const model::ICardData>, SnapshotType)> OnSetData;
  std::function<void()> OnUpdateOwnerIcon;
  std::function<std::string(std::int32_t)> SearchOwnerID;

  // Set in the template.
  generic::Ref<platform::Node> _cardRoot;
  std::vector<generic::Ref<platform::Node>> _visualParts;
  std::vector<EffectRoot> _effectsRoots;
  generic::Ref<platform::Animator> _animator;
  std::vector<EffectTemplate> _abilityProcEffects;
  std::vector<EffectTemplate> _reactiveProcEffects;
  std::vector<EffectTemplate> _breakGuildPointsEffect;
  generic::Ref<BattlerCardCrashEffect> _crashEffect;
  generic::Ref<BattlerCardStrongEffect> _strongEffect;
  generic::Ref<BattlerCardAppearEffect> _appearEffect;
  generic::Ref<BattlerCardBonusEffect> _bonusEffect;
  generic::Ref<BattlerCardHitPoints> _battlerCardHitPoints;
  generic::Ref<BattlerCardStatuses> _statuses;
  generic::Ref<BattlerHeroPortrait> _portrait;
  generic::Ref<platform::Node> _initPoint;

  static void Describe(platform::Fields<BattlerCard>& f);

  std::int32_t Id = -1;
  std::shared_ptr<const ICardInfo> Info;
  float Scale = 1;

  // Read from the shown state.
  std::int64_t Hp() const { return _animatedSnapshot.Hp(); }
  std::int32_t Count() const { return _animatedSnapshot.Count(); }
  std::int32_t GuildPoints() const { return _animatedSnapshot.GuildPoints(); }
  double Proc() const { return _animatedSnapshot.ProcChanse; }
  battle_engine::CardStatusMask Status() const { return _animatedSnapshot.Status(); }
  const battle_engine::EffectList* Effects() const { return _animatedSnapshot.Effects.get(); }
  std::int32_t BattlerConfigId() const { return _animatedSnapshot.Id(); }
  model::CardSnapshot TargetSnapshot() const { return _targetSnapshot; }
  model::CardSnapshot AnimatedSnapshot() const { return _animatedSnapshot; }
  // The state of one kind; any other kind fails with NotImplementedError.
  const model::CardSnapshot& GetCardSnapshot(SnapshotType type) const;

  BattlerHeroPortrait* Portrait() const { return _portrait.Get(); }
  platform::Node& CardTransform() const;
  platform::Node& InitialPoint() const;
  glm::vec3 InitialPosition() const;
  BattlerCardCrashEffect* CrashEffect() const { return _crashEffect.Get(); }
  BattlerCardAppearEffect* AppearEffect() const { return _appearEffect.Get(); }
  BattlerCardBonusEffect* BonusEffect() const { return _bonusEffect.Get(); }
  BattlerCardStrongEffect* StrongEffect() const { return _strongEffect.Get(); }
  BattlerCardHitPoints* HitPoints() const { return _battlerCardHitPoints.Get(); }
  BattlerCardStatuses* Statuses() const { return _statuses.Get(); }
  const std::vector<EffectTemplate>& AbilityProcEffects() const { return _abilityProcEffects; }
  const std::vector<EffectTemplate>& ReactiveProcEffects() const { return _reactiveProcEffects; }
  bool SkipEffects() const { return SkipEffectsFunc && SkipEffectsFunc(); }
  bool IsInitialized() const { return _initialized; }

  // One-time set-up: mount points, the bar, and the action tables from the card's children.
  void Initialize(std::int32_t id, engine::IPoolManager* poolManager = nullptr);
  platform::Node* TryGetEffectMountpoint(MountPoint mountPoint) const;
  // The owner's mark: a backend picture, or else one of the game's icons by name; neither hides it.
  void SetupOwnerIcon(std::shared_ptr<platform::Texture> picture, const std::string& icon, bool self);
  void SetScale(bool negative, float cardScale, bool portraitFlip);
  bool CheckSnapshotsEquality() const;
  bool CheckSnapshotsEquality(const model::CardSnapshot& other) const;
  void SetData(const model::CardSnapshot& snap, std::shared_ptr<const ICardInfo> info,
               const std::vector<SnapshotType>& snapshotTypes);
  void SetupOwner(const std::string& owner, const std::vector<SnapshotType>& snapshotTypes);
  void SetupCardID(std::int32_t cardId, const std::vector<SnapshotType>& snapshotTypes);

  // One pooled instance per template, in order; an empty entry where none is given.
  template <class T>
  std::vector<generic::Ref<T>> GetEffectsInstance(const std::vector<EffectTemplate>& templates) const {
    std::vector<generic::Ref<T>> out;
    out.reserve(templates.size());
    for (const auto& t : templates) {
      generic::Ref<BattlerActionEffect> instance;
      if (GetEffectInstanceFunc) instance = GetEffectInstanceFunc(t);
      out.emplace_back(dynamic_cast<T*>(instance.Get()));
    }
    return out;
  }

  void Hit(std::int64_t hp, std::int32_t unitsCount, SnapshotType type, bool isHit,
           battle_engine::HitResultType hit, battle_engine::Effect effect, std::optional<float> shieldDelay);
  generic::Steps HitGuildPoints(std::int32_t guildPoints, SnapshotType type);
  void Cure(std::int64_t hp, SnapshotType type, bool checkZero, bool setHitPoints);
  void AlterStats(const std::optional<battle_engine::StatMap>& stats, SnapshotType type);
  void AlterStat(battle_engine::StatType stat, std::int64_t value, SnapshotType type);
  void AlterProc(double value, SnapshotType type);
  BattlerStatusValueAlteration AlterGuildPoints(std::int32_t guildPoints, SnapshotType type);
  void Revive(const battle_engine::ICardConfig& data, SnapshotType type);
  void AddStatus(battle_engine::CardStatusMask mask, SnapshotType type);
  void SetStatus(battle_engine::CardStatusMask mask, SnapshotType type);
  void SetEffects(const battle_engine::EffectList& effects, SnapshotType type);
  void SetHitPoints(std::int64_t value, std::int32_t unitsCount, SnapshotType type);
  void UpdateStats(std::int64_t hp, std::int32_t unitsCount,
                   const std::optional<battle_engine::StatMap>& stats, SnapshotType type, bool isHit,
                   std::optional<float> shieldDelay, bool dispatchHitEvent, battle_engine::HitResultType hit,
                   bool skipStrong, battle_engine::Effect effect);
  void Hide();
  void Show();
  void StopEffects();
  void ToggleBars(bool value);
  bool IsShown() const;

  IBattlerCardAction* TryGetActionByAbilId(std::int32_t id) const;
  IBattlerCardAction* GetAction(battle_engine::AbilityType type, std::int32_t abilityId) const;
  // The action for the id, else the first of kind T among the type table, then the unique ones.
  template <class T>
  T* GetAction(std::int32_t abilityId) const {
    if (abilityId != 0) {
      if (auto it = _effectsByAbildId.find(abilityId); it != _effectsByAbildId.end())
        return dynamic_cast<T*>(it->second);
    }
    for (const auto& [type, action] : _actions) {
      if (auto* t = dynamic_cast<T*>(action)) return t;
    }
    for (auto* action : _uniqueOrder) {
      if (auto* t = dynamic_cast<T*>(action)) return t;
    }
    return nullptr;
  }
  // The entries of the type table in registration order.
  const std::vector<std::pair<battle_engine::AbilityType, IBattlerCardAction*>>& Actions() const {
    return _actions;
  }

  generic::Steps PlayState(std::string state);
  std::shared_ptr<generic::RoutinesSet> PlayEffects(const BattlerCardEffects* effects, float distanceFactor);

  std::vector<engine::PoolPreloadData> PoolPreloadData() const override;
  std::vector<EffectTemplate> EffectsToPreload() const;

 private:
  template <class F>
  void Alter(SnapshotType type, F&& change);
  model::CardSnapshot* Snapshot(SnapshotType type);
  void ResolveStatuses();
  void RedrawHitPoints();
  void WriteHitPoints(model::CardSnapshot& snapshot, std::int64_t value, std::int32_t unitsCount);
  void CheckStrong(const model::CardSnapshot& snapshot, SnapshotType type, std::optional<float> shieldDelay);
  void SetVisualParts(bool active);
  void RegisterActions();
  void Register(battle_engine::AbilityType type, IBattlerCardAction* action);

  std::vector<std::pair<battle_engine::AbilityType, IBattlerCardAction*>> _actions;
  std::map<std::int32_t, IBattlerCardAction*> _effectsByAbildId;
  std::vector<IBattlerCardAction*> _uniqueOrder;
  bool _initialized = false;
  std::map<MountPoint, generic::Ref<platform::Node>> _mountPoints;
  model::CardSnapshot _targetSnapshot;
  model::CardSnapshot _animatedSnapshot;
};

// The dispatch table's rows: each action class by name, with the ability types it plays, in the
// order of registration. An action library makes its class findable with `RegisterCardActionClass`.
struct CardActionRow {
  const char* ClassName;
  std::vector<battle_engine::AbilityType> Types;
};
const std::vector<CardActionRow>& CardActionTable();
using CardActionFinder = IBattlerCardAction* (*)(const platform::Node& card);
void RegisterCardActionFinder(const char* className, CardActionFinder finder);
CardActionFinder FindCardActionFinder(const char* className);

}  // namespace orvik::features::battler
