/*
 * Lets tools walk a material's properties by index. The lookups go through At, which finds the
 * shader's table and checks the index, and ToolType, which turns the engine's type into the tool
 * number. Zero then supplies both the default value and a sample of the variant alternative that
 * the type requires, which reading and writing use to check the kind of a value.
 */
#include "gui/toolkit/shader_utils.h"

#include "engine/materials/material_cache.h"

namespace orvik::gui {
namespace {

using engine::MaterialPropertyType;

// Null covers both a shader without a table entry and an index outside the table, so callers need
// only one test.
const engine::ShaderProperties::Property* At(const platform::Material& material, int index) {
  const engine::ShaderProperties::Entry* entry =
      engine::ShaderProperties::Instance().GetEntry(material.Shader());
  if (entry == nullptr || index < 0 || index >= static_cast<int>(entry->Properties().size())) return nullptr;
  return &entry->Properties()[static_cast<std::size_t>(index)];
}

int ToolType(MaterialPropertyType type) {
  switch (type) {
    case MaterialPropertyType::Color:
      return 0;
    case MaterialPropertyType::Vector:
      return 1;
    case MaterialPropertyType::Float:
      return 2;
    case MaterialPropertyType::Range:
      return 3;
    case MaterialPropertyType::TexEnv:
      return 4;
    default:
      return -1;
  }
}

// The zero of a property of that tool type.
platform::Material::Value Zero(int type) {
  // Types 2 and 3 share the float zero. So would -1, which is why callers turn away negative types
  // before asking.
  switch (type) {
    case 0:
      return platform::Color{0, 0, 0, 0};
    case 1:
      return glm::vec4(0);
    case 4:
      return static_cast<platform::Texture*>(nullptr);
    default:
      return 0.0F;
  }
}

// Compares which alternative the variants hold, not their contents.
bool SameKind(const platform::Material::Value& a, const platform::Material::Value& b) {
  return a.index() == b.index();
}

}  // namespace

int ShaderUtils::GetPropertyCount(const platform::Material& material) {
  const engine::ShaderProperties::Entry* entry =
      engine::ShaderProperties::Instance().GetEntry(material.Shader());
  // A shader without an entry counts as having no properties, so loops over the count do nothing.
  return entry != nullptr ? static_cast<int>(entry->Properties().size()) : 0;
}

int ShaderUtils::GetPropertyType(const platform::Material& material, int index) {
  const auto* property = At(material, index);
  return property != nullptr ? ToolType(property->Type) : -1;
}

std::string ShaderUtils::GetPropertyName(const platform::Material& material, int index) {
  const auto* property = At(material, index);
  return property != nullptr ? property->Name : std::string();
}

std::optional<platform::Material::Value> ShaderUtils::GetProperty(const platform::Material& material,
                                                                  int index) {
  const auto* property = At(material, index);
  if (property == nullptr) return std::nullopt;
  int type = ToolType(property->Type);
  if (type < 0) return std::nullopt;
  platform::Material::Value zero = Zero(type);
  const platform::Material::Value* held = material.Find(platform::Material::PropertyId(property->Name));
  // A held value of another kind is treated like a missing one, so the result always has the
  // alternative that the tool type promises.
  return held != nullptr && SameKind(*held, zero) ? *held : zero;
}

void ShaderUtils::SetProperty(platform::Material& material, int index,
                              const platform::Material::Value& value) {
  const auto* property = At(material, index);
  if (property == nullptr) return;
  int type = ToolType(property->Type);
  // The zero serves only as a sample here: a float offered to a colour property is dropped without
  // a word.
  if (type < 0 || !SameKind(value, Zero(type))) return;
  material.Set(property->Name, value);
}

std::vector<platform::Texture*> ShaderUtils::GetTextures(const platform::Material& material) {
  std::vector<platform::Texture*> textures;
  for (int i = 0, count = GetPropertyCount(material); i < count; ++i) {
    // Other properties leave no gap, so positions in the result are not property indices: for
    // colour, texture, float, texture the result has two entries, from indices 1 and 3.
    if (GetPropertyType(material, i) != 4) continue;
    auto value = GetProperty(material, i);
    // The get cannot throw, because GetProperty returns a texture pointer, perhaps null, for type
    // 4.
    textures.push_back(value ? std::get<platform::Texture*>(*value) : nullptr);
  }
  return textures;
}

}  // namespace orvik::gui
