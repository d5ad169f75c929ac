#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/render/material.h"

namespace orvik::gui {

// Reads and writes a material's properties by their index in its shader's property table (the shader
// properties that the content lists), for development tools. Types are numbered as tools expect them:
// 0 colour, 1 vector, 2 float, 3 range, 4 texture; any other property is -1 and is neither read nor
// written.
class ShaderUtils {
 public:
  static int GetPropertyCount(const platform::Material& material);
  // -1 outside the table.
  static int GetPropertyType(const platform::Material& material, int index);
  // Empty outside the table.
  static std::string GetPropertyName(const platform::Material& material, int index);
  // The material's value under the property's name, or the type's zero when it holds none; none for
  // an index outside the table or a type that is not read.
  static std::optional<platform::Material::Value> GetProperty(const platform::Material& material, int index);
  // Writes a value of the property's type; any other value is ignored.
  static void SetProperty(platform::Material& material, int index, const platform::Material::Value& value);
  // The textures of every texture property, in index order (none where the material holds none).
  static std::vector<platform::Texture*> GetTextures(const platform::Material& material);
};

}  // namespace orvik::gui
