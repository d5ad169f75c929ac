/*
 * Turns a shader name and some properties into a shared, counted material. GetMaterial merges the
 * base material's keywords, the caller's properties and the shader's property table into one set,
 * makes a Key of it and searches the entries of that shader; a match gains a user, a miss builds
 * and fills a new material. Release takes a user away and destroys the entry at zero. Copied
 * properties come from MaterialPropertyFactory and go back to it whenever a set is dropped. The
 * cache and the property table are process-wide state without locks.
 */
#include "engine/materials/material_cache.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/assets/asset_storage.h"
#include "generic/json/json.h"
#include "platform/render/material.h"

namespace orvik::engine {
namespace {

// An empty pointer is a valid state here: it tells Instance() to load the table.
std::unique_ptr<ShaderProperties>& HeldInstance() {
  static std::unique_ptr<ShaderProperties> instance;
  return instance;
}

// The full key is kept beside the material because different property sets can share a hash, and
// only comparing keys tells them apart.
struct CachedEntry {
  MaterialCache::Key Key;
  MaterialCache::MaterialEntry Entry;
};

// Per shader name, the entries by key hash.
using KeyMap = std::unordered_multimap<std::int32_t, CachedEntry>;

std::unordered_map<std::string, KeyMap>& CachedEntries() {
  static std::unordered_map<std::string, KeyMap> entries;
  return entries;
}

std::vector<std::int32_t> IdsOf(const std::vector<std::string>& names) {
  std::vector<std::int32_t> ids;
  for (const std::string& name : names) ids.push_back(platform::Material::PropertyId(name));
  return ids;
}

}  // namespace

// ---- ShaderProperties

const std::vector<std::string>& ShaderProperties::UIStencilProperties() {
  static const std::vector<std::string> names = {
      "_StencilComp",     "_Stencil",   "_StencilOp",      "_StencilWriteMask",
      "_StencilReadMask", "_ColorMask", "_UseUIAlphaClip", "_Alpha"};
  return names;
}

std::string ShaderProperties::Property::ToString() const {
  return fmt::format("{}: {}", NameId, generic::EnumName(Type));
}

ShaderProperties::Entry::Entry(std::string shaderName, std::vector<Property> properties)
    : _shaderName(std::move(shaderName)), _properties(std::move(properties)) {
  for (std::size_t i = 0; i < _properties.size(); ++i) {
    Property& property = _properties[i];
    property.NameId = platform::Material::PropertyId(property.Name);
    // The index holds positions rather than pointers, so it stays right when an Entry is copied or
    // moved. For a repeated name try_emplace keeps the first position, though both properties stay
    // in the list.
    _propertiesByNameId.try_emplace(property.NameId, i);
  }
}

const ShaderProperties::Property* ShaderProperties::Entry::GetProperty(std::int32_t nameId) const {
  auto it = _propertiesByNameId.find(nameId);
  return it == _propertiesByNameId.end() ? nullptr : &_properties[it->second];
}

ShaderProperties::ShaderProperties(std::vector<Entry> entries) : _entries(std::move(entries)) {
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    if (!_entriesByShader.try_emplace(_entries[i].ShaderName(), i).second) {
      throw std::invalid_argument(fmt::format("shader \"{}\" is listed twice", _entries[i].ShaderName()));
    }
  }
}

ShaderProperties ShaderProperties::Parse(std::string_view json) {
  generic::Json root = generic::ParseJson(json);
  std::vector<Entry> entries;
  // A missing "entries" gives an empty table, and a missing "properties" gives a shader with none;
  // neither is an error.
  if (const generic::Json* list = root.Find("entries")) {
    for (const generic::Json& entry : list->AsArray()) {
      std::vector<Property> properties;
      if (const generic::Json* props = entry.Find("properties")) {
        for (const generic::Json& prop : props->AsArray()) {
          std::optional<std::int64_t> type =
              generic::EnumTableOf<MaterialPropertyType>().Parse(prop["type"].AsString(), false);
          if (!type)
            throw std::invalid_argument(fmt::format("unknown property type \"{}\"", prop["type"].AsString()));
          // The id 0 is a placeholder that the Entry constructor replaces with the real one.
          properties.push_back({prop["name"].AsString(), static_cast<MaterialPropertyType>(*type), 0});
        }
      }
      entries.emplace_back(entry["shader"].AsString(), std::move(properties));
    }
  }
  return ShaderProperties(std::move(entries));
}

