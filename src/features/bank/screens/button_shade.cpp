/*
 * Copies the look of one node's rect onto this component's own rect in every late update. With
 * either side missing it does nothing.
 */
#include "features/bank/screens/button_shade.h"

#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::features::bank {

void ButtonShade::LateUpdate(const platform::FrameTime& /*time*/) { Follow(); }

void ButtonShade::Follow() {
  const platform::Node* face = _face.Get();
  platform::RectTransform* shade = platform::RectTransform::Find(OwnerNode());
  if (face == nullptr || shade == nullptr) return;
  const platform::RectTransform* faceRect = platform::RectTransform::Find(*face);
  // A face without a rect yields the default look, which replaces whatever the shade took earlier.
  const platform::DrawLook look = faceRect != nullptr ? faceRect->Look() : platform::DrawLook{};
  if (!(shade->Look() == look)) shade->SetLook(look);
}

void ButtonShade::Describe(platform::Fields<ButtonShade>& f) { f.Required("_face", &ButtonShade::_face); }

}  // namespace orvik::features::bank
