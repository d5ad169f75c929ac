/*
 * Stores a material's properties, tags and keywords in small vectors searched from the front, and
 * turns the properties the renderer knows into packed effect bytes. Property names become integers
 * through a process-wide table, and the getters look values up by those integers. EffectAt
 * combines the stored values with the time to give the per-vertex effect, while SetShader settles
 * the blend mode once from the shader's name.
 */
#include "platform/render/material.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <unordered_map>

namespace orvik::platform {
namespace {

// Out-of-range input is clamped before scaling; 0.5 gives 127.5, which rounds to 128.
uint8_t UnitToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Material::Material(std::string shader) { SetShader(std::move(shader)); }

int Material::PropertyId(std::string_view name) {
  static std::mutex mutex;
  static std::unordered_map<std::string, int> ids;
  std::lock_guard lock(mutex);
  // The id is worked out before the insertion, so the first name gets 1 and ids grow by one. A
  // known name keeps its id and the offered number is dropped.
  auto [it, added] = ids.try_emplace(std::string(name), static_cast<int>(ids.size()) + 1);
  return it->second;
}

int Material::ColorId() {
  // The static keeps the id, so later calls skip the table and its lock.
  static const int id = PropertyId("_Color");
  return id;
}
int Material::IntensityId() {
  static const int id = PropertyId("_Intensity");
  return id;
}
int Material::AddId() {
  static const int id = PropertyId("_Add");
  return id;
}
int Material::BlinkId() {
  static const int id = PropertyId("_Blink");
  return id;
}
int Material::BlurId() {
  static const int id = PropertyId("_Blur");
  return id;
}
int Material::EmissionColorId() {
  static const int id = PropertyId("_EmissionColor");
  return id;
}

void Material::SetShader(std::string shader) {
  _shader = std::move(shader);
  // Any name ending in "/Additive" counts, such as "Particles/Additive"; other names fall back to
  // alpha blending.
  bool additive = _shader == "UI/Add" || _shader == "Sprites/Additive" || _shader.ends_with("/Additive");
  _blend = additive ? BlendMode::Additive : BlendMode::Alpha;
}

void Material::Set(int id, Value value) {
  for (auto& [key, existing] : _properties) {
    if (key == id) {
      // Replacing in place keeps one entry per id; the new value may be of another type.
      existing = std::move(value);
      return;
    }
  }
  _properties.emplace_back(id, std::move(value));
}

const Material::Value* Material::Find(int id) const {
  for (const auto& [key, value] : _properties) {
    // The pointer goes into the vector, so adding another property can leave it dangling.
    if (key == id) return &value;
  }
  return nullptr;
}

float Material::GetFloat(int id, float fallback) const {
  const Value* value = Find(id);
  // A value stored under another type is treated like a missing one and gives the fallback.
  const float* f = value ? std::get_if<float>(value) : nullptr;
  return f ? *f : fallback;
}

Color Material::GetColor(int id, Color fallback) const {
  const Value* value = Find(id);
  const Color* c = value ? std::get_if<Color>(value) : nullptr;
  return c ? *c : fallback;
}

Texture* Material::GetTexture(int id) const {
  const Value* value = Find(id);
  Texture* const* t = value ? std::get_if<Texture*>(value) : nullptr;
  return t ? *t : nullptr;
}

void Material::SetOverrideTag(std::string_view key, std::string_view value) {
  for (auto& [k, v] : _tags) {
    if (k == key) {
      v = value;
      return;
    }
  }
  _tags.emplace_back(key, value);
}

std::string Material::GetTag(std::string_view key) const {
  for (const auto& [k, v] : _tags) {
    if (k == key) return v;
  }
  return {};
}

void Material::EnableKeyword(std::string_view keyword) {
  // The check keeps the list free of duplicates.
  if (!IsKeywordEnabled(keyword)) _keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  std::erase_if(_keywords, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

VertexEffect Material::EffectAt(double seconds) const {
  VertexEffect effect;
  effect.desaturate = UnitToByte(GetFloat(IntensityId()));
  float flash = GetFloat(AddId());
  float blink = GetFloat(BlinkId());
  if (blink > 0) {
    double phase = std::sin(seconds * blink * 2 * std::numbers::pi);
    // The pulse swings between 0 and 1 and "_Add" acts as its floor. With "_Blink" at 2, second 0
    // gives 0.5 and second 0.125 reaches the peak of 1.
    flash = std::max(flash, static_cast<float>(0.5 + 0.5 * phase));
  }
  effect.flash = UnitToByte(flash);
  // The radius is packed in sixteenths: 2.5 becomes 40, and the byte tops out at 255, just under
  // 16.
  effect.blur = static_cast<uint8_t>(std::lround(std::clamp(GetFloat(BlurId()) * 16.0f, 0.0f, 255.0f)));
  return effect;
}

}  // namespace orvik::platform
