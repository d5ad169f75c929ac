// One player in the list shown after a battle while the others still watch theirs: the name, the mark
// of a player who has finished watching (or has left), the rank, and the selection of the board on
// screen or of this round's opponent; a tap watches a player who is still in a battle.
#pragma once

#include <functional>

#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class CanvasImage;
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class PlayerPortrait;
}
namespace orvik::gui {
class ImageBind;
}

namespace orvik::features::autochess {

struct ChessWaitUserData;

class ChessWaitUser final : public platform::Component {
 public:
  static constexpr const char* ReadyIcon = "chess_player_ready";
  static constexpr const char* InactiveIcon = "chess_player_inactive";

  generic::Ref<platform::Node> _root;
  generic::Ref<ui::PlayerPortrait> _portrait;
  generic::Ref<platform::Label> _title;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::CanvasImage> _selection;
  generic::Ref<gui::ImageBind> _rank;
  generic::Ref<platform::Node> _button;

  // None hides the row.
  void SetData(const ChessWaitUserData* data);
  bool Clickable() const { return static_cast<bool>(_clicked); }
  void OnClick();

  static void Describe(platform::Fields<ChessWaitUser>& f);

 private:
  std::function<void()> _clicked;
};

}  // namespace orvik::features::autochess
