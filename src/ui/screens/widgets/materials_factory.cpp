/*
 * Builds the desaturating material on the first call and lends that one instance to every caller,
 * so a change made through the reference is shared.
 */
#include "ui/screens/widgets/materials_factory.h"

#include "platform/render/material.h"

namespace orvik::ui {

platform::Material& MaterialsFactory::DesaturateMaterial() {
  static platform::Material material = [] {
    platform::Material made("UI/Desaturate");
    made.Set("_Intensity", 1.0F);
    return made;
  }();
  return material;
}

}  // namespace orvik::ui
