// What the screens, the chat and the statistics read of the member's clan science and clan arena
// state; neither interface sends a request except the arena's cooldown skip.
#pragma once

#include <cstdint>

#include "model/clans/science_modifiers.h"

namespace orvik::model {

class IScienceController {
 public:
  virtual ~IScienceController() = default;
  // The clan arena and the royal hunt are open: the clan's sciences unlock them and the clan counts.
  virtual bool IsArenaEnabled() const = 0;
  virtual bool IsHuntEnabled() const = 0;
  virtual ClanBonusInfo GetScienceBonuses() const = 0;
  // The level a player needs to join the clan; 0 when its sciences ask for none.
  virtual std::int32_t CalculateMinJoinLevel() const = 0;
  // The seed the upgrade offers are drawn from.
  virtual std::int32_t Seed() const = 0;
  virtual std::int64_t SoulsCostModifier() const = 0;
  virtual bool CanUpgrade() const = 0;
  // Seconds left of the upgrade cooldown; 0 once it has run out.
  virtual double Timer() = 0;
  // Bottles to skip the cooldown now.
  virtual std::int32_t CalculateResetCost() const = 0;
  virtual std::int64_t StatisticsPoints() const = 0;
};

class IInfluenceController {
 public:
  virtual ~IInfluenceController() = default;
  virtual std::int64_t Points() const = 0;
  virtual bool CanFight() const = 0;
  virtual std::int32_t BattlesFought() const = 0;
  virtual std::int32_t BattlesWon() const = 0;
  // Seconds left of the arena lock; 0 once it has run out.
  virtual double Timer() = 0;
  // Bottles to lift the lock now.
  virtual std::int32_t CalculateResetCooldownPrice() const = 0;
  // Spends the bottles and asks the server to lift the lock; nothing is sent when they cannot be paid.
  virtual void ResetCooldown(std::int32_t price) = 0;
};

}  // namespace orvik::model
