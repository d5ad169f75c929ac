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

// The standalone scripted demonstration: the boss knocks the player's character off the top of a
// tower, the hand then shows move by move how to carry it into fights while the script makes the
// moves, and the camera pulls back at the end. Four towers in the tall layout, two in the wide one.
class TinyTowerScenario1 final : public TinyTowerScenario {
 public:
  // By `TowerCharacterData::Character`: 0 the player, 1 the bonus, 2, 3 and 5 opponents, 4 the boss
  // of the second tower and 6 the final boss.
  std::vector<platform::TemplateRef> Characters;
  int InitPlayerCounter = 1;

  TinyTowerScenario1();
  const std::vector<TowerLevelPair>& OpponentsList(int tower) const;
  TowerCharacter* PlayerCharacter() const { return _player.Get(); }
  TowerCharacter* Boss() const { return _boss.Get(); }
  TowerCharacter* Bonus() const { return _bonus.Get(); }
  bool Landscape() const { return _landscape; }
  // True once the script has made its last move; the player may still go on dragging.
  bool Played() const { return _played; }

  void Init(TinyTowerGame& t) override;
  void Upd() override;
  generic::Steps Routine() override;
  TowerCharacter* AddCharacter(const std::optional<TowerCharacterData>& data, TowerLevel* level);
  generic::Steps PointerToCharacter();
  // `t` in fractions of the overlay's size.
  generic::Steps PointerToCorner(glm::vec3 t);

  static void Describe(platform::Fields<TinyTowerScenario1>& f);

 private:
  void Layout();
  // Adds a storey to the tower first and then gives it the row's characters.
  TowerLevel* AddRow(Tower& tower, TowerLevelVariant variant, const TowerLevelPair* row);
  platform::TemplateRef Rays() const;
  float TowerRootX(int index) const;

  platform::Curve _playerFallMove;
  std::vector<glm::vec3> _vectors;
  generic::Ref<TowerCharacter> _player;
  generic::Ref<TowerCharacter> _boss;
  generic::Ref<TowerCharacter> _bonus;
  bool _landscape = false;
  bool _played = false;
  std::vector<TowerLevelPair> _opponentsList1;
  std::vector<TowerLevelPair> _opponentsList2;
  std::vector<TowerLevelPair> _opponentsList3;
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
  void Upd() override;
  generic::Steps Routine() override;
  void Initialize();
  // On the wide screen, the least distance between the middles of two opponents of one storey.
  static constexpr float WidePairSpacing = 1.1F;
  // On the wide screen, the most the board is drawn larger than it opened as its storeys collapse.
  static constexpr float WideMostCloser = 1.6F;
  // One hint from the player's character to an opponent, repeated while the player leaves it alone.
  generic::Steps CharacterPointerRoutine(generic::Ref<TowerCharacter> p, generic::Ref<TowerCharacter> t,
                                         glm::vec3 pos);
  // One drag gesture of the pointer from `pos` to `tar` and back.
  generic::Steps Pointer(glm::vec3 pos, glm::vec3 tar);

  // Where a camera at height and depth of its own, at `x`, shows every tower whole from the ground up.
  static glm::vec3 WholeTowersView(TinyTowerGame& game, float x);

  void Awake() override;
  static void Describe(platform::Fields<TinyTowerScenarioClicker>& f);

 private:
  bool Idle() const;
  std::vector<TowerLevelPair> _opponents;
  bool _landscape = false;
  // The view that shows the towers whole, once the routine has framed them, and the top it was taken at.
  bool _framed = false;
  float _viewX = 0;
  float _framedTop = -1;
  glm::vec3 _view{0};
  glm::vec3 _opened{0};
  platform::Curve _pointerTravel;
  platform::Curve _pointerPress;
};

}  // namespace orvik::onboarding
