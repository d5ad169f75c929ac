#include "ui/popups/popup_texts.h"

#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"

namespace orvik::ui::popup_texts {

std::string Localized(std::string_view key) { return localization::Localization::Shared().Get(key); }

void Set(platform::Label* label, std::string_view text) {
  if (label && label->Text() != text) label->SetText(std::string(text));
}

void SetCaption(platform::Button* button, std::string_view text) {
  if (!button) return;
  Set(button->OwnerNode().GetComponentInChildren<platform::Label>(platform::Search::IncludeInactive), text);
}

void Show(platform::Node* node, bool shown) {
  if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

}  // namespace orvik::ui::popup_texts
