// The Tower game: towers of storeys with characters on them; the player drags their character onto a
// storey, where it fights the opponents there one by one and takes over the counters it beats.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "generic/handlers/notification_list.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/routines_set.h"
#include "generic/routines/steps.h"
#include "onboarding/tiny/tiny_contract.h"
#include "onboarding/tower/tower_character.h"
#include "onboarding/tower/tower_level.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::platform {
class Camera;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::onboarding {

class TinyAdsCanvas;
class TinyTowerScenario;

// lerp(a, b, f) with f clamped to [0, 1], and a step from a toward b of at most d (b when within d).
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float f);
glm::vec3 Toward(glm::vec3 a, glm::vec3 b, float d);

class TinyTowerGame final : public platform::Component, public ITinyGame {
 public:
  static constexpr std::string_view Scene = "TinyTowerGame";
  // Set by a host before the scene loads: played instead of the scene's own scenario.
  static inline platform::TemplateRef Override;
  static constexpr float CameraLerp = 0.25F;
  static constexpr float CameraMove = 0.01F;

  generic::Ref<platform::Camera> _camera;
  generic::Ref<TinyAdsCanvas> _canvas;
  platform::TemplateRef _scenario;
  std::vector<generic::Ref<platform::Node>> _towerRoots;
  platform::TemplateRef _character;
  platform::TemplateRef _bonusCharacter;
  platform::TemplateRef _opponentCharacter;
  platform::TemplateRef _level;
  platform::TemplateRef _removeDust;
  bool CloseViewVersion = false;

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

  const std::vector<Tower>& TowerList() const { return _towers; }
  // The tower of that index, or none.
  Tower* TowerAt(int index);
  const std::vector<generic::Ref<TowerCharacter>>& CharacterList() const { return _characters; }
  glm::vec3 CameraPosition() const;
  void SetCameraPosition(glm::vec3 value);
  float CameraFov() const;
  void SetCameraFov(float value);
  glm::vec3 TouchPosition() const { return _touchPosition; }
  TowerCharacter* Selected() const { return _selected.Get(); }
  bool Battling() const { return _battling; }
  TinyAdsCanvas* Overlay() const { return _canvas.Get(); }
  platform::Camera* GameCamera() const { return _camera.Get(); }

  void TogglePointer(bool value, bool routine);
  // One frame of drag input: pick the player's character up, carry it, drop it.
  void ProcessSelect();
  // One frame of camera shake and follow.
  void ProcessCamera(float t, float s);
  void SetCameraTarget(platform::Node* t, glm::vec3 d);
  void SetCameraShake(float value) { _cameraShake = value; }
  generic::Steps MoveCamera(glm::vec3 tar, float t, float s);
  // What a dropped character does: stand on the storey under it and fight who is there.
  generic::Steps PlaceCharacter(generic::Ref<TowerCharacter> t, bool setPosition);
  // Flattens the emptied storeys of the second tower, one after the other, and drops those above.
  generic::Steps CheckTowerCollapse();
  // After a lost fight: everything back as it was, the player on its home storey.
  generic::Steps RestartRoutine(generic::Ref<TowerCharacter> p);
  static generic::Steps WaitSeconds(float t);
  generic::Steps MoveObj(generic::Ref<platform::Node> p, glm::vec3 tar, float t, float s, float z, float zs);
  // Carries the player's character to a storey, the pointer riding on it; placing it is the caller's.
  generic::Steps CharacterToLevelRoutine(int tower, int level);
  void PlaceToLevel(TowerCharacter& character, TowerLevel* level, bool setPosition);
  void PlaceToLevel(TowerCharacter& character, int tower, int level);
  glm::vec3 PlacePosition(TowerLevel* level, const TowerCharacter* character) const;
  TowerLevel* GetLevel(glm::vec3 position) const;
  // Gives each counter the room up to its nearest neighbour on its storey, so that two numbers side by
  // side never run into one another.
  void FitCounters();
  // The widest a counter is, and the gap kept between neighbouring ones, in world units.
  static constexpr float CounterWidth = 2;
  static constexpr float CounterGap = 0.1F;
  std::vector<TowerCharacter*> GetLevelCharacters(const TowerLevel* level,
                                                  const TowerCharacter* skipCharacter,
                                                  TowerCharacterType type) const;
  TowerCharacter* GetLevelOpponent(const TowerLevel* level, const TowerCharacter* character,
                                   TowerCharacterType type) const;
  // The weakest opponent the player can attack next in the tower.
  TowerCharacter* GetOpponent(const Tower& tower) const;
  TowerCharacter* GetNearestCharacter(glm::vec3 position, TowerCharacterType type) const;
  TowerCharacter* GetCharacter(TowerCharacterType type) const;
  glm::vec3 GetCharacterTargeting(const TowerCharacter* character) const;
  glm::vec3 GetCharacterTargeting(TowerCharacterType type) const;
  int CharactersCount(TowerCharacterType type) const;
  void CheckCompleted();
  TowerCharacter* AddCharacter(const platform::TemplateRef& t, TowerCharacterType type, int counter,
                               TowerLevel* level, int variant);
  void RemoveCharacter(TowerCharacter& character);
  TowerLevel* AddLevel(const platform::TemplateRef& t, TowerLevelVariant variant);
  void AddLevelObj(TowerLevel* level, const platform::TemplateRef& t, glm::vec3 pos);
  const platform::TemplateRef& GetCharacterObject(TowerCharacterType type) const;
  glm::vec3 TouchToPointer(glm::vec3 point) const;
  void AddTower(Tower tower) { _towers.push_back(std::move(tower)); }
  std::shared_ptr<generic::IRoutine> StartRoutine(generic::Steps routine);
  // The random layout played when there is no scenario.
  void Test();
  TinyTowerScenario* CurrentScenario() const { return _currentScenario.Get(); }

  void Start() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<TinyTowerGame>& f);

 private:
  void UpdateTouch();
  generic::Steps Fight(generic::Ref<TowerCharacter> t, generic::Ref<TowerLevel> level,
                       generic::Ref<TowerCharacter> opponent);

  generic::NotificationList<int> _onRestart;
  generic::NotificationList<int> _onOpponentDisable;
  generic::NotificationList<int> _onStep;
  bool _completed = false;
  glm::vec3 _touchPosition{0};
  generic::Ref<TinyTowerScenario> _currentScenario;
  generic::RoutinesSet _routines;
  std::vector<Tower> _towers;
  std::vector<generic::Ref<TowerCharacter>> _characters;
  generic::Ref<TowerCharacter> _selected;
  generic::Ref<platform::Node> _cameraTarget;
  int _restartCount = 0;
  int _opponentsDisabled = 0;
  int _steps = 0;
  bool _battling = false;
  float _cameraShake = 0;
  glm::vec3 _cameraDistance{0};
};

}  // namespace orvik::onboarding
