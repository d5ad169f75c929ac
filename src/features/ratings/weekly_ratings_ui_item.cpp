/*
 * Fills one row of a recycled list and passes its clicks on to the callbacks given with the data.
 * SetData first chooses between a separator and a rating row; for a separator it places the line
 * and returns, leaving the stored row fields as they were. For a rating row it sets each part
 * anew, hiding those without a value, because the same cell may have shown another row before. The
 * click handlers read the ids and callbacks that SetData stored last.
 */
#include "features/ratings/weekly_ratings_ui_item.h"

#include <algorithm>

#include "generic/numbers/big_number.h"
#include "generic/text/string_extensions.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "ui/clans/clan_logo_image.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/widgets/player_portrait.h"

namespace orvik::features::ratings {

using platform::SetActive;
using platform::SetText;

void WeeklyRatingsUIItem::Awake() {
  if (auto* button = _button.Get())
    button->Subscribe(generic::Handler<>(this, &WeeklyRatingsUIItem::OnClick));
  if (auto* button = _watchButton.Get())
    button->Subscribe(generic::Handler<>(this, &WeeklyRatingsUIItem::OnWatchClick));
}

// Copies are taken for the same reason as in OnClick: a refill during the call would replace the
// callback and both ids while they are in use.
void WeeklyRatingsUIItem::OnWatchClick() {
  auto watched = _watched;
  const std::string watchId = _watchId;
  const std::string id = _id;
  if (watched && !watchId.empty()) watched(watchId, id);
}

void WeeklyRatingsUIItem::OnClick() {
  // Copies: the handler may refill this row.
  auto clicked = _clicked;
  const std::string id = _id;
  if (clicked) clicked(_isClan, id);
}

const std::string& WeeklyRatingsUIItem::Name() const { return _name; }

void WeeklyRatingsUIItem::SetData(const WeeklyRatingsUIItemData& data, Clicked clicked, Watched watched) {
  SetActive(_itemRoot, !data.IsSeparator);
  // A cell covered by a neighbour's separator has a span of 0, so both roots end up hidden.
  SetActive(_separatorRoot, data.IsSeparator && data.SeparatorSpan > 0);
  if (data.IsSeparator) {
    // The separator reaches over the cells it covers beside it, so that it reads across the list.
    if (auto* separator = _separatorRoot ? platform::RectTransform::Find(*_separatorRoot.Get()) : nullptr) {
      // Keeps the width at one cell or more; a span of 0 would give a zero-width line and a
      // negative offset.
      const int span = std::max(1, data.SeparatorSpan);
      separator->SetAnchors(glm::vec2(0, 0), glm::vec2(static_cast<float>(span), 1));
      // Anchors stretch over whole cells, the offset adds the gaps between them: a span of 3 with
      // a gap of 10 reaches three cell widths plus 20.
      separator->SetOffsets(glm::vec2(0, 0), glm::vec2(static_cast<float>(span - 1) * data.SeparatorGap, 0));
    }
    return;
  }
  _isClan = data.IsClan;
  _id = data.ID;
  _clicked = std::move(clicked);
  _watched = std::move(watched);
  // A blank id becomes an empty one, so the plain emptiness tests here and in OnWatchClick cover
  // both cases.
  _watchId = generic::IsBlank(data.WatchId) ? std::string() : data.WatchId;
  SetActive(_watchRoot, !_watchId.empty());
  // A row given no click callback does not react to presses.
  if (auto* button = _button.Get()) button->SetInteractable(static_cast<bool>(_clicked));
  // The order decides: the own row keeps its own sprite even in first place, rank 1 takes the
  // first sprite, ranks 2 and 3 the top one, and rank 4 and beyond or no rank the normal one.
  if (auto* background = _background.Get())
    background->SetSpriteName(data.IsOwnRating                 ? _ownSprite
                              : data.Rank == 1                 ? _firstSprite
                              : data.Rank > 0 && data.Rank < 4 ? _topSprite
                                                               : _normalSprite);
  // Rank 0 means no place, which hides the place text and the score icon below.
  SetActive(_placeText, data.Rank > 0);
  SetText(_placeText, std::to_string(data.Rank));
  if (auto* icon = _scoreIcon.Get()) {
    icon->OwnerNode().SetActive(data.Rank > 0);
    icon->SetSpriteName(data.ScoreIcon);
  }
  // A negative score hides the text, while a score of 0 is still shown.
  SetActive(_scoreText, data.Score >= 0);
  SetText(_scoreText, generic::BigNumber::ShortenToString(data.Score));
  // Without a name the result stays empty, so a clan prefix is not shown alone.
  _name =
      data.Name.empty() ? std::string() : ui::UIHelper::AppendFormattedClanPrefix(data.Name, data.ClanPrefix);
  SetActive(_nameText, !_name.empty());
  SetText(_nameText, _name);
  if (auto* avatar = _avatar.Get()) {
    avatar->OwnerNode().SetActive(!data.IsClan);
    if (!data.IsClan) avatar->Setup(data.Avatar.get(), data.IsClanLeader, data.IsOwnRating);
  }
  if (auto* logo = _clanLogo.Get()) {
    logo->OwnerNode().SetActive(data.IsClan);
    if (data.IsClan) {
      // The logo is initialized when the cell first shows a clan, and the flag keeps later refills
      // from doing it again.
      if (!_logoReady) logo->Initialize();
      _logoReady = true;
      logo->UpdateLogo(data.Logo, data.ClanPrivacy);
    }
  }
  const bool flag = data.ShowLocation && !data.Flag.empty();
  SetActive(_flagRoot, flag);
  if (flag)
    if (auto* image = _flag.Get()) image->SetSpriteName(data.Flag);
}

// SetData tests the optional widgets it calls directly for null, so a layout may lack them.
void WeeklyRatingsUIItem::Describe(platform::Fields<WeeklyRatingsUIItem>& f) {
  f.Required("_itemRoot", &WeeklyRatingsUIItem::_itemRoot)
      .Required("_separatorRoot", &WeeklyRatingsUIItem::_separatorRoot)
      .Required("_placeText", &WeeklyRatingsUIItem::_placeText)
      .Required("_nameText", &WeeklyRatingsUIItem::_nameText)
      .Required("_scoreText", &WeeklyRatingsUIItem::_scoreText)
      .Required("_background", &WeeklyRatingsUIItem::_background)
      .Required("_button", &WeeklyRatingsUIItem::_button)
      .Optional("_flagRoot", &WeeklyRatingsUIItem::_flagRoot)
      .Optional("_flag", &WeeklyRatingsUIItem::_flag)
      .Optional("_scoreIcon", &WeeklyRatingsUIItem::_scoreIcon)
      .Optional("_avatar", &WeeklyRatingsUIItem::_avatar)
      .Optional("_clanLogo", &WeeklyRatingsUIItem::_clanLogo)
      .Optional("_watchRoot", &WeeklyRatingsUIItem::_watchRoot)
      .Optional("_watchButton", &WeeklyRatingsUIItem::_watchButton)
      .Optional("_ownSprite", &WeeklyRatingsUIItem::_ownSprite)
      .Optional("_topSprite", &WeeklyRatingsUIItem::_topSprite)
      .Optional("_firstSprite", &WeeklyRatingsUIItem::_firstSprite)
      .Optional("_normalSprite", &WeeklyRatingsUIItem::_normalSprite);
}

}  // namespace orvik::features::ratings
