#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Button;
class Graphic;
class LayoutElement;
class Material;
class RectTransform;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// Recolours graphics when the button on its node becomes interactable or stops being so; the state
// found when it wakes counts as seen, so nothing changes until the state does. Under a button that draws
// the disabled look they keep their interactable colour, the look dimming them.
class ButtonStateRecolor final : public platform::Component {
 public:
  struct ButtonStateRecolorEntry {
    generic::Ref<platform::Graphic> Graphic;
    platform::Color InteractableColor = platform::colors::White;
    platform::Color NonInteractableColor = platform::colors::White;
    static void Describe(platform::Fields<ButtonStateRecolorEntry>& f);
  };

  std::vector<ButtonStateRecolorEntry> _entries;

  void Awake() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<ButtonStateRecolor>& f);

 private:
  generic::Ref<platform::Button> _button;
  bool _isInteractable = false;
};

// Keeps the graphic on its node in its own colour while enabled, else in the disabled colour.
class ChangeColorIfDisabled final : public platform::Component {
 public:
  bool Enabled = true;
  platform::Color _disabledColor = platform::colors::White;

  void Awake() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<ChangeColorIfDisabled>& f);

 private:
  generic::Ref<platform::Graphic> _graphic;
  platform::Color _initialColor = platform::colors::White;
};

// Centres its active children on one row, their anchored positions `Distance` apart.
class UIHorizontalLayout final : public platform::Component {
 public:
  float GetDistance() const { return _distance; }
  void SetDistance(float distance);
  void Arrange();

  void OnEnable() override { Arrange(); }
  void Start() override { Arrange(); }
  static void Describe(platform::Fields<UIHorizontalLayout>& f);

 private:
  float _distance = 0;
};

// Stacks its children in a row, a column or a grid, sized from their layout elements (flexible
// ones sharing the free space) or from a fixed cell size.
class UniversalLayout final : public platform::Component {
 public:
  ORVIK_MEMBER_ENUM(LayoutType, std::int32_t, None = 0, HLine = 1, VLine = 2, HGrid = 3, VGrid = 4)

  glm::vec2 GridSize{0, 0};
  glm::vec2 Spacing{0, 0};
  LayoutType Type = LayoutType::None;
  bool CacheObjects = true;
  bool UseLayoutElements = true;
  bool UpdateOnAwake = true;
  bool UpdateOnStart = false;
  bool UpdateOnEnable = true;

  // Lays the children out again.
  void Upd();
  // Takes the children anew; called when they change.
  void UpdCache();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  static void Describe(platform::Fields<UniversalLayout>& f);

 private:
  using Cached = std::pair<generic::Ref<platform::RectTransform>, generic::Ref<platform::LayoutElement>>;
  static glm::vec2 GetSize(const platform::RectTransform& child, const platform::LayoutElement* element,
                           float adoptWidth, float adoptHeight);

  std::vector<Cached> _cache;
  bool _awake = false;
};

// The shared material of the additive UI shader.
class UIAdd {
 public:
  static constexpr std::string_view ShaderName = "UI/Add";
  static platform::Material* Get();
};

// The shared materials of the grey-out UI shader, one for each pair of values: 1 greys an element
// out, 0 leaves it as it is; `add` brightens it.
class UIDesaturate {
 public:
  static constexpr std::string_view ShaderName = "UI/Desaturate";
  static constexpr std::string_view IntensityProp = "_Intensity";
  static constexpr std::string_view AddProp = "_Add";
  static platform::Material* Get(float desaturateValue, float add);
};

}  // namespace orvik::ui
