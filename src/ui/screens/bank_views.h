// The bank screen each layout opens.
#pragma once

#include "engine/orientation/orientation.h"
#include "model/ui/view_type.h"

namespace orvik::ui {

// The tall layout's bank is a list with its own side panel; the wide layout's is the full screen of
// tabs over a grid of lots.
inline model::ViewType BankViewOfLayout() {
  return engine::OR::Landscape() ? model::ViewType::LandscapeBankView : model::ViewType::BankView;
}

}  // namespace orvik::ui
