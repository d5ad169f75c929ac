#pragma once

#include <string>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/players/link_account_panel.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Button;
class InputField;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::accounts {

// The link panel's popup that connects a second device by code: the old device shows a code with its
// countdown, the new one types it in. It shows and raises events only.
class ConnectDevicePopup final : public platform::Component {
 public:
  static constexpr const char* NewBtnTxt = "POPUP_CONNECT_DEVICE_NEW_BTN";
  static constexpr const char* ErrEmptyCode = "POPUP_CONNECT_DEVICE_ERR_EMPTY_CODE";
  static constexpr const char* ErrInvalidCode = "POPUP_CONNECT_DEVICE_ERR_INVALID_CODE";
  static constexpr const char* ErrExpiredCode = "POPUP_CONNECT_DEVICE_ERR_EXPIRED_CODE";
  static constexpr const char* ErrLinkToSelf = "POPUP_CONNECT_DEVICE_ERR_LINK_TO_SELF";

  generic::Enevt<> RequestLinkCode;
  generic::Enevt<std::string> SendCode;
  generic::Enevt<> EnterCodeOpened;

  void Show();
  void Close();
  bool Shown() const;
  // The dialog this popup opens from: hidden while the popup shows, so that the one dimmed ground
  // behind both stays as it was rather than darkening twice.
  void Covers(platform::Node* dialog);
  // A code from the backend, valid for `remainingSeconds` (0: no countdown).
  void OnGotCode(const std::string& code, double remainingSeconds);
  void OnLinkResult(model::LinkTaskError error);
  // Minutes and seconds, two digits each; hours are not shown.
  static std::string CountdownText(double seconds);
  double ValidTime() const { return _validTime; }

  void OnOldDeviceClick();
  void OnNewDeviceClick();
  void OnCloseClick() { Close(); }
  void OnCodeClick();
  void OnSendClick();

  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<ConnectDevicePopup>& f);

 private:
  void SetUp();
  void Reset();
  void SetError(const char* key);

  generic::Ref<platform::Node> _covered;
  generic::Ref<platform::Node> _selectionGroup;
  generic::Ref<platform::Node> _oldGroup;
  generic::Ref<platform::Label> _oldGroupText;
  generic::Ref<platform::Label> _codeText;
  generic::Ref<platform::Node> _oldGroupErrorText;
  generic::Ref<platform::Node> _oldGroupTimerGroup;
  generic::Ref<platform::Label> _oldGroupTimerText;
  generic::Ref<platform::Node> _newGroup;
  generic::Ref<platform::InputField> _codeInput;
  generic::Ref<platform::Label> _newGroupErrorText;
  double _validTime = 0;
  bool _setUp = false;
};

}  // namespace orvik::features::accounts
