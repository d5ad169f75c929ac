/*
 * Shows one waiting player from a ChessWaitUserData, or hides the row when given null. SetData
 * stores the tap handler first and derives the button's state from it, then fills the images and
 * the title; OnClick runs the stored handler.
 */
#include "features/autochess/hud/chess_wait_user.h"

#include "features/autochess/hud/chess_match_rows.h"
#include "gui/sprites/image_bind.h"
#include "gui/sprites/sprite_manager.h"
#include "model/players/avatar.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "ui/screens/widgets/player_portrait.h"

namespace orvik::features::autochess {

namespace {

template <class T>
void ShowImage(const generic::Ref<T>& image, bool value) {
  if (auto* i = image.Get()) i->OwnerNode().SetActive(value);
}

}  // namespace

void ChessWaitUser::SetData(const ChessWaitUserData* data) {
  if (auto* root = _root.Get()) root->SetActive(data != nullptr);
  // Null data clears the handler as well, so a hidden row does not stay Clickable with the
  // previous player's action.
  _clicked = data != nullptr ? data->OnClick : nullptr;
  // Without a button node of its own the row searches from its root. The search includes inactive
  // nodes because the root may just have been switched off above, and the button must still be
  // made non-interactable.
  platform::Node* buttonRoot = _button ? _button.Get() : _root.Get();
  if (buttonRoot != nullptr) {
    if (auto* button =
            buttonRoot->GetComponentInChildren<platform::Button>(platform::Search::IncludeInactive))
      button->SetInteractable(static_cast<bool>(_clicked));
  }
  if (data == nullptr) return;
  ShowImage(_selection, data->ShowSelection);
  if (auto* selection = _selection.Get()) selection->SetColor(data->SelectionColor);
  if (auto* portrait = _portrait.Get()) {
    // The producer's resolved avatar; without one, only a value that names a sprite shows: the row
    // reads neither the icon table nor the accounts' pictures.
    const std::string avatar = data->User ? data->User->Avatar : std::string();
    // The resolved avatar comes first; the user's string is tried in its absence, and a missing
    // user counts as an empty string.
    if (data->Avatar) {
      portrait->Setup(data->Avatar.get(), false, false);
    } else if (avatar.empty() || avatar.rfind("xel://", 0) == 0 ||
               gui::SpriteManager::FindSprite(avatar, false) == nullptr) {
      portrait->Setup(nullptr, false, false);
    } else {
      model::Avatar icon;
      icon.icon = avatar;
      portrait->Setup(&icon, false, false);
    }
  }
  if (auto* title = _title.Get()) title->SetText(data->Title);
  const bool marked = data->Icon != ChessWaitIcon::None;
  ShowImage(_icon, marked);
  // The sprite follows Icon while the tint follows the separate Inactive flag, red when set and
  // green otherwise, so the producer has to keep the two in step.
  if (auto* icon = _icon.Get(); icon != nullptr && marked) {
    icon->SetSpriteName(data->Icon == ChessWaitIcon::Inactive ? InactiveIcon : ReadyIcon);
    icon->SetColor(data->Inactive ? platform::Color{1, 0, 0, 0.5F} : platform::Color{0, 0.8F, 0, 0.5F});
  }
  // An empty rank name hides the image and leaves its last sprite unchanged.
  ShowImage(_rank, !data->RankIcon.empty());
  if (auto* rank = _rank.Get(); rank != nullptr && !data->RankIcon.empty())
    rank->SetSpriteName(data->RankIcon);
}

void ChessWaitUser::OnClick() {
  if (_clicked) _clicked();
}

void ChessWaitUser::Describe(platform::Fields<ChessWaitUser>& f) {
  using Self = ChessWaitUser;
  f.Optional("_root", &Self::_root)
      .Optional("_portrait", &Self::_portrait)
      .Optional("_title", &Self::_title)
      .Optional("_icon", &Self::_icon)
      .Optional("_selection", &Self::_selection)
      .Optional("_rank", &Self::_rank)
      .Optional("_button", &Self::_button)
      .Method("OnClick", &Self::OnClick);
}

}  // namespace orvik::features::autochess
