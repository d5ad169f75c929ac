#pragma once

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/world/solid_mesh.h"

namespace orvik::platform {

class Node;
struct Sprite;
template <class T>
class Fields;

// A skinned mesh's name, bones and settings, drawn as a stand-in: a flat-shaded box of `size` round
// `center` that follows its root bone (the first bone, else its own node), or, given a sprite, that
// picture over the box's face toward −z, the box's width and height. Nothing is deformed; with no size
// it draws nothing.
class SkinnedMeshRenderer final : public WorldRenderable {
 public:
  std::string mesh;
  std::vector<generic::Ref<Node>> bones;
  bool updateWhenOffscreen = false;
  glm::vec3 size{0};
  glm::vec3 center{0};
  Color color = colors::White;
  // By name from the shared canvas resources, found when first drawn; none draws the box.
  std::string sprite;

  // The node whose pose the stand-in follows.
  const Node& RootBone() const;
  // The stand-in's corners in world space, as the mesh's vertices would be after skinning.
  std::vector<glm::vec3> WorldVertices() const;

  void Append(DrawList& list, double seconds) override;
  void AppendSeen(DrawList& list, double seconds, const Viewer& viewer) override;
  glm::vec3 SortPoint() const override;
  std::optional<Bounds> WorldBounds() const override;
  static void Describe(Fields<SkinnedMeshRenderer>& f);

 private:
  const SolidMesh& StandIn() const;
  mutable SolidMesh _standIn;
  mutable glm::vec3 _madeSize{-1};
  mutable glm::vec3 _madeCenter{0};
  mutable const Sprite* _sprite = nullptr;
  mutable std::string _lookedSprite;
};

}  // namespace orvik::platform
