// A message with a title, its text, one button and, when the message names any, rows of values: the
// lost connection and a failed account link tell the player with it.
#pragma once

#include <memory>
#include <vector>

#include "generic/lifetime/ref.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup.h"

namespace orvik::platform {
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

class ClanMessagePopup final : public PopupOf<MessagePopupArgs> {
 public:
  void Show(std::shared_ptr<PopupArgs> args) override;
  void OnButtonClick();
  // The rows of values made so far, the template's own first.
  const std::vector<generic::Ref<platform::Node>>& Elements() const { return _elements; }

  static void Describe(platform::Fields<ClanMessagePopup>& f);

 protected:
  void OnShow(std::shared_ptr<MessagePopupArgs> args) override;

 private:
  generic::Ref<platform::Label> _messageText;
  generic::Ref<platform::Label> _titleText;
  generic::Ref<platform::Button> _button;
  std::vector<generic::Ref<platform::Node>> _paramSeparators;
  generic::Ref<platform::Node> _paramElement;
  std::vector<generic::Ref<platform::Node>> _elements;
};

}  // namespace orvik::ui
