#pragma once

#include <cstdint>
#include <vector>

#include "features/battler/actions/playbacks.h"
#include "generic/routines/steps.h"

namespace orvik::features::battler {

class BattlerCard;

// One kind of ability shown on a battle card: it turns an ability result into a playback record,
// plays it in phases and says how long it takes on the round's timeline.
class IBattlerCardAction {
 public:
  virtual ~IBattlerCardAction() = default;
  virtual std::vector<EffectTemplate> EffectsToPreload() const = 0;
  virtual SourcePlaybackPtr SourceInitialize(battle_engine::AbilityResultPtr result,
                                             const CardList& cards) = 0;
  // Fails with std::bad_cast for a record that another kind of action made.
  virtual generic::Steps Play(bool reactive, SourcePlaybackPtr playback) = 0;
  virtual BattlerCard* Card() const = 0;
  virtual void Init(BattlerCard& card) = 0;
  virtual float GetDuration(const IBattlerActionSourcePlayback& playback, std::int32_t heroId) const = 0;
};

// Marks an action made for single abilities, which the card registers by ability id; the component
// is a card action too.
class IBattlerCardUniqAction {
 public:
  virtual ~IBattlerCardUniqAction() = default;
  virtual const std::vector<std::int32_t>& AbilId() const = 0;
};

}  // namespace orvik::features::battler
