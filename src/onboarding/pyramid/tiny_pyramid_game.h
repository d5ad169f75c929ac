// The Pyramid game: a square board of towers rising as a staircase, with characters standing on them.
// The player drags towers up and down; whenever towers of one level join the player's character to a
// weaker one, it walks there and fights it, taking over what it beats and the towers it stood on.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/device/quality_selector.h"
#include "generic/handlers/notification_list.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/routines_set.h"
#include "generic/routines/steps.h"
#include "onboarding/pyramid/tiny_pyramid_tower.h"
#include "onboarding/tiny/tiny_contract.h"
#include "onboarding/tower/tower_character.h"
#include "platform/animation/curve.h"
#include "platform/render/projection.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::platform {
class Camera;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::onboarding {

class TinyAdsCanvas;
class TinyPyramidScenario;

class TinyPyramidGame final : public platform::Component, public ITinyGame {
 public:
  static constexpr std::string_view Scene = "TinyPyramidGame";
  // Set by a host before the scene loads: played instead of the scene's own scenario.
  static inline platform::TemplateRef Override;

  generic::Ref<platform::Camera> _camera;
  generic::Ref<TinyAdsCanvas> _canvas;
  platform::TemplateRef _tower;
  generic::Ref<platform::Node> _levelRoot;
  platform::TemplateRef _scenario;
  glm::vec3 _cameraPortraitPosition{0};
  // The walking step of the player's character a frame at the target rate, in world units.
  float _playerVelocity = 0.01F;
  platform::TemplateRef _removeDust;

  // The pointer, as the last frame saw it.
  glm::vec3 TouchPosition{0};
  bool IsTouch = false;
  float TouchDistance = 0;
  float SelectionDistance = 0;
  float SelectionHighDistance = 0;
  platform::Ray SelectionRay;
  // The board is being set back: towers and counters stand still.
  bool Restarting = false;
  bool TouchEnabled = false;

  // The game's contract with its host.
  generic::NotificationList<int>& OnRestart() override { return _onRestart; }
  generic::NotificationList<int>& OnOpponentDisable() override { return _onOpponentDisable; }
  generic::NotificationList<int>& OnStep() override { return _onStep; }
  bool IsCompleted() const override { return _completed; }
  ITinyCanvas* Canvas() const override;
  ITinyTutorial* Tutorial() const override;
  int OpponentsDisabled() const override { return _opponentsDisabled; }
  int RestartCount() const override { return _restartCount; }
  int Steps() const override { return _steps; }

  TowerCharacter* Player() const { return _player.Get(); }
  platform::Camera* Camera() const { return _camera.Get(); }
  TinyPyramidTower* Selected() const { return _selected.Get(); }
  void SetSelected(TinyPyramidTower* tower) { _selected = tower; }
  TinyAdsCanvas* Overlay() const { return _canvas.Get(); }
  bool Battling() const { return _battling; }
  glm::ivec2 Size() const { return _size; }
  const std::vector<generic::Ref<TinyPyramidTower>>& TowerList() const { return _towerList; }
  const std::vector<generic::Ref<TowerCharacter>>& Characters() const { return _characters; }
  const std::vector<generic::Ref<TinyPyramidTower>>& TowerLink() const { return _towerLink; }
  TinyPyramidScenario* CurrentScenario() const { return _s.Get(); }

  void Init(int width, int height);
  std::shared_ptr<generic::IRoutine> StartRoutine(generic::Steps routine);

  // The board. A cell must lie on the board; a world point off it has no tower.
  TinyPyramidTower* GetTower(glm::ivec2 cell) const;
  TinyPyramidTower* GetTower(glm::vec3 point) const;
  glm::ivec2 PosTower(glm::vec2 point) const;
  glm::ivec2 PosTower(glm::ivec2 offset) const;
  glm::ivec2 TowerPos(glm::ivec2 cell) const;
  // The tower's cell, (0, 0) for one off the board.
  glm::ivec2 GetTowerPos(const TinyPyramidTower* tower) const;
  TinyPyramidTower* GetCharacterTower(const TowerCharacter* character) const;
  TowerCharacter* GetTowerCharacter(const TinyPyramidTower* tower) const;
  // Characters of the type that are active and have a counter above 0.
  int CountCharacters(TowerCharacterType type) const;

