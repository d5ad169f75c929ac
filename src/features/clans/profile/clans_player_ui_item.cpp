/*
 * Fills one reusable row with a clan member and reports taps on it. SetData writes the member's
 * fields into whichever widgets exist, then picks an icon and a value by the sort column, so the
 * same row can serve another member or another column later. It also keeps the player id and the
 * tap handler, which OnClick brings together when the button fires. Awake and OnDestroy tie and
 * untie that button, and the last-entrance text comes from a static function that needs no row.
 */
#include "features/clans/profile/clans_player_ui_item.h"

#include <utility>

#include "generic/handlers/handler.h"
#include "generic/numbers/big_number.h"
#include "generic/time/time_span.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "model/clans/clan_members.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "ui/models/date_utils.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/widgets/player_portrait.h"

namespace orvik::features::clans {

namespace {

using model::PlayersSortColumn;

// Every value but the chess score goes through this; that one is written with BigNumber::Grouped.
std::string Short(std::int64_t value) { return generic::BigNumber::ShortenToString(value, false, false); }

}  // namespace

void ClansPlayerUIItem::SetData(const model::ClanMemberExtended& data, const model::IAvatar* avatar,
                                int index, PlayersSortColumn playersSort, bool showOnline,
                                std::function<void(const std::string&)> onClick, generic::DateTime time,
                                const std::string& ratingIcon) {
  // The id and the handler are replaced on every fill, so a tap on a reused row reports the member
  // it shows now.
  _playerID = data.ID;
  _buttonHandler = std::move(onClick);
  if (ui::PlayerPortrait* portrait = _avatar.Get())
    portrait->Setup(avatar, data.Rank == model::ClanRank::Leader, false);
  if (platform::Label* name = _nameText.Get())
    name->SetText(ui::UIHelper::ShownPlayerName(data.Name, data.PlayerType));
  if (platform::Label* place = _placeText.Get()) place->SetText(std::to_string(index));
  if (platform::Label* status = _statusText.Get()) {
    std::string text = ui::UIHelper::GetLocalizedClanRank(data.Rank);
    // The novice word is added after the rank rather than replacing it, so a newcomer's row still
    // tells the rank.
    if (data.ClanNewbie) text += " (" + localization::Localization::Shared().Get("CLAN_ROLE_NOVICE") + ")";
    status->SetText(std::move(text));
  }
  // The block is set both ways, not just hidden: an earlier fill with an undefined column may have
  // switched it off.
  if (platform::Node* root = _ratingRoot.Get()) root->SetActive(playersSort != PlayersSortColumn::Undefined);
  // Without showOnline the label is emptied rather than skipped, or a reused row would keep the
  // former member's time.
  if (platform::Label* online = _online.Get())
    online->SetText(showOnline ? GetOnlineText(data.LastOnlineTime, time) : std::string());

  std::string icon;
  std::string text;
  switch (playersSort) {
    case PlayersSortColumn::Science:
      icon = "clan_rating_item_icon_science";
      text = Short(data.SciencePoints);
      break;
    case PlayersSortColumn::Influence:
      icon = "clan_rating_item_icon_influence";
      text = Short(data.InfluencePoints);
      break;
    // A column and its previous counterpart share one icon and differ in the ratings they read:
    // Rating takes CurrentRatings.Events, PrevWeekRating takes PreviousRatings.Events. The pairs
    // below work the same way.
    case PlayersSortColumn::Rating:
    case PlayersSortColumn::PrevWeekRating:
      // This icon comes from the caller. An empty name is swapped for a fixed text, so
      // SetSpriteName below does not get an empty string.
      icon = ratingIcon.empty() ? std::string("<Empty>") : ratingIcon;
      text = Short(playersSort == PlayersSortColumn::Rating ? data.CurrentRatings.Events
                                                            : data.PreviousRatings.Events);
      break;
    case PlayersSortColumn::Siege:
    case PlayersSortColumn::PrevWeekSiege:
      icon = "boss_siege_scores";
      text = Short(playersSort == PlayersSortColumn::Siege ? data.CurrentRatings.Sieges
                                                           : data.PreviousRatings.Sieges);
      break;
    case PlayersSortColumn::Chess:
    case PlayersSortColumn::PrevChess:
      icon = "chess_score";
      text = generic::BigNumber::Grouped(static_cast<double>(playersSort == PlayersSortColumn::Chess
                                                                 ? data.CurrentRatings.ChessScore
                                                                 : data.PreviousRatings.ChessScore));
      break;
    case PlayersSortColumn::RoyalHunt:
    case PlayersSortColumn::PrevRoyalHunt:
      icon = "lair_siege_scores";
      text = Short(playersSort == PlayersSortColumn::RoyalHunt ? data.CurrentRatings.RoyalHunt
                                                               : data.PreviousRatings.RoyalHunt);
      break;
    case PlayersSortColumn::Labyrinth:
    case PlayersSortColumn::PrevLabyrinth:
      icon = "labyrinth_scores";
      text = Short(playersSort == PlayersSortColumn::Labyrinth ? data.CurrentRatings.LabyrinthScore
                                                               : data.PreviousRatings.LabyrinthScore);
      break;
    // For an undefined column the block was hidden above, so the icon and text of an earlier fill
    // may stay in it unseen.
    default:
      return;
  }
  if (gui::ImageBind* type = _ratingType.Get()) type->SetSpriteName(icon);
  if (platform::Label* rating = _ratingText.Get()) rating->SetText(std::move(text));
}

std::string ClansPlayerUIItem::GetOnlineText(generic::DateTime lastTime, generic::DateTime nowTime) {
  const auto& texts = localization::Localization::Shared();
  const std::string prefix = texts.Get(LastEntranceKey) + " : ";
  // The very-old grade is the one of a time that was never set.
  if (lastTime == generic::DateTime::MinValue())
    return prefix + texts.Get(std::string(
                        ui::date_utils::GetFreshnessLocalizationKey(ui::date_utils::Freshness::VeryOld)));
  // An entrance 23 hours ago gets a freshness word, one 25 hours ago gets its date. The unset time
  // had to be caught before this, as the subtraction would only make it a very old date.
  if ((nowTime - lastTime).Days() < 1)
    return prefix + texts.Get(std::string(ui::date_utils::GetFreshnessLocalizationKey(lastTime, nowTime)));
  return prefix + ui::date_utils::FormatLocalDate(lastTime);
}

void ClansPlayerUIItem::Awake() {
  if (gui::ActionButton* button = _button.Get())
    button->Subscribe(generic::Handler<>(this, &ClansPlayerUIItem::OnClick));
}

// The handler was added through the ActionButton but is removed from the plain button's click
// listeners. It is built again from the same object and method so that it matches the one from
// Awake.
void ClansPlayerUIItem::OnDestroy() {
  if (gui::ActionButton* button = _button.Get())
    if (platform::Button* plain = button->Button())
      plain->onClick.Listeners.Unsubscribe(generic::Handler<>(this, &ClansPlayerUIItem::OnClick));
}

void ClansPlayerUIItem::OnClick() {
  if (_buttonHandler) _buttonHandler(_playerID);
}

void ClansPlayerUIItem::Describe(platform::Fields<ClansPlayerUIItem>& f) {
  // The strings stand apart from the member names, so renaming a member in C++ does not change the
  // name it is described under.
  f.Required("_placeText", &ClansPlayerUIItem::_placeText)
      .Required("_avatar", &ClansPlayerUIItem::_avatar)
      .Required("_nameText", &ClansPlayerUIItem::_nameText)
      .Required("_statusText", &ClansPlayerUIItem::_statusText)
      .Required("_ratingRoot", &ClansPlayerUIItem::_ratingRoot)
      .Required("_ratingType", &ClansPlayerUIItem::_ratingType)
      .Required("_ratingText", &ClansPlayerUIItem::_ratingText)
      .Required("_online", &ClansPlayerUIItem::_online)
      .Required("_button", &ClansPlayerUIItem::_button);
}

}  // namespace orvik::features::clans