const ShaderProperties& ShaderProperties::Instance() {
  std::unique_ptr<ShaderProperties>& held = HeldInstance();
  if (!held) {
    StoredAssetPtr asset = AssetStorage::GetAsset(AssetName);
    if (asset && asset->Data) {
      // If Parse throws, nothing is held yet, so the next call tries again.
      held = std::make_unique<ShaderProperties>(Parse(asset->Data->Text()));
    } else {
      // The empty table is held like a loaded one, so an asset that turns up later goes unnoticed
      // until SetInstance resets the pointer.
      held = std::make_unique<ShaderProperties>();
    }
  }
  return *held;
}

void ShaderProperties::SetInstance(std::unique_ptr<ShaderProperties> instance) {
  // This destroys the previous table, so references from Instance() and entries obtained through
  // it must not be used afterwards.
  HeldInstance() = std::move(instance);
}

const ShaderProperties::Entry* ShaderProperties::GetEntry(std::string_view shaderName) const {
  auto it = _entriesByShader.find(std::string(shaderName));
  return it == _entriesByShader.end() ? nullptr : &_entries[it->second];
}

// ---- MaterialPropertySet

void MaterialPropertySet::Put(std::int32_t id, MaterialPropertyPtr property) {
  for (auto& [key, existing] : _entries) {
    if (key == id) {
      // The old property goes back to the factory before its slot is overwritten. The slot itself
      // stays where it is, which matters because the key's hash follows the order of entries.
      MaterialPropertyFactory::Release(std::move(existing));
      existing = std::move(property);
      return;
    }
  }
  _entries.emplace_back(id, std::move(property));
}

void MaterialPropertySet::Remove(std::int32_t id) {
  auto it =
      std::find_if(_entries.begin(), _entries.end(), [id](const auto& entry) { return entry.first == id; });
  if (it == _entries.end()) return;
  MaterialPropertyFactory::Release(std::move(it->second));
  // Erasing from the vector keeps the remaining entries in order.
  _entries.erase(it);
}

const IMaterialProperty* MaterialPropertySet::Find(std::int32_t id) const {
  for (const auto& [key, property] : _entries) {
    if (key == id) return property.get();
  }
  return nullptr;
}

void MaterialPropertySet::Release() {
  // The pointers are moved from here, so the list is cleared next; the set is then empty and can
  // be filled again.
  for (auto& entry : _entries) MaterialPropertyFactory::Release(std::move(entry.second));
  _entries.clear();
}

// ---- MaterialCache::Key

MaterialCache::Key::Key(MaterialPropertySet properties) : _properties(std::move(properties)), _hashCode(0) {
  std::int32_t h = 0;
  // Mixes in the property's hash first and then its id. From h = 0, a property hash of 5 under id
  // 2 gives inner = 5, then 2 ^ 165 = 167. The arithmetic is unsigned because it may overflow,
  // which wraps for unsigned types but is undefined for signed ones.
  for (const auto& [id, property] : _properties.Entries()) {
    std::uint32_t inner =
        static_cast<std::uint32_t>(property->Hash()) ^ (static_cast<std::uint32_t>(h) * 33u);
    h = static_cast<std::int32_t>(static_cast<std::uint32_t>(id) ^ (inner * 33u));
  }
  _hashCode = h;
}

// The constructor's loop is this step applied twice for each entry.
std::int32_t MaterialCache::Key::CombineHashCodes(std::int32_t h1, std::int32_t h2) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(h2) ^ (static_cast<std::uint32_t>(h1) * 33u));
}

