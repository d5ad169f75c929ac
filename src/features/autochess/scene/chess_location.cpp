/*
 * Writes the labels of the autochess scene, works out where its board lies and picks the nodes at
 * which card effects appear. The scene's references and sizes are bound by name in Describe, and
 * the other methods read them from there. Labels are optional, so writing to one that is not bound
 * does nothing. Geometry gathers the sizes with the offset from GetOffset, and the choice of
 * effect nodes uses it to tell the two halves apart.
 */
#include "features/autochess/scene/chess_location.h"

#include <fmt/format.h>

#include "features/battler/card/battler_card.h"
#include "localization/localization.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/world_text.h"

namespace orvik::features::autochess {

namespace {

void Write(const generic::Ref<platform::WorldText>& text, std::string value) {
  if (auto* t = text.Get()) t->SetText(std::move(value));
}

void Show(const generic::Ref<platform::WorldText>& text, bool value) {
  if (auto* t = text.Get()) t->OwnerNode().SetActive(value);
}

}  // namespace

void ChessLocation::SetCounter(std::int32_t value) { Write(_counter, fmt::format("{}", value)); }

// With a limit of 6, 6 cards keep the limit label's colour and 7 turn the number red at the same
// alpha. Borrowing that colour, or white without the label, is what lets the number recover from
// red.
void ChessLocation::SetPoints(std::int32_t current, std::int32_t limit) {
  auto* text = _cardsCurrent.Get();
  if (text == nullptr) return;
  text->SetText(fmt::format("{}", current));
  platform::Color color = platform::colors::White;
  if (auto* limitText = _cardsLimit.Get()) color = limitText->Style().color;
  if (current > limit) color = platform::Color{1, 0, 0, color.a};
  // Written every frame of the preparation: the text is laid out again only when its colour changes.
  if (text->Style().color == color) return;
  text->Style().color = color;
  text->MarkDirty();
}

void ChessLocation::SetPointsLimit(std::int32_t limit) { Write(_cardsLimit, fmt::format("{}", limit)); }

// Hides the labels without clearing them, so their last text returns when they are shown again.
void ChessLocation::ToggleBattleData(bool value) {
  Show(_player, value);
  Show(_opponent, value);
  Show(_round, value);
}

void ChessLocation::SetPlayersData(const std::string& player, const std::string& opponent) {
  Write(_player, player);
  Write(_opponent, opponent);
}

void ChessLocation::SetRound(std::int32_t value) {
  Write(_round, localization::Localization::Shared().Format("CHESS_ROUND", {fmt::format("{}", value)}));
}

// Gives the centre of cell (0, 0) such that the board is centred on the battle root. With 7
// columns of 1.4 the shift is 1.4 * (1 - 7) / 2 = -4.2, and the last column then lies at +4.2.
// Landscape swaps the two counts, as rows then run along x.
glm::vec2 ChessLocation::GetOffset(bool landscape) const {
  glm::vec3 base{0};
  if (auto* battle = _battleRoot.Get()) base = battle->Position();
  const float a = static_cast<float>(landscape ? Height : Width);
  const float b = static_cast<float>(landscape ? Width : Height);
  return {base.x + PointSize * (1 - a) / 2, base.z + PointSize * (1 - b) / 2};
}

// Built anew on each call, so it follows the battle root if that has moved; a stored copy would
// not.
BoardGeometry ChessLocation::Geometry(bool landscape) const {
  return BoardGeometry{.Width = Width,
                       .Height = Height,
                       .OwnHeight = OwnHeight,
                       .PointSize = PointSize,
                       .SplitSize = SplitSize,
                       .Offset = GetOffset(landscape),
                       .Landscape = landscape};
}

platform::Node* ChessLocation::GetEffectMountpoint(battler::MountPoint mountPoint,
                                                   const battler::BattlerCard& card) {
  // The card's id is read as its battle index. Orientation does not matter here, since the test
  // compares rows with OwnHeight.
  const bool opponentHalf = ChessUtilsClient::IsAtOpponentSide(card.Id, Geometry(false));
  switch (mountPoint) {
    // Sides are relative to the card: for a card on the opponent's half, its own side is the
    // opposite mount point. The result may be null when that node is not bound.
    case battler::MountPoint::OwnSide:
      return (opponentHalf ? _effectMountpointOpposite : _effectMountpointOwn).Get();
    case battler::MountPoint::OppositeSide:
      return (opponentHalf ? _effectMountpointOwn : _effectMountpointOpposite).Get();
    case battler::MountPoint::FieldCenter:
      return _effectMountpointCenter.Get();
    default:
      return &OwnerNode();
  }
}

// The strings are the names under which the scene's data supplies the fields, so renaming one
// breaks the binding even though the code still compiles.
void ChessLocation::Describe(platform::Fields<ChessLocation>& f) {
  f.Optional("_root", &ChessLocation::_root)
      .Optional("_counter", &ChessLocation::_counter)
      .Required("_battleRoot", &ChessLocation::_battleRoot)
      .Required("_cardsRoot", &ChessLocation::_cardsRoot)
      .Required("_reserveRoot", &ChessLocation::_reserveRoot)
      .Required("_slots", &ChessLocation::_slots)
      .Optional("_cardsCurrent", &ChessLocation::_cardsCurrent)
      .Optional("_cardsLimit", &ChessLocation::_cardsLimit)
      .Optional("_player", &ChessLocation::_player)
      .Optional("_opponent", &ChessLocation::_opponent)
      .Optional("_round", &ChessLocation::_round)
      .Optional("_fov", &ChessLocation::_fov)
      .Optional("_effectMountpointCenter", &ChessLocation::_effectMountpointCenter)
      .Optional("_effectMountpointOwn", &ChessLocation::_effectMountpointOwn)
      .Optional("_effectMountpointOpposite", &ChessLocation::_effectMountpointOpposite)
      .Optional("Height", &ChessLocation::Height)
      .Optional("Width", &ChessLocation::Width)
      .Optional("OwnHeight", &ChessLocation::OwnHeight)
      .Optional("PointSize", &ChessLocation::PointSize)
      .Optional("SplitSize", &ChessLocation::SplitSize);
}

}  // namespace orvik::features::autochess
