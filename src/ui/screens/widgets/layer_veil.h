#pragma once

#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// Marks the veil of a screen or of a dialog laid over it inside the screen: a graphic that covers what
// lies beneath its layer and takes the taps meant for it. Of the veils of one screen that stand open,
// only the last drawn lays its dim, in the colour its layout gave it, and the others draw clear, so that
// a dialog over a dialog leaves the game dimmed as under one and the dialog beneath dimmed once.
class LayerVeil final : public platform::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(platform::Fields<LayerVeil>& f);

  // Lays the one dim on the top veil of the screen that holds `node` and clears the rest.
  static void Arrange(platform::Node& node);

 private:
  void ReadDim();
  void Lay(bool dim);

  platform::Color _dim{0, 0, 0, 0};
  bool _read = false;
};

}  // namespace orvik::ui
