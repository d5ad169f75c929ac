// The services of a PvP run as the other folders call them: the opponents, the fight's helper, its
// clock and mechanics, and the run itself.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "generic/numbers/quad.h"
#include "generic/routines/steps.h"
#include "model/events/event_args.h"
#include "model/obstacles/obstacle_models.h"
#include "model/pvp/pvp_records.h"
#include "model/pvp/versus.h"
#include "model/ui/view_type.h"

namespace orvik::model {

// Makes PvP opponents from the names and flags tables.
class IPVPOpponentsFactory {
 public:
  virtual ~IPVPOpponentsFactory() = default;
  // One drawn with regard to the player's country; throws std::logic_error when the tables are empty.
  virtual PVPOpponentData GetRandomOpponentEntry() = 0;
  // The named opponent with that flag (a flag of its country when none); none for an unknown name.
  virtual std::optional<PVPOpponentData> GetEntryByName(const std::string& name,
                                                        const std::optional<std::string>& flag) = 0;
};

// The PvP opponent's planned abilities during a fight.
class IPVPOpponentsController : public IVersusOpponentController {
 public:
  virtual void Activate(PVPObstacle* obstacle, double abilitiesChance) = 0;
  // One frame: the fight time left and the seconds since the last step.
  virtual void Update(double currentPVPTimer, float deltaTime) = 0;
};

// Builds a run's opponent and plans what it does; picks the tips and heroes around a run.
class IPVPHelper {
 public:
  virtual ~IPVPHelper() = default;
  virtual std::shared_ptr<PVPObstacle> GetPVPObstacle(const PVPOpponentData& entry, bool isInArena,
                                                      double hpMultiplier) = 0;
  virtual generic::Quad GetPVPObstacleHP(int maxReachedLevel, HPSource& hpSource, float& critChanceCap,
                                         bool isInArena) = 0;
  // Fight time in seconds to the ability raised then, in time order.
  virtual std::multimap<double, PVPAbilityProcType> GetAbilityProcs(double abilitiesChance) = 0;
  virtual std::pair<std::int32_t, double> GetPVPObstacleArmorDodgeValues() = 0;
  virtual PVPTipType GetPVPTipType(bool isOnline) = 0;
  // Seconds until a hero taken out of play returns; 0 when it is not out, below 0 once due.
  virtual double GetDisabledHeroTimer(std::int32_t heroId) const = 0;
  // A hero config id shown on a victory; 0 when no hero qualifies.
  virtual std::int32_t SelectKilledHero() = 0;
};

// The fight clock and the per-frame step of the fight's moving parts.
class IPVPMechanicsController {
 public:
  virtual ~IPVPMechanicsController() = default;
  virtual double Timer() const = 0;
  virtual double MaxTimer() const = 0;
  // Builds the fight's level with the opponent and starts the clock.
  virtual generic::Steps Activate(std::shared_ptr<PVPObstacle> obstacle, double abilitiesChance) = 0;
  virtual void Update() = 0;
  virtual void Deactivate() = 0;
  virtual void AddTime(float value) = 0;
};

// The damage loop of a PvP run.
class IPVPLoop : public IVersusLoop {
 public:
  virtual ~IPVPLoop() = default;
};

// A PvP run: its opponent, why it was started, and its start with the server.
class IPVPController {
 public:
  virtual ~IPVPController() = default;
  virtual void SetOpponent(const std::string& name, const std::string& flag) = 0;
  virtual PVPReason Reason() const = 0;
  virtual void SetReason(PVPReason reason) = 0;
  // Asks the server for the run and starts the fight; ends without a fight when the request fails.
  virtual generic::Steps StartBattle() = 0;
  // Whether a fight runs now.
  virtual bool InProgress() const = 0;
};

}  // namespace orvik::model
