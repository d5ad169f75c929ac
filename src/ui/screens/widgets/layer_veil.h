#pragma once

#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// Marks the veil of a screen or popup, or of a dialog laid over it inside the screen or popup: a graphic
// that covers what lies beneath its layer and takes the taps meant for it. Of the veils of one screen
// that stand open, only the last drawn lays its dim, in the colour its layout gave it, and the others
// draw clear, so that a dialog over a dialog leaves the game dimmed as under one and the dialog beneath
// dimmed once.
class LayerVeil final : public platform::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(platform::Fields<LayerVeil>& f);

  // Keeps the veil clear while `clear` holds, whether or not it is on top: a popup shown over a screen
  // that dims the game already lays no dim of its own under its own dialogs.
  void HoldClear(bool clear);

  // Lays the one dim on the top veil of the screen that holds `node` and clears the rest.
  static void Arrange(platform::Node& node);

 private:
  platform::Color Dim();
  void Lay(bool dim);

  platform::Color _dim{0, 0, 0, 0};
  bool _read = false;
  bool _held = false;
};

}  // namespace orvik::ui
