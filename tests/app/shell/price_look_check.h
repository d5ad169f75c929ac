#pragma once

// Holds that a price looks as its currency does everywhere: every price shown on a button, in a currency
// with a plate of its own, stands on that plate, untinted.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "app/shell/disabled_look_check.h"
#include "config/enumerations/enumerations.h"
#include "generic/enums/enums.h"
#include "gui/widgets/price_plates.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/widgets/button.h"

namespace orvik::app::testing {

// The plate a label stands on: the face of the nearest button over it that is drawn on one of the
// theme's plates, its target or, under a clear target, the plate shown among its children.
inline const platform::CanvasImage* PlateUnder(const platform::Label& label) {
  auto plate = [](const platform::Graphic* graphic) -> const platform::CanvasImage* {
    const auto* image = dynamic_cast<const platform::CanvasImage*>(graphic);
    return image != nullptr && image->IsActiveAndEnabled() && ButtonPlate(image->SpriteName()) ? image
                                                                                               : nullptr;
  };
  for (const platform::Node* at = &label.OwnerNode(); at != nullptr; at = at->Parent()) {
    const auto* button = at->GetComponent<platform::Button>();
    if (button == nullptr) continue;
    if (const auto* face = plate(button->TargetGraphic())) return face;
    for (std::size_t i = 0; i < at->ChildCount(); ++i)
      if (at->Child(i).ActiveInHierarchy())
        if (const auto* face = plate(at->Child(i).GetComponent<platform::CanvasImage>())) return face;
  }
  return nullptr;
}

// The fault of a price's look, if any: a price in a currency with a plate of its own standing on another
// plate, or on its own tinted another colour.
inline std::string PriceLookFault(const platform::Label& label) {
  const std::optional<config::LootType> currency = gui::PriceCurrency(label.Text());
  if (!currency) return {};
  const platform::CanvasImage* face = PlateUnder(label);
  if (face == nullptr || GroupAlpha(face->OwnerNode()) < 0.5F) return {};
  const platform::CanvasImage& plate = *face;
  const std::string_view own = *gui::PricePlate(*currency);
  const std::string price = label.OwnerNode().Path() + " \"" + std::string(label.Text()) + "\"";
  if (plate.SpriteName() != own)
    return price + " is a price in " + std::string(generic::EnumToString(*currency)) + " drawn on " +
           plate.SpriteName() + ", where every such price stands on " + std::string(own);
  const platform::Color tint = plate.GetColor();
  if (std::min({tint.r, tint.g, tint.b}) < 0.95F)
    return price + " stands on its currency's plate tinted another colour";
  return {};
}

// Every play test holds it of each screen it saves.
inline void ExpectPricesLookAsTheirCurrency(const platform::World& world, const std::string& where) {
  for (auto* label : world.FindObjectsOfType<platform::Label>()) {
    if (!label->OwnerNode().ActiveInHierarchy()) continue;
    if (std::string fault = PriceLookFault(*label); !fault.empty()) ADD_FAILURE() << where << ": " << fault;
  }
}

}  // namespace orvik::app::testing
