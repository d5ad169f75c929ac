/*
 * Turns owners, member lists and power figures into what the castle screens display. An owner's
 * data may carry several looks at once, and the icon settles on one when it is filled. The
 * portrait row reuses its items, hiding spare ones and cloning the first when it runs short, so an
 * item's index stays valid for its click.
 */
#include "features/realms/castles/castle_widgets.h"

#include <algorithm>

#include "generic/numbers/big_number.h"
#include "generic/text/string_extensions.h"
#include "gui/sprites/image_bind.h"
#include "model/players/avatar.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/templates/instantiate.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/screens/widgets/hero_animated_avatar.h"
#include "ui/screens/widgets/player_portrait.h"

namespace orvik::features::realms {

// Without an avatar only the title is set. An empty avatar can bring both a picture and an icon;
// SetData then prefers the picture.
CastleUserUIData::CastleUserUIData(std::string name, const model::IAvatar* avatar) : title(std::move(name)) {
  if (avatar == nullptr) return;
  if ((avatar->UseXelAvatar() || avatar->UseEmptyAvatar()) && avatar->AvatarFunction())
    portrait = avatar->AvatarFunction()();
  if (!avatar->UseXelAvatar()) icon = avatar->Icon();
  this->avatar = avatar->AnimatedAvatar();
}

void CastleUIUserIcon::SetData(const CastleUserUIData& data) {
  platform::SetText(_title, data.title);
  // With a limit of 190 and a padding of 60, a name 150 wide gives a frame of 210, and one 300
  // wide is cut to 190 and gives 250.
  if (platform::RectTransform* frame = _frame.Get(); frame && _title.Get()) {
    const float needed = _title->Measure(_frameWidthLimit).x;
    frame->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal,
                                     std::min(needed, _frameWidthLimit) + _framePadding);
  }
  bool shown = false;
  // The image is handed a bare pointer, so this member keeps the texture alive while it is on
  // screen.
  _shown = data.portrait;
  if (platform::RawImage* portrait = _portrait.Get()) {
    portrait->SetTexture(_shown.get());
    portrait->OwnerNode().SetActive(_shown != nullptr);
  }
  shown = _shown != nullptr;
  if (ui::HeroAnimatedAvatar* animated = _avatar.Get()) {
    // The order is picture, animated avatar, sprite. A name the animated avatar does not know
    // leaves shown false, so the sprite gets its turn.
    const bool animate = !shown && !generic::IsBlank(data.avatar) && animated->IsValidAvatarName(data.avatar);
    animated->SetAvatar(animate ? data.avatar : std::string());
    animated->OwnerNode().SetActive(animate);
    shown = shown || animate;
  }
  if (gui::ImageBind* icon = _icon.Get()) {
    const bool useIcon = !shown && !generic::IsBlank(data.icon);
    if (useIcon) icon->SetSpriteName(data.icon);
    icon->OwnerNode().SetActive(useIcon);
  }
}

void CastleUIUserIcon::OnClick() {
  if (_onClick) _onClick();
}

// Switches only the listed objects; the icon's own node is left as it is.
void CastleUIUserIcon::SetActive(bool active) {
  for (const auto& node : _actives) platform::SetActive(node, active);
}

void CastleUIUserIcon::Describe(platform::Fields<CastleUIUserIcon>& f) {
  f.Optional("_title", &CastleUIUserIcon::_title)
      .Optional("_frame", &CastleUIUserIcon::_frame)
      .Optional("_avatar", &CastleUIUserIcon::_avatar)
      .Optional("_icon", &CastleUIUserIcon::_icon)
      .Optional("_portrait", &CastleUIUserIcon::_portrait)
      .Optional("_actives", &CastleUIUserIcon::_actives)
      .Optional("_frameWidthLimit", &CastleUIUserIcon::_frameWidthLimit)
      .Optional("_framePadding", &CastleUIUserIcon::_framePadding)
      .Method("OnClick", &CastleUIUserIcon::OnClick);
}

void PlayerPortraitsList::Adopt(platform::Node& object) {
  Item item;
  item.Object = &object;
  item.Portrait = object.GetComponentInChildren<ui::PlayerPortrait>(platform::Search::IncludeInactive);
  if (item.Portrait.Get() == nullptr) item.Portrait = object.GetComponent<ui::PlayerPortrait>();
  item.Button = object.GetComponent<platform::Button>();
  if (item.Button.Get() == nullptr)
    item.Button = object.GetComponentInChildren<platform::Button>(platform::Search::IncludeInactive);
  // The index is taken before the item is added and stays fixed in the click handler, so items
  // must not be removed or reordered.
  const auto index = static_cast<std::int32_t>(_items.size());
  if (platform::Button* button = item.Button.Get())
    button->onClick.Listeners.Please(
        true, generic::Handler<>::Closure(this, [this, index] { OnClick.Dispatch(index); }));
  _items.push_back(std::move(item));
}

void PlayerPortraitsList::Resize(std::size_t count) {
  platform::Node* root = _itemsRoot.Get();
  if (root == nullptr) return;
  // The children already under the root are taken over once, on first use; later items come only
  // from cloning.
  if (!_collected) {
    _collected = true;
    for (std::size_t i = 0; i < root->ChildCount(); ++i) Adopt(root->Child(i));
  }
  // Going from 5 items to 3 hides items 4 and 3, and growing skips this loop. With no child to
  // clone from, the list stays empty whatever the count.
  for (std::size_t i = _items.size(); i-- > count;) _items[i].Object->SetActive(false);
  while (_items.size() < count && !_items.empty()) Adopt(platform::Instantiate(*_items.front().Object, root));
  for (std::size_t i = 0; i < count && i < _items.size(); ++i) _items[i].Object->SetActive(true);
}

void PlayerPortraitsList::Setup(const std::vector<std::shared_ptr<const model::IAvatar>>* players) {
  const std::size_t count = players ? players->size() : 0;
  Resize(count);
  // Bounded by both sizes, as Resize may end with fewer items than players.
  for (std::size_t i = 0; i < count && i < _items.size(); ++i)
    if (ui::PlayerPortrait* portrait = _items[i].Portrait.Get())
      portrait->Setup((*players)[i].get(), i == 0, false);
}

void PlayerPortraitsList::Describe(platform::Fields<PlayerPortraitsList>& f) {
  f.Required("_itemsRoot", &PlayerPortraitsList::_itemsRoot);
}

void PowerSlider::Setup(std::int64_t left, std::int64_t right) {
  const double l = static_cast<double>(std::max<std::int64_t>(left, 0));
  const double r = static_cast<double>(std::max<std::int64_t>(right, 0));
  // Powers of 300 and 100 give 0.75. Two zeros take the half, which avoids dividing by zero, and a
  // negative power counts as zero. The sum is made in double, so two large values cannot overflow.
  _position = l + r > 0 && l != r ? static_cast<float>(l / (l + r)) : 0.5F;
  if (platform::CanvasImage* fill = _fill.Get()) fill->SetFillAmount(_position);
  platform::SetText(_leftText, generic::BigNumber::ShortenToString(std::max<std::int64_t>(left, 0)));
  platform::SetText(_rightText, generic::BigNumber::ShortenToString(std::max<std::int64_t>(right, 0)));
}

void PowerSlider::Describe(platform::Fields<PowerSlider>& f) {
  f.Optional("_fill", &PowerSlider::_fill)
      .Optional("_leftText", &PowerSlider::_leftText)
      .Optional("_rightText", &PowerSlider::_rightText);
}

}  // namespace orvik::features::realms
