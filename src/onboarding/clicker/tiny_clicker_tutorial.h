// The miniature clicker's guidance: a pointing hand over its canvas that follows a button or a
// monster, and the script that decides what it points at as the player's progress grows.
#pragma once

#include <functional>
#include <memory>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "onboarding/clicker/tiny_clicker_records.h"
#include "onboarding/tiny/rect.h"
#include "onboarding/tiny/tiny_contract.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Canvas;
class CanvasGroup;
class LayoutElement;
class RectTransform;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::onboarding {

class ITinyClickerCanvas;
class ITinyClickerObstacle;
// The obstacle now under attack, or none; a routine that keeps one keeps it alive.
using GetObstacleFunc = std::function<std::shared_ptr<ITinyClickerObstacle>()>;

class TinyClickerTutorial final : public platform::Component, public ITinyTutorial {
 public:
  generic::Ref<platform::Node> _pointerRoot;
  generic::Ref<platform::LayoutElement> _pointerLeft;
  generic::Ref<platform::LayoutElement> _pointerTop;
  generic::Ref<platform::LayoutElement> _pointerRect;
  generic::Ref<platform::Node> _spot;
  generic::Ref<platform::CanvasGroup> _pointerCanvasGroup;

  bool Paused() const override { return _paused; }
  void TogglePause(bool value) { _paused = value; }
  void TogglePointer(bool value) override;
  generic::Steps TogglePointerRoutine(float s, float t, bool value, float spd) override;
  void SetPointerPosition(glm::vec3 value, float w, float h) override;
  // The pointer moves along no paths here: these fail as not implemented.
  generic::Steps MovePointerRoutine(glm::vec3 value, float s, float t) override;
  generic::Steps MovePointerRoutine(std::function<glm::vec3()> value, float s, float t) override;
  generic::Steps RotatePointerRoutine(glm::vec3 value, float s, float t) override;
  generic::Steps MovePointerRelativeRoutine(glm::vec3 value, float s, float t) override;
  void MovePointerRelative(glm::vec3 value) override;
  void RotatePointer(glm::vec3 value, float s, float t) override;
  void RotatePointer(glm::vec3 value) override;
  void SetPointerZ(float value) override;

  void Initialize();
  void HidePointer();
  void ShowPointer(bool showSpot, bool block);
  generic::Steps ShowPointerRoutine(bool showSpot, bool block, std::function<bool()> exit);
  // Follows a rectangle of the layout from the next placement on.
  void SetPointerPosition(const Rect& t, float offX, float offY);
  // Once a frame: places the pointer over the followed rectangle; `visible` false only hides it.
  void UpdatePosition(bool visible);
  bool PointerShown() const;
  // Shown and not hidden by the last placement: what the player sees of it.
  bool PointerDrawn() const;
  // The rectangle the pointer follows; none while it points into the scene.
  Rect FollowedRect() const { return _following ? _currentPointer : Rect(); }
  float PointerAlpha() const;
  bool Blocking() const;
  bool SpotShown() const;

  // The whole script; it never ends by itself.
  generic::Steps Upd(TinyClickerScenario scenario, ITinyClickerCanvas* canvas, TinyClickerGameData* data,
                     GetObstacleFunc getCurrentObstacle);

  static void Describe(platform::Fields<TinyClickerTutorial>& f);

 private:
  generic::Steps UpdateClickerTutorial();
  generic::Steps UpdateCameraTutorial();
  generic::Steps ShowTapObstacle(std::function<bool()> exit);
  generic::Steps WaitNextObstacle();
  generic::Steps WaitObstacleTap(std::shared_ptr<ITinyClickerObstacle> t, float w, float h);
  generic::Steps WaitAndTapObstacle();
  generic::Steps TapButtonRoutine(std::function<bool()> show, std::function<Rect()> pos);
  generic::Steps TapHideLeftPanel();
  generic::Steps TapHideHeroPanel();
  generic::Steps TapShowHeroes();
  generic::Steps TapGetHero(int configId);
  generic::Steps TapUpgradeHero(int configId, int level);
  generic::Steps HeroTutorial(bool upg);
  generic::Steps BuyHeroTutorial(int configId);
  generic::Steps UpgradeHeroTutorial(int configId, int level);
  generic::Steps ScrollObj(platform::Node* root, glm::vec3 tar, float spd);
  std::shared_ptr<ITinyClickerObstacle> Current() const {
    return _getCurrentObstacle ? _getCurrentObstacle() : nullptr;
  }

  bool _paused = false;
  ITinyClickerCanvas* _canvas = nullptr;
  TinyClickerGameData* _data = nullptr;
  GetObstacleFunc _getCurrentObstacle;
  generic::Ref<platform::RectTransform> _root;
  Rect _currentPointer;
  bool _following = false;
  bool _drawn = true;
  float _offX = 0;
  float _offY = 0;
  generic::Ref<platform::Canvas> _pointerCanvas;
};

}  // namespace orvik::onboarding
