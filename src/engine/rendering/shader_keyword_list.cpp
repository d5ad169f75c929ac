/*
 * Pushes authored values into the material of the renderer on the same node. The first Set looks
 * that renderer up and remembers the result, and every keyword then writes one property chosen by
 * its type.
 */
#include "engine/rendering/shader_keyword_list.h"

#include <glm/vec4.hpp>

#include "generic/random/random.h"
#include "platform/render/material.h"
#include "platform/scene/node.h"
#include "platform/world/world_renderable.h"

namespace orvik::engine {

float Keyword::GetValue(std::size_t index) const {
  float value = index < Values.size() ? Values[index] : 1.0f;
  // Each call draws anew, so the four parts of a random vector get separate factors.
  return Random ? value * generic::random_utils::NextFloat() : value;
}

void Keyword::Apply(platform::Material& material) const {
  switch (Type) {
    case KeywordType::Float:
      material.Set(Key, GetValue(0));
      break;
    case KeywordType::Vector:
      material.Set(Key, glm::vec4(GetValue(0), GetValue(1), GetValue(2), GetValue(3)));
      break;
    case KeywordType::Color:
      material.Set(Key, Color);
      break;
  }
}

void ShaderKeywordList::Set() {
  if (!_looked) {
    _renderer =
        generic::Ref<platform::WorldRenderable>(OwnerNode().GetComponent<platform::WorldRenderable>());
    // Marked even when no renderer was found, so one added later is not picked up.
    _looked = true;
  }
  platform::WorldRenderable* renderer = _renderer.Get();
  if (!renderer) return;
  for (const Keyword& keyword : keywords) keyword.Apply(renderer->GetMaterial());
}

}  // namespace orvik::engine
