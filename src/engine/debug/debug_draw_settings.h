// Where developer drawing takes its material from: a material set in code, or one made of a shader.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/component.h"

namespace orvik::platform {
class Material;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::engine {

class DebugDrawSettings final : public platform::Component {
 public:
  std::string shader;
  std::shared_ptr<const platform::Material> material;

  static void Describe(platform::Fields<DebugDrawSettings>& f);
};

}  // namespace orvik::engine
