#pragma once

// Holds that a button shows whether it can be pressed: every button, tab or choice drawn on one of the
// theme's plates that cannot be pressed draws the theme's disabled look, grey and dark, every one that can
// would draw it once it could not, and none that can is drawn grey;
// and that a gauge, a bar nobody drags, is drawn in its own colours, not as a control out of action.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/widgets/button.h"
#include "platform/widgets/selectable.h"
#include "platform/widgets/slider.h"

namespace orvik::app::testing {

// Whether a sprite is one of the theme's button plates, the faces a player reads as pressable.
inline bool ButtonPlate(std::string_view sprite) {
  return sprite == "button" || sprite.starts_with("button-") || sprite == "Bank_Buy" ||
         sprite == "clan_arena_attack_button";
}

// How much of its light a node is drawn with, by the groups over it: none for a button faded out.
inline float GroupAlpha(const platform::Node& node) {
  float alpha = 1;
  for (const platform::Node* at = &node; at != nullptr; at = at->Parent()) {
    const auto* group = at->GetComponent<platform::CanvasGroup>();
    if (group == nullptr || !group->IsActiveAndEnabled()) continue;
    alpha *= group->Alpha();
    if (group->IgnoreParentGroups()) break;
  }
  return alpha;
}

// The least light of its brightest channel that a plate under the disabled look keeps of its own: one
// its screen darkens below it for a button that cannot be pressed is darkened twice, near black.
inline constexpr float DarkestPlateUnderTheLook = 0.25F;

// The fault of a button's look, if any: a plate that cannot be pressed drawn as one that can, or darkened
// by its own colour as well as by the look, or one that can be pressed drawn grey, or one that can that
// would not take the look once it could not, whatever its template says: a tab, a choice of a group or
// a plate whose sprite its screen sets. A plate faded out of sight, as the HUD's buttons under a screen,
// is not read.
inline std::string DisabledLookFault(const platform::Selectable& button) {
  if (button.IsGauge()) return {};
  const auto* plate = dynamic_cast<const platform::CanvasImage*>(button.TargetGraphic());
  if (plate == nullptr || !plate->IsActiveAndEnabled() || !ButtonPlate(plate->SpriteName())) return {};
  if (GroupAlpha(plate->OwnerNode()) < 0.5F) return {};
  const std::string name = button.OwnerNode().Path();
  if (!button.IsInteractable() && !button.DrawsDisabledLook())
    return name + " cannot be pressed but is drawn as a button that can";
  if (!button.IsInteractable()) {
    const platform::Color own = plate->GetColor();
    if (std::max({own.r, own.g, own.b}) < DarkestPlateUnderTheLook)
      return name + " cannot be pressed and is darkened twice, by its own colour and by the disabled look";
  }
  if (button.IsInteractable() && plate->Desaturate() > 0) return name + " can be pressed but is drawn grey";
  if (button.IsInteractable() && !button.GreysWhenDisabled())
    return name + " can be pressed but would be drawn as a button that can once it cannot";
  return {};
}

// The fault of a gauge's look, if any: a slider that cannot be pressed and has no handle to drag shows a
// progress, and the look of a control out of action laid on it or its fill draws it as a grey bar. A
// gauge on a plate that cannot be pressed is greyed with it, by the plate's look over both.
inline std::string GaugeLookFault(const platform::Slider& slider) {
  if (slider.Interactable() || slider.Handle() != nullptr) return {};
  const platform::Node& gauge = slider.OwnerNode();
  auto grey = [](const platform::Node& node) {
    const platform::RectTransform* rect = platform::RectTransform::Find(node);
    return rect != nullptr && !rect->Look().Plain();
  };
  bool drawnGrey = grey(gauge);
  if (const platform::Node* fill = slider.Fill()) {
    // The fill, and the nodes between it and the gauge where it stands under it.
    bool under = false;
    for (const platform::Node* at = fill->Parent(); at != nullptr && !under; at = at->Parent())
      under = at == &gauge;
    for (const platform::Node* at = fill; at != nullptr && at != &gauge; at = under ? at->Parent() : nullptr)
      drawnGrey = drawnGrey || grey(*at);
  }
  if (!drawnGrey) return {};
  return gauge.Path() + " is a gauge nobody drags but is drawn grey, as a control that cannot be used";
}

// Every play test holds it of each screen it saves: of every control drawn on a plate, buttons, tabs
// and choices alike, as the screen has set it up.
inline void ExpectButtonsShowWhetherTheyPress(const platform::World& world, const std::string& where) {
  for (auto* button : world.FindObjectsOfType<platform::Selectable>()) {
    if (!button->OwnerNode().ActiveInHierarchy()) continue;
    if (std::string fault = DisabledLookFault(*button); !fault.empty())
      ADD_FAILURE() << where << ": " << fault;
  }
  for (auto* slider : world.FindObjectsOfType<platform::Slider>()) {
    if (!slider->OwnerNode().ActiveInHierarchy()) continue;
    if (std::string fault = GaugeLookFault(*slider); !fault.empty()) ADD_FAILURE() << where << ": " << fault;
  }
}

}  // namespace orvik::app::testing
