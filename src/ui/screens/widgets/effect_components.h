#pragma once

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/animation/curve.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class CanvasGroup;
class RectTransform;
class WorldRenderable;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// Forces the render queue of the material on its node, so that an effect draws before or after the
// interface around it.
class RenderOrder final : public platform::Component {
 public:
  int RenderQueue = 2000;
  int IndexShift = 0;

  void UpdateRenderQueue();
  void Start() override;
  static void Describe(platform::Fields<RenderOrder>& f);

 private:
  generic::Ref<platform::WorldRenderable> _renderer;
};

// Puts the drawings of an effect at a sorting order of their own while enabled; the layer's name is
// kept for the effects that name one.
class FXSorting final : public platform::Component {
 public:
  bool _available = false;
  std::string _sortingName;
  int _sortingIndex = 0;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(platform::Fields<FXSorting>& f);

 private:
  void Apply(bool on);
  std::vector<std::pair<generic::Ref<platform::WorldRenderable>, int>> _before;
};

// Shows or hides an interface object with up to three curves, position, uniform scale and alpha, after
// a delay, forward or backward. A newer play ends the one before it with its end values.
class CurveAnimation final : public platform::Component {
 public:
  float _delay = 0;
  platform::Curve _positionCurve;
  glm::vec3 _positionScale{1, 1, 1};
  platform::Curve _scaleCurve;
  platform::Curve _alphaCurve;
  generic::Ref<platform::CanvasGroup> _alphaTarget;

  float Delay() const { return _delay; }
  void SetDelay(float delay) { _delay = delay; }
  void Play(std::function<void()> onComplete);
  // Stops what plays, without its completion, and plays backward.
  void PlayBack(std::function<void()> onComplete);
  generic::Steps PlayRoutine(std::function<void()> onComplete, bool back, std::function<bool()> shouldBreak);
  // Whether a play is on its way while the node is shown: what it moves has yet to come to rest.
  bool Playing() const { return _playing > 0 && IsActiveAndEnabled(); }

  static void Describe(platform::Fields<CurveAnimation>& f);

 private:
  void ApplyAt(float time, bool position, bool scale, bool alpha);
  int _current = 0;
  // The plays whose routines run, each counted until its routine ends or is dropped.
  int _playing = 0;
};

// Keeps its rectangle no wider than `_ratio` times its parent's height, inset equally on both sides.
class RectRatio final : public platform::Component {
 public:
  float _ratio = 2;
  bool _updateOnStart = false;
  bool _updateOnUpdate = false;

  void SetRatio(float ratio);
  void Upd();
  void Start() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<RectRatio>& f);

 private:
  void Apply(float parentWidth, float parentHeight);
  float _w = 0, _h = 0;
};

}  // namespace orvik::ui
