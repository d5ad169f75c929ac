#pragma once

namespace orvik::platform {
class Material;
}  // namespace orvik::platform

namespace orvik::ui {

// The shared materials of the screens: greyed-out items draw with the one desaturating material.
class MaterialsFactory {
 public:
  static platform::Material& DesaturateMaterial();
};

}  // namespace orvik::ui
