/*
 * Fills a player's row and its card cells from one ChessUserData and passes taps on to the handler
 * given with it. ChessUser::SetData writes the row anew on each call and drives every bound cell
 * through Toggle and then, for a filled slot, SetData; the handler it stores waits for OnClick.
 * The template fields are declared optional, so a reference is tested before use and an unbound
 * one is skipped.
 */
#include "features/autochess/hud/chess_user.h"

#include <fmt/format.h>

#include "features/autochess/hud/chess_match_rows.h"
#include "gui/sprites/sprite_manager.h"
#include "model/players/avatar.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/screens/widgets/player_portrait.h"

namespace orvik::features::autochess {

namespace {

void SetShown(const generic::Ref<platform::Node>& node, bool value) {
  if (auto* n = node.Get()) n->SetActive(value);
}

void Write(const generic::Ref<platform::Label>& label, std::string text) {
  if (auto* l = label.Get()) l->SetText(std::move(text));
}

}  // namespace

// The filled flag picks between two opposite nodes, so an empty slot keeps its place in the row
// and shows its placeholder; the cell as a whole is hidden through its own node.
void ChessUserCardCell::Toggle(bool visible, bool filled) {
  OwnerNode().SetActive(visible);
  SetShown(_root, filled);
  SetShown(_placeholder, !filled);
}

void ChessUserCardCell::SetData(const std::string& icon, std::int32_t stars, std::int32_t rarity) {
  // A hero the game does not know keeps its frame and stars, with no portrait.
  if (auto* image = _icon.Get()) {
    image->OwnerNode().SetActive(!icon.empty());
    if (!icon.empty()) image->SetSpriteName(icon);
  }
  // A rarity outside the colour list leaves the frame in the colour it already had: with four
  // colours, 3 takes the last one, while 4 and -1 change nothing.
  if (auto* frame = _rarity.Get();
      frame != nullptr && rarity >= 0 && static_cast<std::size_t>(rarity) < _rarityColors.size())
    frame->SetColor(_rarityColors[static_cast<std::size_t>(rarity)]);
  // With three star nodes, 2 stars light the first two and put out the third; a count above three
  // lights them all.
  for (std::size_t i = 0; i < _starRoots.size(); ++i)
    SetShown(_starRoots[i], static_cast<std::int32_t>(i) < stars);
}

void ChessUserCardCell::Describe(platform::Fields<ChessUserCardCell>& f) {
  using Self = ChessUserCardCell;
  f.Optional("_placeholder", &Self::_placeholder)
      .Optional("_root", &Self::_root)
      .Optional("_icon", &Self::_icon)
      .Optional("_starRoots", &Self::_starRoots)
      .Optional("_rarity", &Self::_rarity)
      .Optional("_rarityColors", &Self::_rarityColors);
}

// ---------------------------------------------------------------------------------------------------

void ChessUser::Toggle(bool value) { OwnerNode().SetActive(value); }

void ChessUser::SetData(const ChessUserData& data, bool showButton, std::function<void()> clicked) {
  Write(_userTitle, data.Title);
  Write(_userCoins, fmt::format("{}", data.Coins));
  Write(_userCost, fmt::format("{}", data.Worth));
  Write(_userValue, fmt::format("{}", data.Value));
  Write(_userLevel, fmt::format("{}", data.Level));
  if (auto* portrait = _userPortrait.Get()) {
    // The producer's resolved avatar; without one, only a value that names a sprite shows: the row
    // reads neither the icon table nor the accounts' pictures.
    const std::string& avatar = data.User.Avatar;
    // The resolved avatar wins over the raw string. The empty and prefix tests come before the
    // sprite lookup, so such values never reach FindSprite.
    if (data.Avatar) {
      portrait->Setup(data.Avatar.get(), false, data.Own);
    } else if (avatar.empty() || avatar.rfind("xel://", 0) == 0 ||
               gui::SpriteManager::FindSprite(avatar, false) == nullptr) {
      portrait->Setup(nullptr, false, data.Own);
    } else {
      model::Avatar icon;
      icon.icon = avatar;
      portrait->Setup(&icon, false, data.Own);
    }
  }
  SetShown(_ownBackground, data.Own);
  // The plain opponent background gives way to the battle one, so those two never show together;
  // the own background does not look at InBattle.
  SetShown(_opponentBackground, !data.Own && !data.InBattle);
  SetShown(_battleOpponentBackground, data.InBattle);
  _clicked = std::move(clicked);
  SetShown(_button, showButton);
  // The loop follows the cells, not the cards: with five cells and three cards the last two cells
  // show placeholders, and cards beyond the last cell are not shown.
  for (std::size_t i = 0; i < _userCards.size(); ++i) {
    ChessUserCardCell* cell = _userCards[i].Get();
    if (cell == nullptr) continue;
    const bool filled = i < data.Cards.size();
    cell->Toggle(true, filled);
    if (filled) {
      const ChessUserCard& card = data.Cards[i];
      cell->SetData(card.Icon, card.Stars, card.Rarity);
    }
  }
  Write(_placeValue, fmt::format("{}", data.Place));
  SetShown(_userHide, data.Hide);
  if (_ratingsRoot) {
    SetShown(_ratingsRoot, data.Ratings.has_value());
    if (data.Ratings) {
      // The pair holds the rating before and after: 1200 to 1215 shows "+15" in the win colour,
      // 1200 to 1185 shows "-15" in the lose colour, and no change shows "0", unsigned, in the win
      // colour.
      const std::int32_t change = data.Ratings->second - data.Ratings->first;
      if (auto* value = _ratingsValue.Get()) {
        value->SetText(change >= 1 ? fmt::format("+{}", change) : fmt::format("{}", change));
        value->SetColor(change < 0 ? _loseColor : _winColor);
      }
    }
  }
}

void ChessUser::OnClick() {
  // Calling an empty std::function throws, and SetData may have been given none.
  if (_clicked) _clicked();
}

void ChessUser::Describe(platform::Fields<ChessUser>& f) {
  using Self = ChessUser;
  f.Optional("_userTitle", &Self::_userTitle)
      .Optional("_userCoins", &Self::_userCoins)
      .Optional("_userCost", &Self::_userCost)
      .Optional("_userValue", &Self::_userValue)
      .Optional("_userLevel", &Self::_userLevel)
      .Optional("_userPortrait", &Self::_userPortrait)
      .Optional("_userCards", &Self::_userCards)
      .Optional("_placeValue", &Self::_placeValue)
      .Optional("_userHide", &Self::_userHide)
      .Optional("_opponentBackground", &Self::_opponentBackground)
      .Optional("_ownBackground", &Self::_ownBackground)
      .Optional("_battleOpponentBackground", &Self::_battleOpponentBackground)
      .Optional("_button", &Self::_button)
      .Optional("_ratingsRoot", &Self::_ratingsRoot)
      .Optional("_ratingsValue", &Self::_ratingsValue)
      .Optional("_loseColor", &Self::_loseColor)
      .Optional("_winColor", &Self::_winColor)
      .Method("OnClick", &Self::OnClick);
}

}  // namespace orvik::features::autochess
