/*
 * Indexes placeholders by popup class on injection and leaves instantiation to the first lookup.
 */
#include "ui/popups/popup_storage.h"

#include <stdexcept>

#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "ui/popups/popup_ref.h"

namespace orvik::ui {

void PopupStorage::OnInjected() {
  if (!World) return;
  for (PopupRef* reference : World->FindObjectsOfType<PopupRef>()) {
    std::optional<std::type_index> type = reference->GetPopupType();
    // An unresolved placeholder is skipped, so it cannot be reached by class.
    if (!type) continue;
    if (_popups.contains(*type))
      throw std::logic_error("[PopupStorage] two placeholders of one popup class: " +
                             reference->OwnerNode().Path());
    _popups.emplace(*type, generic::Ref<PopupRef>(reference));
  }
}

Popup* PopupStorage::GetPopup(std::type_index type) {
  auto found = _popups.find(type);
  if (found == _popups.end()) return nullptr;
  PopupRef* reference = found->second.Get();
  // The map holds references, not ownership; a placeholder that is gone yields null, as an
  // unregistered class does.
  if (!reference) return nullptr;
  return &reference->GetPopup(type.name());
}

}  // namespace orvik::ui
