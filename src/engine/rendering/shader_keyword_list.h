// Authored shader values that a renderer's own material takes when it starts or when asked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Material;
class WorldRenderable;
}  // namespace orvik::platform

namespace orvik::engine {

ORVIK_ENUM(KeywordType, std::int32_t, Float = 0, Vector = 1, Color = 2)

// One shader property and its authored value; numbers may be scaled by a random factor.
struct Keyword {
  std::string Key;
  KeywordType Type = KeywordType::Float;
  bool Random = false;
  platform::Color Color = platform::colors::White;
  std::vector<float> Values;

  // The value at `index`, 1 past the list; times a draw from [0, 1) when random.
  float GetValue(std::size_t index) const;
  void Apply(platform::Material& material) const;
};

class ShaderKeywordList final : public platform::Component {
 public:
  std::vector<Keyword> keywords;

  // Applies every keyword, in order, to the renderer's own material.
  void Set();
  void Start() override { Set(); }

 private:
  generic::Ref<platform::WorldRenderable> _renderer;
  bool _looked = false;
};

}  // namespace orvik::engine
