/*
 * Words the request popup and turns slider steps into counts. The popup's button passes each tap
 * on through BtnClick without saying which wording stood on it, so the listener has to know that
 * itself. For the slider, Init works out how many steps the limit allows, OnSliderChanged maps the
 * step to a count, and the arrows only move the slider, whose own event brings the new step back.
 */
#include "features/clans/manage/manage_clan_widgets.h"

#include <algorithm>

#include "generic/handlers/handler.h"
#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/slider.h"

namespace orvik::features::clans {

void ManageClanExplainPopup::Awake() {
  if (platform::Button* button = _btn.Get())
    button->onClick.Listeners.Please(true, this, &ManageClanExplainPopup::OnClick);
}

// Takes back the listener Awake added, so it must name the same object and method.
void ManageClanExplainPopup::OnDestroy() {
  if (platform::Button* button = _btn.Get())
    button->onClick.Listeners.Please(false, this, &ManageClanExplainPopup::OnClick);
}

void ManageClanExplainPopup::Show() { OwnerNode().SetActive(true); }

void ManageClanExplainPopup::Hide() { OwnerNode().SetActive(false); }

void ManageClanExplainPopup::SetData(bool canSend) {
  const auto& texts = localization::Localization::Shared();
  if (platform::Label* title = _title.Get())
    title->SetText(texts.Get(canSend ? CanSendTitle : CannotSendTitle));
  if (platform::Label* info = _info.Get()) info->SetText(texts.Get(canSend ? CanSendInfo : CannotSendInfo));
  if (platform::Label* text = _btnText.Get()) text->SetText(texts.Get(canSend ? CanSendBtn : CannotSendBtn));
}

void ManageClanExplainPopup::Describe(platform::Fields<ManageClanExplainPopup>& f) {
  f.Required("_title", &ManageClanExplainPopup::_title)
      .Required("_info", &ManageClanExplainPopup::_info)
      .Required("_btnText", &ManageClanExplainPopup::_btnText)
      .Required("_btn", &ManageClanExplainPopup::_btn);
}

// Whole numbers come first, as the slider's value serves as an index. The start limit is the
// ladder's last entry, 100 with the default ladder, or 0 when the ladder is empty. This resets the
// limit and the step, so an Init made before Awake is lost.
void SliderWithSteps::Awake() {
  if (platform::Slider* slider = _slider.Get()) slider->SetWholeNumbers(true);
  Init(_counterValues.empty() ? 0 : _counterValues.back(), 0);
}

// The value is a step, not a count, and is clamped to the steps the limit allows. Without a slider
// only the limit is kept: the count stays as it was and no event goes out.
void SliderWithSteps::Init(std::int32_t limit, std::int32_t value) {
  _limit = limit;
  int last = -1;
  // Finds the last entry below the limit, which needs an ascending ladder. With the default one, a
  // limit of 12 stops at index 10 (count 10), so the slider runs from 0 to 11 and step 11 gives
  // min(15, 12) = 12. A limit of 0 finds no entry and leaves the single step 0.
  for (int i = 0; i < static_cast<int>(_counterValues.size()); ++i)
    if (_counterValues[static_cast<std::size_t>(i)] < limit) last = i;
  const int maximum = last + 1;
  platform::Slider* slider = _slider.Get();
  if (slider == nullptr) return;
  slider->SetRange(0, static_cast<float>(maximum));
  slider->SetValue(static_cast<float>(std::clamp(value, 0, maximum)), false);
  // The count follows the new limit even where the step stays where it was.
  OnSliderChanged(slider->Value());
}

void SliderWithSteps::OnSliderChanged(float value) {
  // A negative value counts as step 0, since the cast to an unsigned index would make it huge. A
  // step past the ladder gives the limit: with a limit of 250, step 24 lies behind the 24 default
  // entries and gives 250.
  const auto step = static_cast<std::size_t>(std::max(0, static_cast<int>(value)));
  _count = step < _counterValues.size() ? std::min(_counterValues[step], _limit) : _limit;
  ValueChanged.Dispatch(_count);
}

void SliderWithSteps::Step(int by) {
  // The slider keeps the value within its range and tells of a change through its own event.
  if (platform::Slider* slider = _slider.Get()) slider->SetValue(slider->Value() + static_cast<float>(by));
}

void SliderWithSteps::OnLeftButtonClick() { Step(-1); }

void SliderWithSteps::OnRightButtonClick() { Step(1); }

// Templates reach the handlers by these strings, so a renamed string must be changed in the
// templates too.
void SliderWithSteps::Describe(platform::Fields<SliderWithSteps>& f) {
  f.Required("_slider", &SliderWithSteps::_slider)
      .Optional("counterValues", &SliderWithSteps::_counterValues)
      .Method("OnSliderChanged", &SliderWithSteps::OnSliderChanged)
      .Method("OnLeftButtonClick", &SliderWithSteps::OnLeftButtonClick)
      .Method("OnRightButtonClick", &SliderWithSteps::OnRightButtonClick);
}

}  // namespace orvik::features::clans
