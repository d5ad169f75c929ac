// The bank screen each layout opens.
#pragma once

#include "model/ui/view_type.h"

namespace orvik::ui {

// The wide layout carries the portrait bank in its side panel until the bank's own wide grid of tabs
// is in the game, so both layouts open the same screen.
inline model::ViewType BankViewOfLayout() { return model::ViewType::BankView; }

}  // namespace orvik::ui
