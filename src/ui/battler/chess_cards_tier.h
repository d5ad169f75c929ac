// The header of a tier in a card list: the tier's title on a bar of its colour.
#pragma once

#include <string>

#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::platform {
class CanvasImage;
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

class ChessCardsTier final : public platform::RecyclingCell {
 public:
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::CanvasImage> _background;

  void SetData(const std::string& title, platform::Color color);

  static void Describe(platform::Fields<ChessCardsTier>& f);
};

}  // namespace orvik::ui
