/*
 * Looks the key up in the shared localization on every call.
 */
#include "ui/popups/popup_texts.h"

#include "localization/localization.h"

namespace orvik::ui::popup_texts {

std::string Localized(std::string_view key) { return localization::Localization::Shared().Get(key); }

}  // namespace orvik::ui::popup_texts