bool MaterialCache::Key::operator==(const Key& other) const {
  // Both directions count: a set is not equal to a larger one that merely contains it.
  if (_properties.Size() != other._properties.Size()) return false;
  // Put keeps ids unique, so with equal sizes looking up each of our ids in the other set is
  // enough.
  for (const auto& [id, property] : _properties.Entries()) {
    const IMaterialProperty* theirs = other._properties.Find(id);
    if (!theirs || !property->Equals(*theirs)) return false;
  }
  return true;
}

std::string MaterialCache::Key::ToString() const { return fmt::format("Cached key: {}", _hashCode); }

// ---- MaterialCache

std::span<const std::int32_t> MaterialCache::UIIgnoreProperties() {
  // The ids are looked up once and kept in a static vector, so the returned span stays valid.
  static const std::vector<std::int32_t> ids = {platform::Material::ColorId()};
  return ids;
}

std::span<const std::int32_t> MaterialCache::UIStencilProperties() {
  static const std::vector<std::int32_t> ids = IdsOf(ShaderProperties::UIStencilProperties());
  return ids;
}

platform::Material* MaterialCache::GetMaterial(platform::Material* baseMaterial, std::string_view shader,
                                               Properties properties, OmittedPropertiesBehaviour omitted) {
  return GetMaterial(baseMaterial, shader, properties, {}, {}, omitted);
}

platform::Material* MaterialCache::GetUIMaterial(platform::Material* baseMaterial, std::string_view shader,
                                                 Properties properties, OmittedPropertiesBehaviour omitted) {
  // Stencil values of the base material win over the caller's, and the colour is removed from the
  // final set.
  return GetMaterial(baseMaterial, shader, properties, UIIgnoreProperties(), UIStencilProperties(), omitted);
}

platform::Material* MaterialCache::GetMaterial(platform::Material* baseMaterial, std::string_view shader,
                                               Properties properties,
                                               std::span<const std::int32_t> ignoreProperties,
                                               std::span<const std::int32_t> propertiesFromMat,
                                               OmittedPropertiesBehaviour omitted) {
  if (!baseMaterial || shader.empty()) return baseMaterial;
  // None for a shader missing from the table; the set then consists of the base's keywords and the
  // caller's properties alone.
  const ShaderProperties::Entry* entry = ShaderProperties::Instance().GetEntry(shader);

  MaterialPropertySet set;
  // Copies first, so that a property that cannot be copied fails the request before anything changes.
  std::vector<MaterialPropertyPtr> copies;
  copies.reserve(properties.size());
  for (const IMaterialProperty* property : properties) {
    // A null property takes the same way out as one that cannot be copied: the copies made so far
    // go back and the request throws.
    MaterialPropertyPtr copy = property ? MaterialPropertyFactory::GetCopy(*property) : nullptr;
    if (!copy) {
      for (auto& made : copies) MaterialPropertyFactory::Release(std::move(made));
      throw std::invalid_argument("a material property of an unknown class cannot be cached");
    }
    copies.push_back(std::move(copy));
  }
  // Keywords go in first, so a caller's property with the same id replaces the base material's
  // value.
  for (const std::string& keyword : baseMaterial->Keywords()) {
    std::int32_t id = platform::Material::PropertyId(keyword);
    set.Put(id, MaterialPropertyFactory::GetFromMaterial(*baseMaterial, id,
                                                         MaterialPropertyType::ShaderKeyword, keyword));
  }
  // When the caller gives an id twice, the later property wins.
  for (auto& copy : copies) {
    std::int32_t id = copy->NameId();
    set.Put(id, std::move(copy));
  }
  if (entry) {
    // These come after the caller's properties in order to override them. Ids the shader does not
    // list are skipped, since their type is unknown.
    for (std::int32_t id : propertiesFromMat) {
      if (const ShaderProperties::Property* listed = entry->GetProperty(id)) {
        set.Put(id, MaterialPropertyFactory::GetFromMaterial(*baseMaterial, id, listed->Type));
      }
    }
    // Whatever is still missing is filled in, so the key describes the value of every listed
    // property. With GetFromMaterial, two bases that differ only in an omitted property get
    // different materials; with UseDefault that difference plays no part.
    for (const ShaderProperties::Property& listed : entry->Properties()) {
      if (set.Contains(listed.NameId)) continue;
      set.Put(listed.NameId,
              omitted == OmittedPropertiesBehaviour::GetFromMaterial
                  ? MaterialPropertyFactory::GetFromMaterial(*baseMaterial, listed.NameId, listed.Type)
                  : MaterialPropertyFactory::GetDefault(listed.NameId, listed.Type));
    }
  }
  // Must follow the filling above, which would otherwise put an ignored property back. For UI
  // materials this keeps "_Color" out of the key, so requests that differ only in colour can share
  // a material.
  for (std::int32_t id : ignoreProperties) set.Remove(id);

  Key key(std::move(set));
  KeyMap& map = CachedEntries()[std::string(shader)];
  // The hash only narrows the search; the comparison of keys decides.
  auto [first, last] = map.equal_range(key.Hash());
  for (auto it = first; it != last; ++it) {
    if (it->second.Key == key) {
      // The cached entry owns an equal set, so the one just built is surplus and its properties
      // are handed back.
      key.ValueProperties().Release();
      ++it->second.Entry.Count;
      return it->second.Entry.Material.get();
    }
  }
  auto material = std::make_unique<platform::Material>(std::string(shader));
  // Filled before it is inserted, so an exception here leaves no half-made entry in the cache.
  FillMaterial(*material, key.ValueProperties());
  std::int32_t hash = key.Hash();
  auto it = map.emplace(hash, CachedEntry{std::move(key), MaterialEntry{std::move(material), 0}});
  // The entry starts at 0 and is counted here, so its first user brings it to 1.
  ++it->second.Entry.Count;
  return it->second.Entry.Material.get();
}

