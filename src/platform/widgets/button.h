#pragma once

#include "platform/templates/scene_event.h"
#include "platform/widgets/selectable.h"

namespace orvik::platform {

// A pressable widget: a click, or Return or Space while it has the keyboard, raises onClick.
class Button : public Selectable, public IPointerClickHandler, public IKeyHandler {
 public:
  SceneEvent<> onClick;

  // Raises onClick as a click would, when the button is interactable.
  void Press();

  void OnPointerClick(PointerEventData& data) override;
  bool OnKey(const KeyEvent& key) override;

  static void Describe(Fields<Button>& f);
};

}  // namespace orvik::platform
