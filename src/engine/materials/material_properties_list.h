// The property list a UI component keeps beside its material, completed from the material's shader.
#pragma once

#include <vector>

#include "engine/materials/material_property.h"

namespace orvik::platform {
class Material;
}

namespace orvik::engine {

class MaterialPropertiesList {
 public:
  std::vector<ColorMaterialProperty> colorMaterialProperties;
  std::vector<VectorMaterialProperty> vectorMaterialProperties;
  std::vector<FloatMaterialProperty> floatMaterialProperties;
  std::vector<TextureMaterialProperty> textureMaterialProperties;
  bool copyMissingPropertiesFromSharedMaterial = false;

  MaterialPropertiesList() = default;
  MaterialPropertiesList(const MaterialPropertiesList&) = delete;
  MaterialPropertiesList& operator=(const MaterialPropertiesList&) = delete;
  ~MaterialPropertiesList();

  // After the serialized arrays are read: the colours, vectors, floats and textures, the first of
  // each id, without the stencil properties.
  void AfterLoad();

  // Completes itself from its material first, once, when asked to.
  const std::vector<const IMaterialProperty*>& Properties();

  platform::Material* Material() const { return _material; }
  // A material of another shader, or none after one, empties the list before completing it.
  void SetMaterial(platform::Material* material);

  // Appends what the shader lists and the list lacks, read from `material`, when it has the shader
  // of the list's material and the shader is in the table.
  void AddMissingPropertiesFromMaterial(const platform::Material* material);

 private:
  void Filter();

  platform::Material* _material = nullptr;
  bool _propsCopied = false;
  std::vector<const IMaterialProperty*> _properties;
  std::vector<MaterialPropertyPtr> _appended;  // from the factory pools, kept until the list goes
};

}  // namespace orvik::engine
