// The Pyramid game's scenarios: they may swap the tower, place the characters with their counters and
// script the pointing hand; the tutorial drags towers itself before it lets the player play.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/device/quality_selector.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "onboarding/tower/tower_character.h"
#include "platform/animation/curve.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::platform {
template <class T>
class Fields;
}

namespace orvik::onboarding {

class TinyPyramidGame;
class TinyPyramidTower;

class TinyPyramidScenario : public platform::Component {
 public:
  // Chosen by `TowerCharacterData::Character`.
  std::vector<platform::TemplateRef> Characters;
  // The render pipeline settings the game puts in force while it plays; none keeps those in force.
  std::optional<engine::RenderPipelineSettings> Pipeline;
  platform::TemplateRef _tower;
  std::vector<platform::TemplateRef> _objs;
  // The height offsets of the scripted drags, over time.
  std::vector<platform::Curve> _towerCurves;

  // Replaces the game's tower when set.
  virtual const platform::TemplateRef& Tower() const { return _tower; }
  virtual void Initialize();
  // Copies the decoration; the scenarios then place their characters.
  virtual void Setup();
  // Once a frame, before the game's routines.
  virtual void Upd() {}
  // The new character, or none for a template index outside `Characters`.
  virtual TowerCharacter* AddCharacter(int tx, int ty, const TowerCharacterData& data);
  virtual generic::Steps Routine();

  const std::vector<platform::Curve>& TowerCurves() const { return _towerCurves; }
  TinyPyramidGame* Game() const { return _t.Get(); }
  // Game seconds; 0 ends at once.
  static generic::Steps WaitSeconds(float t);
  // Frames at the target rate.
  static generic::Steps WaitFrameSeconds(float t);

  void Awake() override;
  static void Describe(platform::Fields<TinyPyramidScenario>& f);

 protected:
  generic::Ref<TinyPyramidGame> _t;

 private:
  platform::Curve _towerCurve0;
  platform::Curve _towerCurve1;
  platform::Curve _towerCurve2;
};

// The puzzle the miniature clicker hands over to: thirteen characters, play open from the start, and a
// hand pressing down the player's tower until a tower is first taken.
class TinyClickerPyramid final : public TinyPyramidScenario {
 public:
  // The hint's travel in multiples of its height, and its press depth, over time.
  platform::Curve _tutorialCurve;
  platform::Curve _tutorialZCurve;

  void Setup() override;
  generic::Steps Routine() override;
  generic::Steps TowerPointer(generic::Ref<TinyPyramidTower> tower, float h);
  // One pressing gesture along the tower; with `breakWhenSelected` it ends once the tower is taken.
  generic::Steps MoveTowerPointer(generic::Ref<TinyPyramidTower> tower, float h, glm::vec3 d,
                                  bool breakWhenSelected);

  static void Describe(platform::Fields<TinyClickerPyramid>& f);
};

// The guided tutorial: input closed while the hand shows three drags that the script makes, after a
// camera flight in the showcase variant, then the board is the player's.
class TinyPyramidScenario1 final : public TinyPyramidScenario {
 public:
  // The showcase: a flight of the camera and a figure on the top cell that is never fought.
  bool _drow = false;
  std::string _drowState;
  std::vector<glm::vec3> _cameraPositions;
  std::vector<platform::Curve> _cameraCurves;

  TowerCharacter* TopCharacter() const { return _topCharacter.Get(); }
  glm::vec3 InitCameraPosition() const { return _initCameraPosition; }

  void Setup() override;
  generic::Steps Routine() override;
  static generic::Steps Move(generic::Ref<platform::Node> object, glm::vec3 target, platform::Curve curve,
                             std::function<void(float)> action);
  generic::Steps PointerToCorner(bool instant);
  // Until the player's character has stood idle more than `waitIdle` frames in a row, the board at rest.
  generic::Steps WaitPlayer(int waitIdle);

  void Awake() override;
  static void Describe(platform::Fields<TinyPyramidScenario1>& f);

 private:
  platform::Curve _cameraCurve0;
  glm::vec3 _initCameraPosition{0};
  generic::Ref<TowerCharacter> _topCharacter;
};

}  // namespace orvik::onboarding
