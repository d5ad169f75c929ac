#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "features/battler/actions/playbacks.h"
#include "features/battler/card/battler_texts.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::engine {
class IPoolManager;
}
namespace orvik::generic {
class IRoutineExecutor;
}

namespace orvik::features::battler {

class BattlerCardText;
class IBattlerLocation;

// The base of a battle scene: it hands pooled action effects to the cards' actions at their mount
// points, takes them back, and turns the cards' hits, misses and cures into rising texts.
class BattlerSceneControllerBase : public platform::Component {
 public:
  generic::Ref<platform::Node> _root;
  generic::Ref<BattlerCardText> _text;
  // Pooled objects are popped without a parent and pushed back where they are.
  bool SkipParenting = false;

  virtual generic::IRoutineExecutor* RoutineExecutor() const = 0;
  virtual engine::IPoolManager* PoolManager() const = 0;
  virtual bool SkipEffects() const = 0;
  virtual void SetSkipEffects(bool skip) = 0;
  virtual bool ShouldSkipEffects() const { return SkipEffects(); }
  virtual IBattlerLocation* GetLocation() const = 0;

  // An instance of the template placed for the card, or none while effects are skipped.
  generic::Ref<BattlerActionEffect> GetActionEffectInstance(BattlerCard* card,
                                                            const EffectTemplate& prototype);
  platform::Node* GetEffectMountpoint(const BattlerCard& card, MountPoint mount) const;
  void ReleaseActionEffectInstance(BattlerCard* card, BattlerActionEffect& instance);

  void CardHit(BattlerCard* card, battler::CardHit hit);
  void CardMiss(BattlerCard* card);
  void CardCure(BattlerCard* card, std::int64_t amount);

  // Stops every card's free-running effects and gives back every instance handed out.
  void ReleaseAllEffects(const CardList& cards);
  void ClearAfterBattle(const CardList& cards) { ReleaseAllEffects(cards); }
  // The same, then every text still rising goes back and the pool is emptied, and each card stops
  // its own effects and routines.
  void StopEffects(const CardList& cards);
  void CardStrong(BattlerCard* card, battler::CardStrong strong);
  void AddText(std::string text, glm::vec3 position, platform::Color color, float size);

  const PoppedEffects& Popped() const { return _poppedEffects; }
  std::size_t ShownTextCount() const { return _poppedPoolObjects.size(); }

 protected:
  BattleTextSource TextSource();
  // The fraction of the way from a side mount toward the field's centre for this card.
  float SideOffset(const BattlerCard& card, const BattlerActionEffect& prototype) const;

  ShownTexts _poppedPoolObjects;
  PoppedEffects _poppedEffects;

 private:
  void ReleaseActionEffectInstance(BattlerCard* card, BattlerActionEffect& instance, bool intoHeap);
  void ReleaseAllEffects(const CardList& cards, bool intoHeap);
};

}  // namespace orvik::features::battler
