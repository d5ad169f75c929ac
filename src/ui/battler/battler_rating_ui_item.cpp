/*
 * Fills one reusable row of a rating list and passes its taps to the handlers that came with the
 * data. Awake subscribes the buttons to the row itself, SetData stores the row's id and handlers,
 * and a tap looks them up at that moment, so a refill changes what the buttons do without a new
 * subscription. A separator only switches the two roots and takes nothing else from the data. The
 * caller works out the seconds of defense left, as DefenseTill is not read here.
 */
#include "ui/battler/battler_rating_ui_item.h"

#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "ui/clans/clan_logo_image.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/widgets/player_portrait.h"

namespace orvik::ui {

using platform::SetActive;
using platform::SetText;

void BattlerRatingUIItem::Awake() {
  if (auto* button = _mainButton.Get())
    button->Subscribe(generic::Handler<>(this, &BattlerRatingUIItem::OnMainClick));
  if (auto* button = _attackButton.Get())
    button->Subscribe(generic::Handler<>(this, &BattlerRatingUIItem::OnAttackClick));
}

void BattlerRatingUIItem::OnMainClick() {
  // Copies: a handler may refill this row.
  auto clicked = _buttonClicked;
  auto clickedId = _buttonClickedId;
  // The id is copied too: if Clicked refills row "a" as row "b", ClickedId still receives "a".
  const std::string id = _id;
  if (clicked) clicked();
  if (clickedId) clickedId(id);
}

void BattlerRatingUIItem::OnAttackClick() {
  // The local copy keeps the handler alive while it runs, even if it replaces _attackClicked. Its
  // bool result is not used.
  if (auto attack = _attackClicked) attack(_id);
}

void BattlerRatingUIItem::SetData(const BattlerRatingUIItemData& data, double defenseSeconds,
                                  std::optional<platform::Color> customColor) {
  // Rows are recycled, so the visibility switches here are written for both outcomes: the row may
  // have been a separator, a clan or a player before.
  SetActive(_heroRoot, !data.IsSeparator);
  SetActive(_separatorRoot, data.IsSeparator);
  if (data.IsSeparator) return;

  _id = data.Id;
  _buttonClicked = data.Clicked;
  _buttonClickedId = data.ClickedId;
  _attackClicked = data.AttackClicked;
  // Both conditions must hold: 30 seconds of defense hide the button even where
  // CanPotentiallyAttack is true.
  if (auto* attack = _attackButton.Get())
    attack->OwnerNode().SetActive(data.CanPotentiallyAttack && defenseSeconds <= 0);

  if (auto* background = _background.Get()) {
    if (customColor) {
      background->SetColor(*customColor);
    } else {
      // The order of the tests matters: the player's own row takes _ownSprite even at place 1. Of
      // the other rows, places 2 and 3 share _topSprite, and place 4 falls through to
      // _normalSprite.
      const std::string& sprite = data.IsOwnRating                     ? _ownSprite
                                  : data.Place == 1                    ? _firstSprite
                                  : data.Place == 2 || data.Place == 3 ? _topSprite
                                                                       : _normalSprite;
      background->SetSpriteName(sprite);
    }
  }
  SetText(_placeText, std::to_string(data.Place));
  SetText(_scoreText, data.Score);
  // The score's colour changes only together with the icon, so a row without an icon keeps the
  // colour its label already has.
  if (auto* icon = _scoreIcon.Get()) {
    if (auto* score = _scoreText.Get())
      score->SetColor(data.IsSafePoints ? _safeScoreTextColor : _defaultScoreTextColor);
    icon->SetSpriteName(data.IsSafePoints ? _safeScoreIcon : _defaultScoreIcon);
  }
  SetText(_partyPowerText, generic::BigNumber::ShortenToString(data.PlayerPartyPower, false, false));
  SetText(_playerText, data.PlayerName);

  // A clan row shows the clan's logo, a player row the player's portrait.
  if (auto* logo = _clanLogo.Get()) {
    logo->OwnerNode().SetActive(data.IsClanRating);
    if (data.IsClanRating) {
      // Initialize has to come before the first UpdateLogo and runs once for the row, however
      // often it changes between clan and player.
      if (!_initialized) logo->Initialize();
      _initialized = true;
      logo->UpdateLogo(data.Logo);
    }
  }
  if (auto* avatar = _avatar.Get()) {
    avatar->OwnerNode().SetActive(!data.IsClanRating);
    if (!data.IsClanRating) avatar->Setup(data.Avatar.get(), data.Rank == model::ClanRank::Leader, false);
  }
  SetActive(_flagRoot, data.ShowLocation);
  if (data.ShowLocation)
    if (auto* flag = _flag.Get()) flag->SetSpriteName(data.Flag);
  SetActive(_playerDefenseRoot, defenseSeconds > 0);
  // At 0 seconds or less the timer keeps its old text, as its root has just been hidden.
  if (defenseSeconds > 0)
    SetText(_playerDefenseTimer, UIHelper::FormatTimer(defenseSeconds, 2, [](std::string_view key) {
              return localization::Localization::Shared().GetOrKey(key);
            }));
}

void BattlerRatingUIItem::Describe(platform::Fields<BattlerRatingUIItem>& f) {
  // _avatar and _clanLogo are both optional, so a row may have just one of them; SetData tests
  // each before using it.
  f.Required("_heroRoot", &BattlerRatingUIItem::_heroRoot)
      .Required("_separatorRoot", &BattlerRatingUIItem::_separatorRoot)
      .Required("_placeText", &BattlerRatingUIItem::_placeText)
      .Required("_playerText", &BattlerRatingUIItem::_playerText)
      .Required("_scoreText", &BattlerRatingUIItem::_scoreText)
      .Required("_background", &BattlerRatingUIItem::_background)
      .Required("_mainButton", &BattlerRatingUIItem::_mainButton)
      .Required("_playerDefenseTimer", &BattlerRatingUIItem::_playerDefenseTimer)
      .Optional("_flagRoot", &BattlerRatingUIItem::_flagRoot)
      .Optional("_flag", &BattlerRatingUIItem::_flag)
      .Optional("_avatar", &BattlerRatingUIItem::_avatar)
      .Optional("_clanLogo", &BattlerRatingUIItem::_clanLogo)
      .Optional("_scoreIcon", &BattlerRatingUIItem::_scoreIcon)
      .Optional("_partyPowerText", &BattlerRatingUIItem::_partyPowerText)
      .Optional("_playerDefenseRoot", &BattlerRatingUIItem::_playerDefenseRoot)
      .Optional("_attackButton", &BattlerRatingUIItem::_attackButton)
      .Optional("_defaultScoreIcon", &BattlerRatingUIItem::_defaultScoreIcon)
      .Optional("_safeScoreIcon", &BattlerRatingUIItem::_safeScoreIcon)
      .Optional("_ownSprite", &BattlerRatingUIItem::_ownSprite)
      .Optional("_topSprite", &BattlerRatingUIItem::_topSprite)
      .Optional("_firstSprite", &BattlerRatingUIItem::_firstSprite)
      .Optional("_normalSprite", &BattlerRatingUIItem::_normalSprite)
      .Optional("_defaultScoreTextColor", &BattlerRatingUIItem::_defaultScoreTextColor)
      .Optional("_safeScoreTextColor", &BattlerRatingUIItem::_safeScoreTextColor);
}

}  // namespace orvik::ui
