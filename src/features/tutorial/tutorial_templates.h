// The pieces of the tutorial's step visuals: overlays moved over the HUD while a step shows, dialogs
// copied from their templates and filled with avatars and texts, and buttons that wait a moment.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/canvas/layout_follower.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "ui/hud/shortcut_types.h"

namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::platform {
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class ScreenManager;
}

namespace orvik::features::tutorial {

// Moves the step's own objects into place while it is enabled (the button-blocking overlays over the
// HUD, the rest above their siblings) and makes copies of its templates, whose buttons confirm the step.
class TutorialTemplateSelector final : public platform::Component {
 public:
  static constexpr const char* TemplatesRootName = "Templates";
  // The overlays that block HUD buttons; they live under the HUD while shown.
  static constexpr const char* BlockButtonsObjectNames[] = {
      "BlockButtons", "BlockAllButtons", "BlockAllExceptHeroesButton", "BlockAllExceptMapButton",
      "BlockAllExceptHeroesAndMapButton"};

  generic::Enevt<> OnContinue;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  static bool IsBlockingOverlay(const std::string& name);
  static void Describe(platform::Fields<TutorialTemplateSelector>& f);

 private:
  void OnContinueClick();

  std::vector<generic::Ref<platform::Node>> _templates;
  std::vector<platform::TemplateRef> _prefabs;
  generic::Ref<platform::Node> _templatesRoot;
  std::vector<generic::Ref<platform::Node>> _instances;
};

// A dialog made from its template while enabled, with the step's avatars and texts.
class TutorialDialogTemplateSelector final : public platform::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  platform::Node* TemplateObject() const { return _templateObject.Get(); }
  static void Describe(platform::Fields<TutorialDialogTemplateSelector>& f);

 private:
  platform::TemplateRef _dialog;
  std::vector<std::string> _avatars;
  std::vector<std::string> _texts;
  generic::Ref<platform::Node> _templateObject;
};

// A tutorial dialog: avatars, messages and a continue button that confirms it, usable after a delay.
class TutorialDialogTemplate final : public platform::Component {
 public:
  static constexpr const char* HeroNpcMark = "hero_npc";

  generic::Enevt<> OnContinue;

  void Awake() override;
  // Slots and labels beyond the lists stay as they are; a missing list changes nothing.
  void SetData(const std::vector<std::string>* avatarIDs, const std::vector<std::string>* textIDs);
  static void Describe(platform::Fields<TutorialDialogTemplate>& f);

 private:
  void OnContinueClick();
  generic::Steps EnableLater(float seconds);

  std::vector<generic::Ref<gui::ImageBind>> _avatars;
  std::vector<generic::Ref<platform::Label>> _messages;
  generic::Ref<gui::ActionButton> _continueButton;
  float _delay = 0;
};

// Stands a step's hint under the HUD's list-of-places button it names, its arrow pointing up at that
// button: the list orders and wraps its buttons by the places open to the player, so no one spot fits.
// It stands the hint by its top middle, and keeps its place while the button is not shown. Given a
// second hint that points down (`over`), it stands that one over the button, by its bottom middle,
// where a button of the list stands under the named one and none over it: the hint under it covered
// the buttons of the rows below, their names and pictures. Given a third that points left (`beside`), it
// stands that one at the button's right, by its left middle, in place of the one over it, where the
// button ends its row and the screen has room there: over a button of the list's first row the hint
// reached the HUD's bars above the list. Without `under`, the hint it places is its own node.
class TutorialHintAtShortcut final : public platform::LayoutFollower {
 public:
  // Lays out what it shows each frame once the frame's layout is computed, before the canvases are built.
  void FollowLayout() override;
  static void Describe(platform::Fields<TutorialHintAtShortcut>& f);

 private:
  // Stands `hint` with its pivot, in its parent's units, at the world point `at`.
  static void Stand(platform::Node& hint, glm::vec2 at, glm::vec2 pivot);

  ui::ShortcutButtonType _shortcut = ui::ShortcutButtonType::Undefined;
  float _gap = 2.0F;
  generic::Ref<platform::Node> _under, _over, _beside;
};

// A button that turns usable only some time after each enabling.
class TutorialDelayedButton final : public platform::Component {
 public:
  void OnEnable() override;
  static void Describe(platform::Fields<TutorialDelayedButton>& f);

 private:
  generic::Steps EnableLater(float seconds);

  float _delay = 1.5f;
  generic::Ref<gui::ActionButton> _button;
  std::shared_ptr<generic::IRoutine> _wait;
};

}  // namespace orvik::features::tutorial
