// The text entry overlay of the clan screens: a framed field of a given height, character and line
// limit under the caption of what is typed, whose OK hands the text to the caller and whose back button
// closes it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/scene/component.h"

namespace orvik::engine {
class InputFieldExtension;
}  // namespace orvik::engine
namespace orvik::gui {
class ActionButton;
class RichInputFieldFilter;
}  // namespace orvik::gui
namespace orvik::platform {
class InputField;
class Label;
class RectTransform;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

class ClansTextInput final : public platform::Component {
 public:
  // Gives the character to insert at `index` of `text`, or 0 to refuse it.
  using Validator = std::function<char32_t(std::string_view text, std::size_t index, char32_t character)>;

  // `caption` names what is typed over the field ("Name", "Tag"); an empty one hides the caption.
  void Show(std::string text, int characterLimit, float height, int lineLimit,
            std::function<void(const std::string&)> onClose, Validator onValidateInput,
            const std::string& caption = {});
  void Hide();
  // The overlay's own check, first in the filter's chain: no line break past the line limit, then the
  // caller's validator.
  char32_t ValidateInput(std::string_view text, std::size_t index, char32_t ch) const;

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ClansTextInput>& f);

 private:
  void OnOk();
  generic::Steps Keyboard();

  generic::Ref<platform::InputField> _inputField;
  generic::Ref<engine::InputFieldExtension> _inputExtension;
  generic::Ref<gui::RichInputFieldFilter> _inputFilter;
  generic::Ref<platform::RectTransform> _frame;
  generic::Ref<platform::Label> _caption;
  generic::Ref<gui::ActionButton> _okButton;
  generic::Ref<gui::ActionButton> _backButton;
  std::function<void(const std::string&)> _onClose;
  Validator _validator;
};

}  // namespace orvik::ui
