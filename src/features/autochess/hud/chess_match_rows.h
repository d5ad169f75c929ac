// The rows that the match controller hands to the match HUD: shop offers, alliance progress, players
// and the waiting list after a battle.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/autochess/hud/chess_card_data.h"
#include "model/players/player_kinds.h"
#include "platform/render/color.h"

namespace orvik::model {
class IAvatar;
}

namespace orvik::features::autochess {

// An alliance's progress as the shop and the preparation panel list it.
struct ChessAllianceProgress {
  std::int32_t Id = 0;
  std::string Icon;
  std::vector<std::int32_t> Limit;
  std::int32_t Progress = 0;
  std::int32_t Specs = 0;
  // The reached and the missing marks of its bar: the alliance's own colour, and the colour of none.
  std::pair<platform::Color, platform::Color> Color{platform::colors::White, {0.5F, 0.5F, 0.5F, 1}};
  // The alliance's name, which captions its row where the row has room for it.
  std::string Title;

  bool operator==(const ChessAllianceProgress&) const = default;
};

// One shop slot; an empty slot has no card.
struct ChessShopData {
  std::optional<ChessCardData> Card;
  // A hero already owned; a purchase that completes three one-star cards.
  std::pair<bool, bool> WillStack{false, false};
  bool AlwaysShowHint = false;
  bool Available = false;
  std::optional<ChessAllianceProgress> Alliance;
};

// A card of a player's field in the players list.
struct ChessUserCard {
  std::int32_t HeroId = 0;
  std::int32_t Stars = 0;
  std::int32_t Rarity = 0;
  // The card's portrait: its battle hero's icon, which a match's ids do not name by themselves.
  std::string Icon;
};

// One participant in the players list.
struct ChessUserData {
  model::PlayerBattleData User;
  // The user's avatar value resolved by the profile helper; none for a blank one.
  std::shared_ptr<const model::IAvatar> Avatar;
  std::string Title;
  std::int32_t Coins = 0;
  std::int32_t Worth = 0;
  std::int32_t Level = 0;
  std::int32_t Place = 0;
  std::int32_t Value = 0;
  bool Hide = false;
  bool Own = false;
  bool InBattle = false;
  bool IsPlaying = false;
  std::optional<std::pair<std::int32_t, std::int32_t>> Ratings;
  std::vector<ChessUserCard> Cards;
};

// What the waiting list's icon says of a player.
enum class ChessWaitIcon : std::uint8_t { None, Ready, Inactive };

// One player in the waiting list shown after a battle.
struct ChessWaitUserData {
  std::optional<model::PlayerBattleData> User;
  // The user's avatar value resolved by the profile helper; none for a blank one.
  std::shared_ptr<const model::IAvatar> Avatar;
  std::string Title;
  ChessWaitIcon Icon = ChessWaitIcon::None;
  // Red for a player who left, green otherwise, half transparent.
  bool Inactive = false;
  std::function<void()> OnClick;
  bool ShowSelection = false;
  platform::Color SelectionColor = platform::colors::White;
  std::string RankIcon;
};

// A side of the versus banner.
struct ChessSide {
  std::string Name;
  std::optional<model::PlayerBattleData> User;
  // The creature's icon in a round against creatures.
  std::string Icon;
};

// The display name with the clan's tag in front.
std::string DisplayName(const model::PlayerBattleData& user);

}  // namespace orvik::features::autochess
