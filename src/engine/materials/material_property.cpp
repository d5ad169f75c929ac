/*
 * Implements the typed shader values and the pools they come from. Most values are written to a
 * material by id and compared through the Read helpers, which turn an absent value into zero or
 * null; keywords go by name instead. The static factory calls look up a factory by type in a
 * registry built on first use. That factory takes an object from the pool of its class, fills in
 * id, value and name, and puts it back on Release. Equality and hash have to change together, so
 * that equal properties keep equal hashes.
 */
#include "engine/materials/material_property.h"

#include <cctype>
#include <functional>
#include <stdexcept>
#include <unordered_map>

#include <fmt/format.h>

#include "platform/render/material.h"

namespace orvik::engine {
namespace {

// Keeps the low 32 bits, so a 64-bit std::hash result fits the return type: 0x100000002 becomes 2.
std::int32_t Wrap(std::uint64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// Mixes hashes in wrapping 32-bit arithmetic.
std::int32_t Mix(std::int32_t h, std::int32_t next) {
  // Computed unsigned because signed overflow is undefined. Order counts: Mix(2, 3) is 2 * 31 + 3
  // = 65, Mix(3, 2) is 95.
  return Wrap(static_cast<std::uint32_t>(h) * 31u + static_cast<std::uint32_t>(next));
}

// Equal floats hash alike: 0 and -0 compare equal, so they share a hash.
std::int32_t HashOf(float v) {
  if (v == 0.0f) v = 0.0f;
  return Wrap(std::hash<float>{}(v));
}
std::int32_t HashOf(bool v) { return v ? 1 : 0; }
std::int32_t HashOf(const glm::vec4& v) {
  std::int32_t h = 0;
  for (int i = 0; i < 4; ++i) h = Mix(h, HashOf(v[i]));
  return h;
}
std::int32_t HashOf(const platform::Color& c) { return HashOf(glm::vec4(c.r, c.g, c.b, c.a)); }
std::int32_t HashOf(const glm::mat4& m) {
  std::int32_t h = 0;
  for (int i = 0; i < 4; ++i) h = Mix(h, HashOf(m[i]));
  return h;
}
// Hashes the address, not the contents. Without this overload the pointer would convert to bool
// and all non-null textures would hash alike.
std::int32_t HashOf(platform::Texture* t) { return Wrap(std::hash<const void*>{}(t)); }

std::string TextOf(float v) { return fmt::format("{}", v); }
std::string TextOf(bool v) { return v ? "True" : "False"; }
std::string TextOf(const glm::vec4& v) { return fmt::format("({}, {}, {}, {})", v.x, v.y, v.z, v.w); }
std::string TextOf(const platform::Color& c) {
  return fmt::format("RGBA({}, {}, {}, {})", c.r, c.g, c.b, c.a);
}
std::string TextOf(const glm::mat4& m) {
  std::string text;
  for (int row = 0; row < 4; ++row) {
    // glm indexes the column first, so m[0][row] to m[3][row] print one row per line, separated by
    // tabs.
    text += fmt::format("{}\t{}\t{}\t{}\n", m[0][row], m[1][row], m[2][row], m[3][row]);
  }
  return text;
}
std::string TextOf(platform::Texture* t) {
  return t ? fmt::format("Texture {}", static_cast<const void*>(t)) : "null";
}

float SquaredDistance(const glm::vec4& a, const glm::vec4& b) {
  float sum = 0;
  for (int i = 0; i < 4; ++i) {
    float d = a[i] - b[i];
    sum += d * d;
  }
  return sum;
}

// What a material holds for an id; a missing or differently typed value reads as the type's default.
template <class T>
T Read(const platform::Material& material, std::int32_t id, T fallback) {
  const platform::Material::Value* value = material.Find(id);
  // get_if gives null when the value holds another type, so a float asked of an id that holds a
  // vector yields the fallback.
  const T* typed = value ? std::get_if<T>(value) : nullptr;
  return typed ? *typed : fallback;
}
glm::vec4 ReadVector(const platform::Material& m, std::int32_t id) { return Read(m, id, glm::vec4(0.0f)); }
float ReadFloat(const platform::Material& m, std::int32_t id) { return Read(m, id, 0.0f); }
platform::Color ReadColor(const platform::Material& m, std::int32_t id) {
  return Read(m, id, platform::Color{0, 0, 0, 0});
}
platform::Texture* ReadTexture(const platform::Material& m, std::int32_t id) {
  // T is spelled out because a bare nullptr would deduce std::nullptr_t.
  return Read<platform::Texture*>(m, id, nullptr);
}
glm::mat4 ReadMatrix(const platform::Material& m, std::int32_t id) { return Read(m, id, glm::mat4(0.0f)); }

bool IsBlank(std::string_view text) {
  for (char c : text) {
    // isspace is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast. Empty text never enters the loop and counts as blank.
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

// The id is computed from the member _name, since the parameter has been moved from by then. This
// relies on _name being declared before _nameId in the class, because members are initialized in
// declaration order.
template <class T>
MaterialProperty<T>::MaterialProperty(std::string name, T value)
    : _name(std::move(name)), _value(std::move(value)), _nameId(platform::Material::PropertyId(_name)) {}

template <class T>
bool MaterialProperty<T>::Equals(const IMaterialProperty& other) const {
  if (&other == this) return true;
  // Demands the same concrete class, which is also what makes the static_cast below valid.
  if (typeid(other) != typeid(*this)) return false;
  const auto& typed = static_cast<const MaterialProperty<T>&>(other);
  return typed._value == _value && typed._nameId == _nameId;
}

template <class T>
std::int32_t MaterialProperty<T>::Hash() const {
  // The factor spreads the value's hash before it meets the id: id 5 with a value hash of 1 gives
  // 5 ^ 397 = 392, and a value hash of 0 leaves the id itself.
  return Wrap(static_cast<std::uint32_t>(_nameId) ^ (static_cast<std::uint32_t>(HashOf(_value)) * 397u));
}

template <class T>
std::string MaterialProperty<T>::ToString() const {
  // Id 12, name GLOW and a true value print as "12 (GLOW) : True".
  return fmt::format("{} ({}) : {}", _nameId, _name, TextOf(_value));
}

template <class T>
void MaterialProperty<T>::AfterLoad() {
  // A blank name leaves the id as it is, so a property known by id alone keeps it.
  if (!IsBlank(_name)) _nameId = platform::Material::PropertyId(_name);
}

// The member templates are defined in this source file, so each value type used elsewhere has to
// be instantiated here. A further type also needs HashOf and TextOf overloads, declared above the
// templates that call them.
template class MaterialProperty<glm::vec4>;
template class MaterialProperty<float>;
template class MaterialProperty<platform::Color>;
template class MaterialProperty<platform::Texture*>;
template class MaterialProperty<glm::mat4>;
template class MaterialProperty<bool>;

void VectorMaterialProperty::Apply(platform::Material& material) const { material.Set(_nameId, _value); }
bool VectorMaterialProperty::EqualsOnMaterial(const platform::Material& material) const {
  // An id the material lacks reads as four zeros, so an all-zero vector counts as already held.
  return SquaredDistance(ReadVector(material, _nameId), _value) < MaterialTolerance;
}

void FloatMaterialProperty::Apply(platform::Material& material) const { material.Set(_nameId, _value); }
bool FloatMaterialProperty::EqualsOnMaterial(const platform::Material& material) const {
  // Compared exactly, with no tolerance, unlike vectors, colours and matrices.
  return ReadFloat(material, _nameId) == _value;
}

void ColorMaterialProperty::Apply(platform::Material& material) const { material.Set(_nameId, _value); }
bool ColorMaterialProperty::EqualsOnMaterial(const platform::Material& material) const {
  platform::Color held = ReadColor(material, _nameId);
  // Alpha weighs the same as the other three channels.
  return SquaredDistance({held.r, held.g, held.b, held.a}, {_value.r, _value.g, _value.b, _value.a}) <
         MaterialTolerance;
}

void TextureMaterialProperty::Apply(platform::Material& material) const { material.Set(_nameId, _value); }
bool TextureMaterialProperty::EqualsOnMaterial(const platform::Material& material) const {
  // A null texture matches a material that has no texture under the id.
  return ReadTexture(material, _nameId) == _value;
}

void Matrix4x4MaterialProperty::Apply(platform::Material& material) const { material.Set(_nameId, _value); }
bool Matrix4x4MaterialProperty::EqualsOnMaterial(const platform::Material& material) const {
  glm::mat4 held = ReadMatrix(material, _nameId);
  for (int column = 0; column < 4; ++column) {
    // Each column has to pass on its own. The negated test also rejects a NaN distance, which a
    // plain >= would let through.
    if (!(SquaredDistance(held[column], _value[column]) < MaterialTolerance)) return false;
  }
  return true;
}

void ShaderKeywordProperty::Apply(platform::Material& material) const {
  if (_value) {
    material.EnableKeyword(_name);
  } else {
    material.DisableKeyword(_name);
  }
}
bool ShaderKeywordProperty::EqualsOnMaterial(const platform::Material& material) const {
  return material.IsKeywordEnabled(_name) == _value;
}
bool ShaderKeywordProperty::Equals(const IMaterialProperty& other) const {
  if (&other == this) return true;
  // The id is left out here and in Hash, so two keywords with the same name and state are equal
  // even when their ids differ.
  const auto* keyword = dynamic_cast<const ShaderKeywordProperty*>(&other);
  return keyword && keyword->_name == _name && keyword->_value == _value;
}
std::int32_t ShaderKeywordProperty::Hash() const {
  // The name's hash takes the place of the id. Off leaves it unchanged and on xors it with 397, so
  // the two states of one name never share a hash.
  return Wrap(static_cast<std::uint32_t>(Wrap(std::hash<std::string>{}(_name))) ^
              (static_cast<std::uint32_t>(HashOf(_value)) * 397u));
}

namespace {

// One pool per property class, shared by every factory of that class.
template <class T, class TValue>
class TypedFactory : public MaterialPropertyFactory::Factory {
 public:
  static generic::ObjectPool<std::unique_ptr<T>>& Pool() {
    static generic::ObjectPool<std::unique_ptr<T>> pool(
        generic::ObjectPool<std::unique_ptr<T>>::DefaultPreloadedCount, {},
        [](std::unique_ptr<T>& property) {
          // The default comes from a fresh T because some classes set their own: colours and
          // matrices are zeroed in their constructors.
          property->SetValue(T().Value());
          property->SetNameId(0);
          property->SetName({});
        },
        [] { return std::make_unique<T>(); });
    return pool;
  }

  // Overwrites id, value and name together, so nothing from the object's earlier use shows
  // through.
  static std::unique_ptr<T> BuildUp(std::int32_t nameId, std::string_view name, TValue value) {
    std::unique_ptr<T> property = Pool().Pop();
    property->SetNameId(nameId);
    property->SetValue(std::move(value));
    property->SetName(std::string(name));
    return property;
  }

  MaterialPropertyPtr GetDefault(std::int32_t nameId) override { return BuildUp(nameId, {}, T().Value()); }

  MaterialPropertyPtr GetCopy(const IMaterialProperty& property) override {
    // The cast guards against a property of another class, for which the caller gets null.
    const T* typed = dynamic_cast<const T*>(&property);
    if (!typed) return nullptr;
    return BuildUp(typed->NameId(), typed->Name(), typed->Value());
  }

  void Release(MaterialPropertyPtr property) override {
    if (!dynamic_cast<T*>(property.get())) return;
    // Ownership is given up only after the class check above; on the early return the parameter
    // still owns the property and destroys it.
    Pool().Push(std::unique_ptr<T>(static_cast<T*>(property.release())));
  }
};

// Adds reading from a material to the pooled factory. Reader is a template argument, so each alias
// below binds its value type to its read function at compile time.
template <class T, class TValue, TValue (*Reader)(const platform::Material&, std::int32_t)>
class ReadingFactory final : public TypedFactory<T, TValue> {
 public:
  MaterialPropertyPtr GetFromMaterial(const platform::Material& material, std::int32_t nameId,
                                      std::string_view name) override {
    return TypedFactory<T, TValue>::BuildUp(nameId, name, Reader(material, nameId));
  }
};

// Needs its own reader because a keyword's state is looked up by name; nameId is only stored on
// the result.
class ShaderKeywordFactory final : public TypedFactory<ShaderKeywordProperty, bool> {
 public:
  MaterialPropertyPtr GetFromMaterial(const platform::Material& material, std::int32_t nameId,
                                      std::string_view name) override {
    return BuildUp(nameId, name, material.IsKeywordEnabled(name));
  }
};

using VectorFactory = ReadingFactory<VectorMaterialProperty, glm::vec4, ReadVector>;
using FloatFactory = ReadingFactory<FloatMaterialProperty, float, ReadFloat>;
using TextureFactory = ReadingFactory<TextureMaterialProperty, platform::Texture*, ReadTexture>;
using ColorFactory = ReadingFactory<ColorMaterialProperty, platform::Color, ReadColor>;
using Matrix4x4Factory = ReadingFactory<Matrix4x4MaterialProperty, glm::mat4, ReadMatrix>;

std::unordered_map<std::int32_t, std::unique_ptr<MaterialPropertyFactory::Factory>>& Registry() {
  static auto registry = [] {
    std::unordered_map<std::int32_t, std::unique_ptr<MaterialPropertyFactory::Factory>> map;
    auto add = [&map](MaterialPropertyType type, std::unique_ptr<MaterialPropertyFactory::Factory> factory) {
      map.emplace(static_cast<std::int32_t>(type), std::move(factory));
    };
    add(MaterialPropertyType::Vector, std::make_unique<VectorFactory>());
    add(MaterialPropertyType::Float, std::make_unique<FloatFactory>());
    // Range has its own factory object but draws on the same pool as Float. Its properties report
    // Float as their type, so they are copied and released through the Float entry.
    add(MaterialPropertyType::Range, std::make_unique<FloatFactory>());
    add(MaterialPropertyType::TexEnv, std::make_unique<TextureFactory>());
    add(MaterialPropertyType::Color, std::make_unique<ColorFactory>());
    add(MaterialPropertyType::Matrix4x4, std::make_unique<Matrix4x4Factory>());
    add(MaterialPropertyType::ShaderKeyword, std::make_unique<ShaderKeywordFactory>());
    return map;
  }();
  return registry;
}

template <class T, class TValue>
std::int32_t CountOf(bool all) {
  auto& pool = TypedFactory<T, TValue>::Pool();
  return all ? pool.CountAll() : pool.CountInactive();
}

// Picks the pool by a switch and not through the registry, so a new type needs an entry in both.
// Float and Range return the same count, as they share a pool.
std::int32_t PoolCount(MaterialPropertyType type, bool all) {
  switch (type) {
    case MaterialPropertyType::Vector:
      return CountOf<VectorMaterialProperty, glm::vec4>(all);
    case MaterialPropertyType::Float:
    case MaterialPropertyType::Range:
      return CountOf<FloatMaterialProperty, float>(all);
    case MaterialPropertyType::Color:
      return CountOf<ColorMaterialProperty, platform::Color>(all);
    case MaterialPropertyType::TexEnv:
      return CountOf<TextureMaterialProperty, platform::Texture*>(all);
    case MaterialPropertyType::ShaderKeyword:
      return CountOf<ShaderKeywordProperty, bool>(all);
    case MaterialPropertyType::Matrix4x4:
      return CountOf<Matrix4x4MaterialProperty, glm::mat4>(all);
    default:
      throw std::out_of_range(
          fmt::format("no material property factory for type {}", static_cast<int>(type)));
  }
}

}  // namespace

// The reference stays valid because the registry is a function-local static that is not changed
// after it is built.
MaterialPropertyFactory::Factory& MaterialPropertyFactory::For(MaterialPropertyType type) {
  auto& registry = Registry();
  auto it = registry.find(static_cast<std::int32_t>(type));
  if (it == registry.end()) {
    throw std::out_of_range(fmt::format("no material property factory for type {}", static_cast<int>(type)));
  }
  return *it->second;
}

MaterialPropertyPtr MaterialPropertyFactory::GetDefault(std::int32_t nameId, MaterialPropertyType type) {
  return For(type).GetDefault(nameId);
}

MaterialPropertyPtr MaterialPropertyFactory::GetFromMaterial(const platform::Material& material,
                                                             std::int32_t nameId, MaterialPropertyType type,
                                                             std::string_view name) {
  return For(type).GetFromMaterial(material, nameId, name);
}

MaterialPropertyPtr MaterialPropertyFactory::GetCopy(const IMaterialProperty& property) {
  // The property's own type picks the factory, so the copy has the same class, id, name and value.
  return For(property.Type()).GetCopy(property);
}

void MaterialPropertyFactory::Release(MaterialPropertyPtr property) {
  if (!property) return;
  // Read before the move, while the pointer still owns the property.
  MaterialPropertyType type = property->Type();
  For(type).Release(std::move(property));
}

std::int32_t MaterialPropertyFactory::PoolCountAll(MaterialPropertyType type) {
  return PoolCount(type, true);
}
std::int32_t MaterialPropertyFactory::PoolCountInactive(MaterialPropertyType type) {
  return PoolCount(type, false);
}

}  // namespace orvik::engine
