// The one cell of the onboarding's chat: a player's line with his name, title, clan prefix, arena-rank
// badge and level above the text, and the time it was sent.
#pragma once

#include "generic/lifetime/ref.h"
#include "ui/chat/chat_cell_base.h"

namespace orvik::gui {
class ImageBind;
}
namespace orvik::platform {
class Button;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::onboarding {

class TinyChatMessageLeftUIItem final : public ui::ChatMessageTextUIItem {
 public:
  // Takes a line with its sender; any other record is refused, leaving the cell as it was.
  void SetData(const ui::IChatData& data) override;
  bool AllowPopup() const { return true; }

  void Awake() override;
  static void Describe(platform::Fields<TinyChatMessageLeftUIItem>& f);

 private:
  void OnClick();

  generic::Ref<platform::Label> _titleText;
  generic::Ref<platform::Label> _titul;
  generic::Ref<platform::Label> _clanPrefixText;
  generic::Ref<gui::ImageBind> _arenaRank;
  generic::Ref<platform::Node> _arenaSpacer;
  generic::Ref<platform::Label> _reachedLevel;
  generic::Ref<platform::Button> _button;
  ui::MessageAction _onOpenPopup;
};

}  // namespace orvik::onboarding
