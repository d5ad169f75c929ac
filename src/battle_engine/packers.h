#pragma once
// The packers that turn a round of the log into fewer, larger playback steps: opening buffs merge
// into packed results, and runs of single hits on one surviving target fold into attack groups.

#include <cstdint>
#include <memory>
#include <optional>

#include "battle_engine/round_result.h"

namespace orvik::battle_engine {

struct PackerPolicy {
  // Results of these abilities are never packed, merged, grouped or descended into.
  static bool IsUnpackable(int32_t abilityId) { return abilityId == 5980 || abilityId == 5970; }
};

// The merged opening self-buffs and passives of one card.
class SelfPackedAbilityResult final : public AbstractAbilityResult {
 public:
  SelfPackedAbilityResult();

  bool PackedHp = false;
  bool PackedStats = false;
  bool PackedStatus = false;
  int64_t Hp = 0;
  StatMap Stats;
  CardStatusMask Status = CardStatusMask::None;

  static bool IsSupported(const AbstractAbilityResult& result);
  static bool IsSupported(AbilitySource source, AbilityTrigger trigger);
  static bool IsSupported(AbilityType type);
  // Merges one self-buff or passive; any other type raises NotImplementedError.
  void Merge(const AbstractAbilityResult& result);

  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>&) const override {}
};

// The merged opening buffs given to cards by position.
class TargetPackedAbilityResult final : public AbstractAbilityResult {
 public:
  TargetPackedAbilityResult();

  CardMap<BuffPtr> BuffedCards;

  static bool IsSupported(const AbstractAbilityResult& result);
  static bool IsSupported(AbilitySource source, AbilityTrigger trigger);
  static bool IsSupported(AbilityType type);
  // Merges one buff of listed cards; any other type raises NotImplementedError.
  void Merge(const AbstractAbilityResult& result);

  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>& out) const override;
};

struct Packer {
  static std::shared_ptr<RoundResult> Pack(const RoundResult& roundResult);
  static RoundContentPtr Pack(const RoundContentPtr& content);
  static std::shared_ptr<AttackResult> Pack(const AttackResult& attackResult);
  static AbilityResultList Pack(const AbilityResultList& results);
  static std::optional<AbilityResultList> Pack(const std::optional<AbilityResultList>& results);
};

struct RecursivePacker {
  static bool IsSupported(const AbstractAbilityResult& result) {
    return IsSupported(result.GetAbilityType());
  }
  static bool IsSupported(AbilityType type);
  // A new result of the same type with every nested result list packed.
  static AbilityResultPtr Pack(const AbilityResultPtr& result);
};

struct Compressor {
  // Groups runs of single hits on one surviving target; the same round when nothing groups.
  static std::shared_ptr<RoundResult> Pack(const std::shared_ptr<RoundResult>& roundResult);
  // The target that makes a content groupable, or -1.
  static int32_t Check(const AbstractRoundContent& content);
};

}  // namespace orvik::battle_engine
