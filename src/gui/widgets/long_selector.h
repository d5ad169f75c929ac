#pragma once

#include <cstdint>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "gui/widgets/press_repeat.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::platform {
class Button;
class Label;
}  // namespace orvik::platform

namespace orvik::gui {

class EventTrigger;

// A 64-bit number between two buttons that step it once when pressed and faster and faster while
// held: free steps, steps that depend on the value, or a fixed list of values.
class LongSelector final : public platform::Component {
 public:
  struct StepConfig {
    std::int64_t From = 0;
    std::int64_t Step = 0;
  };

  std::int64_t MinValue = 0;
  std::int64_t MaxValue = 100;
  generic::Ref<platform::Button> _increaseButton;
  generic::Ref<platform::Button> _decreaseButton;
  generic::Ref<platform::Label> _label;
  std::int64_t _step = 1;
  std::vector<StepConfig> _steps;
  std::vector<std::int64_t> _values;
  bool _disableButtonsOnClamp = true;
  float _holdThreshold = 0.35F;
  float _scrollFactor = 1.0F;

  generic::Enevt<std::int64_t> ValueChanged;

  std::int64_t Value() const { return _value; }
  void SetValue(std::int64_t value);
  void StartPress(bool increasing);
  void EndPress() { _repeat.Stop(); }
  std::int64_t GetStep() const;

  void Awake() override;
  void Update(const platform::FrameTime& time) override;
  void OnDestroy() override;

  static void Describe(platform::Fields<LongSelector>& f);

 private:
  void Setup();
  void Move(int steps);
  void SetNewValue(std::int64_t value);
  void UpdateButtons();

  generic::Ref<EventTrigger> _increaseTrigger;
  generic::Ref<EventTrigger> _decreaseTrigger;
  PressRepeat _repeat;
  std::int64_t _value = 0;
  bool _awaked = false;
};

}  // namespace orvik::gui