bool MaterialCache::Release(platform::Material* customMat) {
  if (!customMat) return false;
  auto& entries = CachedEntries();
  // Only the entries under the material's current shader name are searched, so a material the
  // cache did not make is normally turned away with false.
  auto mapIt = entries.find(customMat->Shader());
  if (mapIt == entries.end()) return false;
  KeyMap& map = mapIt->second;
  for (auto it = map.begin(); it != map.end(); ++it) {
    if (it->second.Entry.Material.get() != customMat) continue;
    // With two users the first release leaves 1 and keeps the material; the second reaches 0 and
    // goes on to destroy it.
    if (--it->second.Entry.Count > 0) return false;
    it->second.Key.ValueProperties().Release();
    // Destroys the material, so the caller's pointer is dangling once true is returned.
    map.erase(it);
    return true;
  }
  return false;
}

void MaterialCache::FillMaterial(platform::Material& material, const MaterialPropertySet& properties) {
  for (const auto& entry : properties.Entries()) entry.second->Apply(material);
}

// Searches every shader and compares addresses without dereferencing the argument, so null simply
// gives 0.
std::int32_t MaterialCache::CountOf(const platform::Material* material) {
  for (const auto& [shader, map] : CachedEntries()) {
    for (const auto& [hash, cached] : map) {
      if (cached.Entry.Material.get() == material) return cached.Entry.Count;
    }
  }
  return 0;
}

std::size_t MaterialCache::Size() {
  std::size_t size = 0;
  // A shader whose materials are all released keeps an empty map, which adds nothing.
  for (const auto& [shader, map] : CachedEntries()) size += map.size();
  return size;
}

void MaterialCache::Clear() {
  for (auto& [shader, map] : CachedEntries()) {
    // Properties go back to the factory before clear() destroys the sets. User counts are not
    // consulted, so all pointers handed out earlier become dangling.
    for (auto& [hash, cached] : map) cached.Key.ValueProperties().Release();
  }
  CachedEntries().clear();
}

}  // namespace orvik::engine
