/*
 * Builds one list of shader values from the four serialized arrays and fills its gaps from the
 * material's shader table. The list holds bare pointers, either into the public arrays or to
 * pooled objects that _appended owns. Resizing an array can move its elements, so AfterLoad must
 * run again afterwards. Both ways of filling the list end in Filter.
 */
#include "engine/materials/material_properties_list.h"

#include <algorithm>
#include <unordered_set>

#include "engine/materials/material_cache.h"
#include "platform/render/material.h"

namespace orvik::engine {

MaterialPropertiesList::~MaterialPropertiesList() {
  // Handing the objects back through the factory lets its pools reuse them.
  for (auto& property : _appended) MaterialPropertyFactory::Release(std::move(property));
}

void MaterialPropertiesList::AfterLoad() {
  _properties.clear();
  auto take = [this](auto& list) {
    for (auto& property : list) {
      property.AfterLoad();
      _properties.push_back(&property);
    }
  };
  take(colorMaterialProperties);
  take(vectorMaterialProperties);
  take(floatMaterialProperties);
  take(textureMaterialProperties);
  Filter();
  _propsCopied = false;
}

void MaterialPropertiesList::Filter() {
  std::span<const std::int32_t> stencil = MaterialCache::UIStencilProperties();
  std::unordered_set<std::int32_t> seen;
  std::vector<const IMaterialProperty*> kept;
  for (const IMaterialProperty* property : _properties) {
    std::int32_t id = property->NameId();
    // Stencil ids are skipped before they reach the seen set.
    if (std::find(stencil.begin(), stencil.end(), id) != stencil.end()) continue;
    // The earliest entry wins: ids 4, 9, 4 leave 4, 9, so a colour beats a later float of the same
    // id.
    if (!seen.insert(id).second) continue;
    kept.push_back(property);
  }
  _properties = std::move(kept);
}

const std::vector<const IMaterialProperty*>& MaterialPropertiesList::Properties() {
  if (copyMissingPropertiesFromSharedMaterial && !_propsCopied) {
    AddMissingPropertiesFromMaterial(_material);
    // Set even when nothing was added; AfterLoad clears it again.
    _propsCopied = true;
  }
  return _properties;
}

void MaterialPropertiesList::SetMaterial(platform::Material* material) {
  if (material == _material) return;
  if (_material && (!material || material->Shader() != _material->Shader())) _properties.clear();
  // Must come before the call below, which compares shaders against _material.
  _material = material;
  AddMissingPropertiesFromMaterial(material);
}

void MaterialPropertiesList::AddMissingPropertiesFromMaterial(const platform::Material* material) {
  if (!material || !_material || material->Shader() != _material->Shader()) return;
  const ShaderProperties::Entry* entry = ShaderProperties::Instance().GetEntry(material->Shader());
  if (!entry) return;
  std::unordered_set<std::int32_t> held;
  for (const IMaterialProperty* property : _properties) held.insert(property->NameId());
  for (const ShaderProperties::Property& listed : entry->Properties()) {
    // The insert both tests and records, so an id the shader lists twice is added once.
    if (!held.insert(listed.NameId).second) continue;
    MaterialPropertyPtr read =
        MaterialPropertyFactory::GetFromMaterial(*material, listed.NameId, listed.Type);
    // The bare pointer is taken before the move, which leaves read null; the object itself stays
    // put when _appended grows.
    _properties.push_back(read.get());
    _appended.push_back(std::move(read));
  }
  Filter();
}

}  // namespace orvik::engine
