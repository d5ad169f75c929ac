#pragma once

#include <optional>
#include <string>
#include <typeindex>

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::ui {

class Popup;

// The placeholder of a popup in the UI scene: the popup's template, given or named by path, is
// instantiated under it on first use and kept.
class PopupRef final : public platform::Component {
 public:
  // The popup's class: the template's when one is given, else the registered component named by
  // `popupType`; none when neither resolves.
  std::optional<std::type_index> GetPopupType() const;
  // The live popup, made on first use. Throws std::logic_error naming the class and the path when
  // no template can be found.
  Popup& GetPopup(const char* className);
  Popup* Loaded() const { return _obj.Get(); }
  int Order() const { return _order; }

  void Start() override;
  static void Describe(platform::Fields<PopupRef>& f);

 private:
  platform::TemplateRef _popup;
  std::string _popupPath;
  std::string _popupType;
  int _order = 0;
  generic::Ref<Popup> _obj;
};

}  // namespace orvik::ui