  TowerCharacter* AddCharacter(const platform::TemplateRef& t, int tx, int ty,
                               const TowerCharacterData& data);
  TowerCharacter* AddCharacter(const platform::TemplateRef& t, TinyPyramidTower* tower,
                               TowerCharacterType type, int counter, int variant);
  TowerCharacter* AddCharacter(const platform::TemplateRef& t, TowerCharacterType type, int counter,
                               int variant);

  // Every other character with a counter that towers of its level join to `own`, in placing order.
  std::vector<TowerCharacter*> GetReachableCharacters(const TowerCharacter* own);
  // The towers from `tar` back to the one next to the character's, all of its level; empty when
  // none joins them.
  std::vector<TinyPyramidTower*> GetTowerPath(const TowerCharacter* p, const TinyPyramidTower* tar);
  bool TowerLinked(const TinyPyramidTower* t, const TinyPyramidTower* p) const;
  bool TowerLinked(const TinyPyramidTower* tower) const;
  // Whether the tower may go to height `t`: between its neighbours' heights, from 4 to 9.
  bool CanMoveTower(const TinyPyramidTower* tower, float t) const;
  void SetSelectedHigh(float t);
  void SetTowerOwn(TinyPyramidTower* tower);
  void SetTowerPos(TinyPyramidTower* tower, float h);
  // Everything back as built: characters on their first towers with their first counters.
  void Restart();

  // For scenarios.
  generic::Steps TouchTower(generic::Ref<TinyPyramidTower> tower, platform::Curve curve);
  generic::Steps PointerToTower(glm::ivec2 cell);
  generic::Steps PointerToTower(generic::Ref<TinyPyramidTower> tower, float s);
  glm::vec3 TowerPointerPos(const TinyPyramidTower* tower) const;
  glm::vec3 TouchToPointer(glm::vec3 point) const;
  void TogglePointer(bool value, bool routine);
  generic::Steps TowerPositionRoutine(generic::Ref<TinyPyramidTower> tower, int high, platform::Curve curve);

  // One frame of each part of the update, in the order the frame runs them.
  void ProcessTouch();
  void OnTouch(platform::Node& object);
  void ProcessSelection();
  void ProcessTowers();
  void ProcessCounters();
  // Turns the character's model toward a point by at most `s1` a frame, standing upright.
  static void RotateCharacter(TowerCharacter& character, glm::vec3 target, float s1, float s2);
  void RunPlayer(TowerCharacter& character, glm::vec3 t, float velocity);

  void Start() override;
  void Update(const platform::FrameTime& time) override;
  // Puts back the pipeline settings that were in force before the scenario's, while its are.
  void OnDestroy() override;
  static void Describe(platform::Fields<TinyPyramidGame>& f);

 private:
  void UsePipeline(const engine::RenderPipelineSettings& settings);

  generic::Steps ProcessCharacters();
  generic::Steps BattleRoutine(generic::Ref<TowerCharacter> p, generic::Ref<TowerCharacter> t);
  generic::Steps AttackRoutine(generic::Ref<TowerCharacter> w, generic::Ref<TowerCharacter> l);
  generic::Steps RestartRoutine();
  bool OnBoard(glm::ivec2 cell) const;
  TinyPyramidTower* At(int x, int y) const;

  generic::NotificationList<int> _onRestart;
  generic::NotificationList<int> _onOpponentDisable;
  generic::NotificationList<int> _onStep;
  glm::ivec2 _size{0};
  // x outer, y inner: cell (x, y) at x * height + y.
  std::vector<generic::Ref<TinyPyramidTower>> _towerList;
  std::vector<generic::Ref<TowerCharacter>> _characters;
  generic::Ref<TinyPyramidTower> _selected;
  std::vector<generic::Ref<TinyPyramidTower>> _towerLink;
  generic::RoutinesSet _routines;
  generic::Ref<TinyPyramidScenario> _s;
  // The scenario's pipeline settings while in force, held here so that they live as long as the game,
  // and those they replaced.
  std::optional<engine::RenderPipelineSettings> _pipeline;
  engine::RenderPipelineSettings* _previousPipeline = nullptr;
  generic::Ref<TowerCharacter> _player;
  bool _battling = false;
  float _initPause = 0;
  bool _completed = false;
  int _restartCount = 0;
  int _opponentsDisabled = 0;
  int _steps = 0;
};

}  // namespace orvik::onboarding
