// Two parts of the clan screens that their templates place and wire: the explanation of a leadership
// request, worded for a player who may send it or one who may not, and a slider that steps through a
// ladder of counts up to a limit.
#pragma once

#include <cstdint>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Button;
class Label;
class Slider;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::clans {

class ManageClanExplainPopup final : public platform::Component {
 public:
  static constexpr const char* CanSendTitle = "CLAN_MANAGE_LEADER_REQ_POPUP_TITLE_SEND";
  static constexpr const char* CanSendInfo = "CLAN_MANAGE_LEADER_REQ_POPUP_INFO_SEND";
  static constexpr const char* CanSendBtn = "CLAN_MANAGE_LEADER_REQ_POPUP_SEND_BTN";
  static constexpr const char* CannotSendTitle = "CLAN_MANAGE_LEADER_REQ_POPUP_TITLE_RESTRICTED";
  static constexpr const char* CannotSendInfo = "CLAN_MANAGE_LEADER_REQ_POPUP_INFO_RESTRICTED";
  static constexpr const char* CannotSendBtn = "CLAN_MANAGE_LEADER_REQ_POPUP_RESTRICTED_BTN";

  // A tap on the button.
  generic::Enevt<> BtnClick;

  void Show();
  void Hide();
  void SetData(bool canSend);

  platform::Label* Title() const { return _title.Get(); }
  platform::Label* Info() const { return _info.Get(); }
  platform::Label* ButtonText() const { return _btnText.Get(); }

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ManageClanExplainPopup>& f);

 private:
  void OnClick() { BtnClick.Dispatch(); }

  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Label> _info;
  generic::Ref<platform::Label> _btnText;
  generic::Ref<platform::Button> _btn;
};

// The slider's value is an index into the ladder; the count it gives is the ladder's entry there,
// never above the limit, and the step past the last entry below the limit gives the limit itself.
class SliderWithSteps final : public platform::Component {
 public:
  // The count chosen.
  generic::Enevt<std::int32_t> ValueChanged;

  // The largest count allowed and the step to stand at.
  void Init(std::int32_t limit, std::int32_t value);
  void OnSliderChanged(float value);
  void OnLeftButtonClick();
  void OnRightButtonClick();

  std::int32_t Count() const { return _count; }
  std::int32_t Limit() const { return _limit; }
  platform::Slider* Slider() const { return _slider.Get(); }

  void Awake() override;
  static void Describe(platform::Fields<SliderWithSteps>& f);

 private:
  void Step(int by);

  generic::Ref<platform::Slider> _slider;
  std::vector<std::int32_t> _counterValues{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 15,
                                           20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100};
  std::int32_t _count = 0;
  std::int32_t _limit = 0;
};

}  // namespace orvik::features::clans
