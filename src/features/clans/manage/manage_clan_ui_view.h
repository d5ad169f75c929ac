// The clan management screen: one button that opens the leadership request, which either offers the
// request or tells why it cannot be made yet and how many days the lead stays where it is.
#pragma once

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/time/time_span.h"
#include "platform/scene/component.h"
#include "ui/screens/base_view.h"

namespace orvik::gui {
class ActionButton;
}  // namespace orvik::gui
namespace orvik::platform {
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class PictureUnderList;
}  // namespace orvik::ui

namespace orvik::features::clans {

class ClanRequestLeadershipPopup final : public platform::Component {
 public:
  static constexpr const char* CanSendTitle = "CLAN_MANAGE_REQ_LEADERSHIP_POPUP_TITLE";
  static constexpr const char* CanSendInfo = "CLAN_MANAGE_REQ_LEADERSHIP_POPUP_TEXT";
  static constexpr const char* CannotSendTitle = "CLAN_MANAGE_REQ_LEADERSHIP_RESTRICTIONS_POPUP_TITLE";
  static constexpr const char* CannotSendInfo = "CLAN_MANAGE_REQ_LEADERSHIP_RESTRICTIONS_POPUP_TEXT";
  static constexpr const char* BlockTillInfo = "CLAN_MANAGE_REQ_LEADERSHIP_BLOCK_POPUP_TEXT";

  generic::Enevt<> RequestLeadership;

  void Show();
  void Hide();
  bool IsShown() const;
  // The wording: the offer when the player may ask and the lead is free to pass on, else the
  // restrictions; and the days left while the lead stays, at most 30.
  void SetData(bool canRequestLeadership, generic::TimeSpan blockTill);

  platform::Label* Title() const { return _title.Get(); }
  platform::Label* Info() const { return _info.Get(); }
  platform::Label* AddInfo() const { return _addInfo.Get(); }
  gui::ActionButton* YesButton() const { return _yesBtn.Get(); }
  gui::ActionButton* OkButton() const { return _okBtn.Get(); }
  gui::ActionButton* NoButton() const { return _noBtn.Get(); }

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ClanRequestLeadershipPopup>& f);

 private:
  void OnYes() { RequestLeadership.Dispatch(); }

  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Label> _info;
  generic::Ref<platform::Label> _addInfo;
  generic::Ref<gui::ActionButton> _yesBtn;
  generic::Ref<gui::ActionButton> _okBtn;
  generic::Ref<gui::ActionButton> _noBtn;
};

class ManageClanUIView final : public ui::InteractableView {
 public:
  ClanRequestLeadershipPopup* ReqPopup() const { return _reqPopup.Get(); }
  void SetData(bool canRequestLeadership, generic::TimeSpan blockTill);
  gui::ActionButton* RequestButton() const { return _reqBtn.Get(); }

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ManageClanUIView>& f);

 protected:
  void OnInitialize() override;
  void OnToggle(bool isActive) override;

 private:
  void OnRequestClick();

  generic::Ref<gui::ActionButton> _reqBtn;
  generic::Ref<ClanRequestLeadershipPopup> _reqPopup;
  // The leader's crown drawn large in the height the claim leaves under it.
  generic::Ref<ui::PictureUnderList> _underClaim;
};

}  // namespace orvik::features::clans
