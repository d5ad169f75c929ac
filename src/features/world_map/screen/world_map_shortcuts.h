// A bar of the world map's shortcut buttons: the mediator turns each on or off, and each fades in or
// out and reports its press by kind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Button;
class CanvasGroup;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::world_map {

ORVIK_ENUM(Shortcut, std::int32_t, Undefined = 0, LevelPacks = 1, PvpButton = 2, DailyBoss = 3, Mines = 4,
           Castle = 5, CastleShield = 10, CastleRules = 11, CastleKing = 12)

// One button of a bar, on the node that it shows and hides.
class ShortcutButton final : public platform::Component {
 public:
  generic::Ref<platform::Button> _button;
  generic::Ref<platform::Node> _glow;
  generic::Ref<platform::Label> _text;
  // The plate under the text, shown while there is a text to read on the map.
  generic::Ref<platform::Node> _plate;
  Shortcut Type = Shortcut::Undefined;

  platform::Node* Root() const { return &OwnerNode(); }
  platform::CanvasGroup* Group() const;
  static void Describe(platform::Fields<ShortcutButton>& f);
};

class WorldMapShortcuts final : public platform::Component {
 public:
  static constexpr float ButtonShowSpeed = 6;

  // The kinds this bar serves, as numbers.
  std::vector<std::int32_t> _enabled;

  generic::Enevt<Shortcut> OnClick;

  void Awake() override;
  void ToggleButton(Shortcut type, bool isEnabled);
  void ToggleGlow(Shortcut type, bool isEnabled);
  void SetupText(Shortcut type, const std::string& text);
  void LateUpdate(const platform::FrameTime& time) override;
  // Shown: active and fully faded in.
  bool IsShown(Shortcut type) const;
  static void Describe(platform::Fields<WorldMapShortcuts>& f);

 private:
  ShortcutButton* Find(Shortcut type) const;
  bool Step(ShortcutButton& button, bool show, bool force, float delta);
  void StepList(std::vector<generic::Ref<ShortcutButton>>& list, bool show, bool force, float delta);

  std::vector<generic::Ref<ShortcutButton>> _buttons, _show, _hide;
  bool _firstTransition = true;
};

}  // namespace orvik::features::world_map
