// A storey of a tower in the Tower game, and a tower: a stack of storeys on a base object.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/routines_set.h"
#include "generic/routines/steps.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::platform {
template <class T>
class Fields;
}

namespace orvik::onboarding {

ORVIK_ENUM(TowerLevelVariant, std::int32_t, Normal = 0, Bottom = 1, Top = 2, TopBoss = 3)

// One storey: its wall model, where its first character stands, its height and its collapse.
class TowerLevel final : public platform::Component {
 public:
  generic::Ref<platform::Node> _characterRoot;
  generic::Ref<platform::Node> _wallRoot;
  std::vector<platform::TemplateRef> _variants;
  platform::TemplateRef _bottomVariant;
  platform::TemplateRef _topVariant;
  platform::TemplateRef _topBossVariant;
  platform::TemplateRef _collapseEffect;
  float _collapseScale = 5;  // collapse fractions a second
  float _height = 1;

  // The ordinary wall model chosen last, shared by every storey.
  static inline int PrevVariant = 0;

  float Height() const { return _height; }
  float CollapseScale() const { return _collapseScale; }
  platform::Node* CharacterRoot() const { return _characterRoot.Get(); }
  // Where the storey rests in the world.
  glm::vec3 PlacePosition{0};
  platform::Node* Wall() const { return _wall.Get(); }

  // Picks and makes the wall model: two storeys made one after the other never share an ordinary one.
  void Init(TowerLevelVariant variant);
  // Makes the collapse effect and plays it a moment later, unless the storey is gone by then.
  void PlayCollapse();
  // Lets at least `delay` seconds of frame time pass, then runs the action.
  generic::Steps Wait(float delay, std::function<void()> action);

  void Update(const platform::FrameTime& time) override;
  void OnDisable() override;
  static void Describe(platform::Fields<TowerLevel>& f);

 private:
  generic::Ref<platform::Node> _wall;
  generic::RoutinesSet _routines;
};

// A tower: its base object and its storeys, lowest first. A collapsed storey stays in the list, hidden.
class Tower {
 public:
  explicit Tower(platform::Node* root) : _root(root) {}

  platform::Node* Root() const { return _root.Get(); }
  const std::vector<generic::Ref<TowerLevel>>& LevelList() const { return _levels; }
  // Puts the storey on the base, keeping its local placement, and restacks the tower.
  void AddLevel(TowerLevel& level);
  // Only takes it out of the list.
  void RemoveLevel(TowerLevel& level);
  // Stacks every storey from the base by the heights below it, full size and shown.
  void Refresh();

 private:
  generic::Ref<platform::Node> _root;
  std::vector<generic::Ref<TowerLevel>> _levels;
};

}  // namespace orvik::onboarding
