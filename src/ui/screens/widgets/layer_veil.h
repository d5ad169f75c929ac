#pragma once

#include "platform/scene/component.h"

namespace orvik::platform {
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// Marks a graphic as a layer's veil outright, which the screens' `VeilStack` lays or clears with the
// others: one that lets taps through, as the screens' own dimming layer does, is not taken for a veil
// by itself.
class LayerVeil final : public platform::Component {
 public:
  static void Describe(platform::Fields<LayerVeil>& f);
};

}  // namespace orvik::ui
