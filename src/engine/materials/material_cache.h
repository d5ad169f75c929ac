// Shared materials by shader and final property set, counted by their users, and the table of the
// properties each shader has.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/materials/material_property.h"

namespace orvik::platform {
class Material;
}

namespace orvik::engine {

// For every shader, the properties it has and their types, so that the cache can fill in what a
// caller did not give.
class ShaderProperties {
 public:
  static constexpr std::string_view AssetPath = "Shaders";
  static constexpr std::string_view AssetName = "ShaderProperties";
  static constexpr std::string_view AssetExtension = ".asset";
  // The stencil and mask properties a UI material takes from its base material.
  static const std::vector<std::string>& UIStencilProperties();

  struct Property {
    std::string Name;
    MaterialPropertyType Type = MaterialPropertyType::None;
    std::int32_t NameId = 0;
    std::string ToString() const;
  };

  class Entry {
   public:
    Entry(std::string shaderName, std::vector<Property> properties);
    const std::string& ShaderName() const { return _shaderName; }
    const std::vector<Property>& Properties() const { return _properties; }
    // The first listed property with that id, or none.
    const Property* GetProperty(std::int32_t nameId) const;

   private:
    std::string _shaderName;
    std::vector<Property> _properties;
    std::unordered_map<std::int32_t, std::size_t> _propertiesByNameId;
  };

  ShaderProperties() = default;
  // Throws std::invalid_argument when two entries name one shader.
  explicit ShaderProperties(std::vector<Entry> entries);
  // Reads {"entries": [{"shader": "...", "properties": [{"name": "...", "type": "Float"}]}]}; throws on a
  // malformed text, an unknown type or a repeated shader.
  static ShaderProperties Parse(std::string_view json);

  // The asset "ShaderProperties" of the asset storages, read once; an empty table when there is none.
  static const ShaderProperties& Instance();
  // Replaces the held table (content loading and tests); none makes the next Instance() look again.
  static void SetInstance(std::unique_ptr<ShaderProperties> instance);

  const Entry* GetEntry(std::string_view shaderName) const;

 private:
  std::vector<Entry> _entries;
  std::unordered_map<std::string, std::size_t> _entriesByShader;
};

// A property set: properties by id, in the order their ids were first added; replacing the property
// of an id keeps its place.
class MaterialPropertySet {
 public:
  // Replaces and releases what the id held.
  void Put(std::int32_t id, MaterialPropertyPtr property);
  // Releases what the id held and forgets the id.
  void Remove(std::int32_t id);
  const IMaterialProperty* Find(std::int32_t id) const;
  bool Contains(std::int32_t id) const { return Find(id) != nullptr; }
  std::size_t Size() const { return _entries.size(); }
  const std::vector<std::pair<std::int32_t, MaterialPropertyPtr>>& Entries() const { return _entries; }
  // Hands every property back to its factory.
  void Release();

 private:
  std::vector<std::pair<std::int32_t, MaterialPropertyPtr>> _entries;
};

// Hands out one shared material per distinct shader and final property set, counts its users and
// destroys it when the last one gives it back. Main thread only.
class MaterialCache {
 public:
  ORVIK_MEMBER_ENUM(OmittedPropertiesBehaviour, std::int32_t, UseDefault = 0, GetFromMaterial = 1)

  using Properties = std::span<const IMaterialProperty* const>;

  // The final property set of a cached material and its hash, computed once.
  class Key {
   public:
    explicit Key(MaterialPropertySet properties);
    static std::int32_t CombineHashCodes(std::int32_t h1, std::int32_t h2);
    const MaterialPropertySet& ValueProperties() const { return _properties; }
    MaterialPropertySet& ValueProperties() { return _properties; }
    std::int32_t Hash() const { return _hashCode; }
    // Equal when both sets hold the same ids and every property equals the other's under its id.
    bool operator==(const Key& other) const;
    std::string ToString() const;

   private:
    MaterialPropertySet _properties;
    std::int32_t _hashCode;
  };

  struct MaterialEntry {
    std::unique_ptr<platform::Material> Material;
    std::int32_t Count = 0;
  };

  static std::span<const std::int32_t> UIIgnoreProperties();
  static std::span<const std::int32_t> UIStencilProperties();

  static platform::Material* GetMaterial(
      platform::Material* baseMaterial, std::string_view shader, Properties properties,
      OmittedPropertiesBehaviour omitted = OmittedPropertiesBehaviour::UseDefault);
  // The UI form: "_Color" is left out and the stencil properties come from the base material.
  static platform::Material* GetUIMaterial(
      platform::Material* baseMaterial, std::string_view shader, Properties properties,
      OmittedPropertiesBehaviour omitted = OmittedPropertiesBehaviour::UseDefault);
  // The base material itself when it is none or the shader is empty; nothing is counted then. Throws
  // std::invalid_argument, before anything is cached, for a property of none of the six classes.
  static platform::Material* GetMaterial(platform::Material* baseMaterial, std::string_view shader,
                                         Properties properties,
                                         std::span<const std::int32_t> ignoreProperties,
                                         std::span<const std::int32_t> propertiesFromMat,
                                         OmittedPropertiesBehaviour omitted);

  // Gives back one use; true when this destroyed the material.
  static bool Release(platform::Material* customMat);
  static void FillMaterial(platform::Material& material, const MaterialPropertySet& properties);

  // The users of a cached material, or 0 when it is not cached.
  static std::int32_t CountOf(const platform::Material* material);
  // How many materials are cached.
  static std::size_t Size();
  // Destroys every cached material, for tests.
  static void Clear();
};

}  // namespace orvik::engine
