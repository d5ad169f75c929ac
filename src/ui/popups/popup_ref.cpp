/*
 * Resolves a placeholder to its popup in two separate steps. GetPopupType finds the class without
 * instantiating anything, which lets PopupStorage index placeholders cheaply; GetPopup builds the
 * instance under the placeholder's node on first use and returns the kept one afterwards.
 */
#include "ui/popups/popup_ref.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/prefabs/prefab_ref.h"
#include "platform/canvas/rect_transform.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/fields.h"
#include "platform/templates/instantiate.h"
#include "ui/popups/popup.h"
#include "ui/screens/screen_manager.h"
#include "ui/screens/view_ref.h"

namespace orvik::ui {

std::optional<std::type_index> PopupRef::GetPopupType() const {
  if (_popup) {
    try {
      // typeid on the object gives its concrete class, not Popup, and that is the key lookups use.
      if (const Popup* popup = _popup.Prototype().GetComponent<Popup>())
        return std::type_index(typeid(*popup));
    } catch (const std::exception&) {
      // A template that fails to load counts as having no class, so indexing goes on to the next
      // placeholder.
      return std::nullopt;
    }
    return std::nullopt;
  }
  if (_popupType.empty()) return std::nullopt;
  const platform::ComponentType* type = platform::ComponentRegistry::Global().Find(_popupType);
  if (!type) return std::nullopt;
  return type->type;
}

Popup& PopupRef::GetPopup(const char* className) {
  if (Popup* live = _obj.Get()) return *live;
  const platform::Node* prototype = nullptr;
  if (_popup) prototype = &_popup.Prototype();
  if (!prototype && !_popupPath.empty()) {
    // The path "UI/Shop" becomes "ui/shop": the prefab lookup gets "ui/shop.xml", the fallback
    // "ui/shop".
    std::string path = _popupPath;
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
    prototype = engine::PrefabRef::GetPrefab(path.ends_with(".xml") ? path : path + ".xml");
    if (!prototype) prototype = ViewRef::LoadTemplate(path);
  }
  // Checked before instantiating, so a failure leaves no stray node behind.
  if (!prototype || !prototype->GetComponent<Popup>())
    throw std::logic_error(std::string(className) + " " + _popupPath);
  platform::Node& instance = platform::Instantiate(*prototype, &OwnerNode());
  ViewRef::FillPlaceholder(instance);
  _obj = generic::Ref<Popup>(instance.GetComponent<Popup>());
  ScreenManager::RegisterCanvas(OwnerNode(), _order);
  return *_obj.Get();
}

void PopupRef::Start() { ScreenManager::RegisterCanvas(OwnerNode(), _order); }

void PopupRef::Describe(platform::Fields<PopupRef>& f) {
  f.Optional("popup", &PopupRef::_popup)
      .Optional("popupPath", &PopupRef::_popupPath)
      .Optional("popupType", &PopupRef::_popupType)
      .Optional("order", &PopupRef::_order);
}

}  // namespace orvik::ui
