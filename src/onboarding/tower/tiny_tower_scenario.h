// The Tower game's scenarios: they build the towers and characters and script the pointer's hints.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "onboarding/tower/tower_character.h"
#include "onboarding/tower/tower_level.h"
#include "platform/animation/curve.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::platform {
template <class T>
class Fields;
}

namespace orvik::onboarding {

class TinyTowerGame;

// One storey's characters: the first is made before the second.
using TowerLevelPair = std::pair<TowerCharacterData, std::optional<TowerCharacterData>>;

// The shared building operations and the default play: drag input only.
class TinyTowerScenario : public platform::Component {
 public:
  platform::TemplateRef Level;
  std::vector<platform::TemplateRef> LevelParts;
  std::vector<platform::TemplateRef> Objs;
  float TowerDist = 1;

  virtual void Init(TinyTowerGame& t);
  // Once a frame, after the game's routines.
  virtual void Upd();
  virtual generic::Steps Routine();

  TowerCharacter* AddCharacter(const platform::TemplateRef& t, const std::optional<TowerCharacterData>& data,
                               TowerLevel* level);
  // Builds tower `index` of `count` storeys; `added` places each storey's characters before it joins.
  void SetTowerData(int index, int count, bool top, const std::function<void(int, TowerLevel&)>& added);
  TinyTowerGame* Game() const { return _tg.Get(); }

  static void Describe(platform::Fields<TinyTowerScenario>& f);

 protected:
  generic::Ref<TinyTowerGame> _tg;
};

// The layout the miniature clicker hosts: the player's 5 against ten storeys of opponents with a
// target on top, and a hint that keeps showing the weakest opponent.
class TinyTowerScenarioClicker final : public TinyTowerScenario {
 public:
  platform::TemplateRef Player;
  platform::TemplateRef Skeleton;
  platform::TemplateRef Drow;
  // The pointer's travel fraction over time, then its press depth.
  std::vector<platform::Curve> PointerCurves;

  TinyTowerScenarioClicker();
  const std::vector<TowerLevelPair>& Opponents() const { return _opponents; }

  void Init(TinyTowerGame& t) override;
  generic::Steps Routine() override;
  void Initialize();
  // One hint from the player's character to an opponent, repeated while the player leaves it alone.
  generic::Steps CharacterPointerRoutine(generic::Ref<TowerCharacter> p, generic::Ref<TowerCharacter> t,
                                         glm::vec3 pos);
  // One drag gesture of the pointer from `pos` to `tar` and back.
  generic::Steps Pointer(glm::vec3 pos, glm::vec3 tar);

  void Awake() override;
  static void Describe(platform::Fields<TinyTowerScenarioClicker>& f);

 private:
  bool Idle() const;
  std::vector<TowerLevelPair> _opponents;
  platform::Curve _pointerTravel;
  platform::Curve _pointerPress;
};

}  // namespace orvik::onboarding
