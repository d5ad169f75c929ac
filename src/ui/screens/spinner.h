#pragma once

#include <cstdint>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/collections/multi_lock.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/events/event_groups.h"
#include "platform/scene/component.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::platform {
class Canvas;
class CanvasGroup;
class CanvasImage;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// The busy overlay of the UI root: a backdrop that blocks all input at once, and a turning mark that
// shows only after a second and then fades in, so that quick requests do not flash it.
class Spinner final : public platform::Component, public ISpinner, public framework::IDependent {
 public:
  static constexpr float SpinnerDelay = 1.0F;
  static constexpr float FadeDelay = 0.5F;

  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  using ISpinner::Toggle;
  bool IsActive() const override;
  void AddOnClose(generic::Handler<> handler) override { _onClose.Subscribe(std::move(handler)); }
  void RemoveOnClose(generic::Handler<> handler) override { _onClose.Unsubscribe(std::move(handler)); }
  void Toggle(bool enable, const generic::Tracked* owner, float initialAlpha, bool fullMode,
              float customAlpha, bool fadeOnly, bool highOrder) override;
  void Reset() override;
  void ShowText(const std::string& text) override;
  void ToggleTest(bool) override {}
  bool TestVisible() const override;

  bool IsHeld() const { return _lock.IsLocked(); }
  float Alpha() const;

  void Awake() override;
  void Update(const platform::FrameTime& time) override;
  void OnInjected() override;
  void OnDispose() override;
  static void Describe(platform::Fields<Spinner>& f);

 private:
  template <class T>
  void ToggleFor(bool enable, const T* owner, float initialAlpha, bool fullMode, float customAlpha,
                 bool fadeOnly, bool highOrder);
  void Apply(bool held, bool fadeOnly);
  void OnSpinnerToggled(bool enable, const void* owner);
  void OnSpinnerToggledFast(bool enable, const void* owner);

  generic::Ref<platform::CanvasImage> _fade;
  int _fadeDefault = 120;
  int _orderDefault = 800;
  int _orderHigh = 825;
  generic::Ref<platform::Node> _spinner;
  generic::Ref<platform::CanvasGroup> _canvasGroup;
  generic::Ref<platform::Node> _textRoot;
  generic::Ref<platform::Label> _text;
  generic::Ref<platform::Node> _testOverlay;
  generic::MultiLock _lock{"SPINNER"};
  generic::Enevt<> _onClose;

  // The delayed show: running, its delay and the unscaled time since it started.
  bool _showing = false;
  float _delay = SpinnerDelay;
  float _elapsed = 0;
};

}  // namespace orvik::ui
