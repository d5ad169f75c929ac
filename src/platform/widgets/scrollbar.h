#pragma once

#include "generic/lifetime/ref.h"
#include "platform/templates/scene_event.h"
#include "platform/widgets/selectable.h"
#include "platform/widgets/slider.h"

namespace orvik::platform {

class RectTransform;

// A bar whose handle shows which part of a longer content is in view: `Size` is the part shown,
// `Value` the position from 0 to 1. Dragging the handle or pressing the track moves it. While the
// whole content is in view (a size of 1: nothing scrolls) the bar draws neither its track nor its
// handle and takes no taps, so that a short list stands without a bar beside it.
class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler, public IKeyHandler {
 public:
  SceneEvent<float> onValueChanged;

  float Value() const { return _value; }
  void SetValue(float value, bool notify = true);
  float Size() const { return _size; }
  void SetSize(float size);
  // The part of the track the handle covers: its size, but never less than the minimum.
  float HandleFraction() const;
  // Whether the content is all in view, so that the bar stands hidden.
  bool ShowsAll() const { return _size >= kShowsAll; }
  // 0 or 1 move freely; from 2 the value snaps to that many steps.
  int NumberOfSteps() const { return _steps; }
  void SetNumberOfSteps(int steps);
  SlideDirection Direction() const { return _direction; }
  void SetDirection(SlideDirection direction);

  void Awake() override;
  void OnRectChanged() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  bool OnKey(const KeyEvent& key) override;

  static void Describe(Fields<Scrollbar>& f);

 private:
  // A size this close to 1 leaves less than a unit of a long list hidden: nothing to scroll to.
  static constexpr float kShowsAll = 0.999F;

  float Snap(float value) const;
  RectTransform* Track() const;
  void Show();
  void ShowTrack(bool shown);

  generic::Ref<Node> _handle;
  SlideDirection _direction = SlideDirection::BottomToTop;
  float _value = 0;
  float _size = 0.2F;
  int _steps = 0;
  float _minHandle = 0.06F;   // the least part of the track the handle covers, so that it stays visible
  float _grab = 0;            // where along the handle it was taken, as a fraction of the track
  bool _trackHidden = false;  // the track's graphic was turned off here, since all is in view
};

}  // namespace orvik::platform
