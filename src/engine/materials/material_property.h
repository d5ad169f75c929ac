// One shader value a material differs in from its base, typed by its kind, and the pooled factories
// that make, copy and take back such values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "generic/collections/pools.h"
#include "generic/enums/enums.h"
#include "platform/render/color.h"

namespace orvik::platform {
class Material;
class Texture;
}  // namespace orvik::platform

namespace orvik::engine {

ORVIK_ENUM(MaterialPropertyType, std::int32_t, None = 0, Vector = 1, Float = 2, Range = 3, Color = 4,
           TexEnv = 5, ShaderKeyword = 6, Matrix4x4 = 7)

// A shader value that can write itself onto a material and tell whether a material already holds it.
class IMaterialProperty {
 public:
  virtual ~IMaterialProperty() = default;
  virtual MaterialPropertyType Type() const = 0;
  virtual std::int32_t NameId() const = 0;
  // Empty for a property made from an id alone.
  virtual const std::string& Name() const = 0;
  virtual void Apply(platform::Material& material) const = 0;
  virtual bool EqualsOnMaterial(const platform::Material& material) const = 0;

  // Equal in concrete class, id and value (keywords: in name and value).
  virtual bool Equals(const IMaterialProperty& other) const = 0;
  virtual std::int32_t Hash() const = 0;
  virtual std::string ToString() const = 0;
};
using MaterialPropertyPtr = std::unique_ptr<IMaterialProperty>;

// The squared distance below which two vectors, colours or matrix columns count as the same on a
// material: the single-precision number just below 1e-10.
inline constexpr float MaterialTolerance = 9.99999944e-11f;

// The shared part of the six property classes: a name, its id and a value of T.
template <class T>
class MaterialProperty : public IMaterialProperty {
 public:
  MaterialProperty() = default;
  MaterialProperty(std::int32_t nameId, T value) : _value(std::move(value)), _nameId(nameId) {}
  MaterialProperty(std::string name, T value);

  std::int32_t NameId() const override { return _nameId; }
  void SetNameId(std::int32_t nameId) { _nameId = nameId; }
  const std::string& Name() const override { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const T& Value() const { return _value; }
  void SetValue(T value) { _value = std::move(value); }

  bool Equals(const IMaterialProperty& other) const override;
  std::int32_t Hash() const override;
  std::string ToString() const override;

  // After reading the serialized name and value: a name with any non-blank letter gives the id.
  void AfterLoad();

  friend bool operator==(const MaterialProperty& a, const MaterialProperty& b) { return a.Equals(b); }

 protected:
  std::string _name;
  T _value{};
  std::int32_t _nameId = 0;
};

class VectorMaterialProperty final : public MaterialProperty<glm::vec4> {
 public:
  using MaterialProperty::MaterialProperty;
  MaterialPropertyType Type() const override { return MaterialPropertyType::Vector; }
  void Apply(platform::Material& material) const override;
  bool EqualsOnMaterial(const platform::Material& material) const override;
};

class FloatMaterialProperty final : public MaterialProperty<float> {
 public:
  using MaterialProperty::MaterialProperty;
  MaterialPropertyType Type() const override { return MaterialPropertyType::Float; }
  void Apply(platform::Material& material) const override;
  bool EqualsOnMaterial(const platform::Material& material) const override;
};

class ColorMaterialProperty final : public MaterialProperty<platform::Color> {
 public:
  ColorMaterialProperty() { _value = {0, 0, 0, 0}; }
  ColorMaterialProperty(std::int32_t nameId, platform::Color value) : MaterialProperty(nameId, value) {}
  ColorMaterialProperty(std::string name, platform::Color value) : MaterialProperty(std::move(name), value) {}
  MaterialPropertyType Type() const override { return MaterialPropertyType::Color; }
  void Apply(platform::Material& material) const override;
  bool EqualsOnMaterial(const platform::Material& material) const override;
};

// Holds the texture by identity; the texture is owned elsewhere.
class TextureMaterialProperty final : public MaterialProperty<platform::Texture*> {
 public:
  using MaterialProperty::MaterialProperty;
  MaterialPropertyType Type() const override { return MaterialPropertyType::TexEnv; }
  void Apply(platform::Material& material) const override;
  bool EqualsOnMaterial(const platform::Material& material) const override;
};

class Matrix4x4MaterialProperty final : public MaterialProperty<glm::mat4> {
 public:
  Matrix4x4MaterialProperty() { _value = glm::mat4(0.0f); }
  Matrix4x4MaterialProperty(std::int32_t nameId, glm::mat4 value) : MaterialProperty(nameId, value) {}
  Matrix4x4MaterialProperty(std::string name, glm::mat4 value) : MaterialProperty(std::move(name), value) {}
  MaterialPropertyType Type() const override { return MaterialPropertyType::Matrix4x4; }
  void Apply(platform::Material& material) const override;
  bool EqualsOnMaterial(const platform::Material& material) const override;
};

// A keyword switched on or off; it works by name alone, its id takes part in nothing.
class ShaderKeywordProperty final : public MaterialProperty<bool> {
 public:
  ShaderKeywordProperty() = default;
  ShaderKeywordProperty(std::string name, bool value) : MaterialProperty(std::move(name), value) {}
  MaterialPropertyType Type() const override { return MaterialPropertyType::ShaderKeyword; }
  void Apply(platform::Material& material) const override;
  bool EqualsOnMaterial(const platform::Material& material) const override;
  bool Equals(const IMaterialProperty& other) const override;
  std::int32_t Hash() const override;
};

// Makes, copies and takes back pooled properties by type, so that building property sets again and
// again allocates nothing once the pools are warm. Main thread only.
class MaterialPropertyFactory {
 public:
  class Factory {
   public:
    virtual ~Factory() = default;
    virtual MaterialPropertyPtr GetDefault(std::int32_t nameId) = 0;
    virtual MaterialPropertyPtr GetFromMaterial(const platform::Material& material, std::int32_t nameId,
                                                std::string_view name) = 0;
    // None when the property is not of this factory's class.
    virtual MaterialPropertyPtr GetCopy(const IMaterialProperty& property) = 0;
    // A property of another class is dropped.
    virtual void Release(MaterialPropertyPtr property) = 0;
  };

  // Each throws std::out_of_range for a type without a factory (None or a value outside the table).
  static MaterialPropertyPtr GetDefault(std::int32_t nameId, MaterialPropertyType type);
  static MaterialPropertyPtr GetFromMaterial(const platform::Material& material, std::int32_t nameId,
                                             MaterialPropertyType type, std::string_view name = {});
  static MaterialPropertyPtr GetCopy(const IMaterialProperty& property);
  static void Release(MaterialPropertyPtr property);

  // The factory registered for a type.
  static Factory& For(MaterialPropertyType type);
  // How many objects the pool of a type has made, and how many are idle in it.
  static std::int32_t PoolCountAll(MaterialPropertyType type);
  static std::int32_t PoolCountInactive(MaterialPropertyType type);
};

}  // namespace orvik::engine
