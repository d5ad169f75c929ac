#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/render/color.h"
#include "platform/render/draw_list.h"
#include "platform/render/vertex.h"

namespace orvik::platform {

class Texture;

// A shader name with a bag of properties by id and keywords by name. The properties that the batching
// renderer knows ("_Color", "_Intensity", "_Add", "_Blink", "_Blur") and the shader's blend mode become
// the vertex colour, effect and batch state; solid shapes add "_EmissionColor", scaled by its alpha, to
// their lit colour while the keyword "_EMISSION" is on; every other property is only kept.
class Material {
 public:
  using Value = std::variant<float, Color, glm::vec4, glm::mat4, Texture*>;

  // "UI/Default", "UI/Add" (additive), "UI/Desaturate", "Sprites/Default", "Sprites/Additive" or any
  // other name, which draws like the default.
  explicit Material(std::string shader = "UI/Default");

  // The process-wide id of a property name; the same name always gives the same id.
  static int PropertyId(std::string_view name);

  const std::string& Shader() const { return _shader; }
  void SetShader(std::string shader);

  void Set(int id, Value value);
  void Set(std::string_view name, Value value) { Set(PropertyId(name), std::move(value)); }
  const Value* Find(int id) const;
  bool Has(int id) const { return Find(id) != nullptr; }
  float GetFloat(int id, float fallback = 0) const;
  Color GetColor(int id, Color fallback = colors::White) const;
  Texture* GetTexture(int id) const;

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  // The enabled keywords, in the order they were enabled.
  const std::vector<std::string>& Keywords() const { return _keywords; }

  // The drawing order the shader would give, overridden when 0 or more; and shader tags by key. Both
  // are only kept: the batching renderer orders by sorting order and distance.
  int RenderQueue() const { return _renderQueue; }
  void SetRenderQueue(int queue) { _renderQueue = queue; }
  void SetOverrideTag(std::string_view key, std::string_view value);
  // The overridden tag, or empty.
  std::string GetTag(std::string_view key) const;

  // What the renderer draws: the blend mode, the tint ("_Color") and the effects at a time in seconds
  // (blinking is a pulse of white at "_Blink" pulses a second).
  BlendMode Blend() const { return _blend; }
  Color Tint() const { return GetColor(ColorId()); }
  VertexEffect EffectAt(double seconds) const;

  bool operator==(const Material&) const = default;

  static int ColorId();
  static int IntensityId();
  static int AddId();
  static int BlinkId();
  static int BlurId();
  static int EmissionColorId();
  static constexpr std::string_view EmissionKeyword = "_EMISSION";

 private:
  std::string _shader;
  BlendMode _blend = BlendMode::Alpha;
  std::vector<std::pair<int, Value>> _properties;
  std::vector<std::string> _keywords;
  int _renderQueue = -1;
  std::vector<std::pair<std::string, std::string>> _tags;
};

}  // namespace orvik::platform
