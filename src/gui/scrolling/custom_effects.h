#pragma once

#include <cstdint>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "platform/canvas/graphic.h"
#include "platform/render/vertex.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::platform {
class Node;
}

namespace orvik::gui {

// A mesh effect on a parent node that acts on every graphic below it, down to the next effect.
class CustomEffectBase : public platform::Component {
 public:
  virtual void ModifyMesh(platform::Mesh& mesh) = 0;

  // Gives every graphic below the effect, inactive ones included, the component that serves it.
  void SetEffectComponentToAllChildGraphics();
  void SetEffectComponentToAllChildGraphics(platform::Node& transform);
  // Marks every served graphic below `target` (not below a nested effect) for rebuilding.
  void SetDirty();
  void SetDirty(platform::Node& target);

  // Stores a changed value and marks the subtree dirty; false when the value was the same.
  template <class T>
  bool SetProperty(T& current, const T& value) {
    if (current == value) return false;
    current = value;
    SetDirty();
    return true;
  }

  // The vertex at t (clamped to 0 .. 1) between two: positions and texture coordinates straight,
  // colour channels truncated.
  static platform::Vertex Leap(const platform::Vertex& a, const platform::Vertex& b, float t);

  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void OnDestroy() override { SetDirty(); }
};

// The thin part on a graphic that hands its mesh to the nearest effect above it.
class CustomEffectComponent final : public platform::Component, public platform::IMeshModifier {
 public:
  CustomEffectBase* EffectParent() const { return _effectParent.Get(); }
  void SetParent(CustomEffectBase* parent) { _effectParent = generic::Ref<CustomEffectBase>(parent); }
  // With `updateParent` the nearest effect on the node or above is looked up first.
  void SetDirty(bool updateParent);
  void ModifyMesh(platform::Mesh& mesh) override;

  void OnEnable() override { SetDirty(true); }
  void OnDisable() override { SetDirty(true); }
  void OnParentChanged() override { SetDirty(true); }

 private:
  generic::Ref<CustomEffectBase> _effectParent;
};

ORVIK_ENUM(EffectAxis, std::int32_t, Horizontal = 0, Vertical = 1)

// Cuts each graphic's triangles into thin slices across one axis and bends them onto a cylinder,
// so that the items of a 3D wheel picker look curved.
class CustomWheelEffect3D final : public CustomEffectBase {
 public:
  EffectAxis _layout = EffectAxis::Vertical;
  float _polygonSplitLength = 10.0F;
  float _radius = 50.0F;

  EffectAxis layout() const { return _layout; }
  void SetLayout(EffectAxis value) { SetProperty(_layout, value); }
  float polygonSplitLength() const { return _polygonSplitLength; }
  void SetPolygonSplitLength(float value) { SetProperty(_polygonSplitLength, value); }
  float radius() const { return _radius; }
  void SetRadius(float value) { SetProperty(_radius, value); }

  void ModifyMesh(platform::Mesh& mesh) override { SplitAndCurveMesh(mesh); }
  void SplitAndCurveMesh(platform::Mesh& mesh);
  // True when the plane lies strictly between the two distances, with the fraction at which it does.
  static bool Intersect(float d0, float d1, float planeD, float& rate);

  void Awake() override { SetEffectComponentToAllChildGraphics(); }
  static void Describe(platform::Fields<CustomWheelEffect3D>& f);
};

}  // namespace orvik::gui
