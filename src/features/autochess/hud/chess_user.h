// One player's row in the match's players list and results: the name, money, worth, health, level,
// place and cards, the backgrounds of the own player and of the current opponent, the rating won or
// lost, and the cover of a player who watches or has finished; and one card cell of the row.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

namespace orvik::features::autochess {

struct ChessUserData;

class ChessUserCardCell final : public platform::Component {
 public:
  generic::Ref<platform::Node> _placeholder;
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::CanvasImage> _icon;
  std::vector<generic::Ref<platform::Node>> _starRoots;
  generic::Ref<platform::CanvasImage> _rarity;
  std::vector<platform::Color> _rarityColors;

  void Toggle(bool visible, bool filled);
  void SetData(const std::string& icon, std::int32_t stars, std::int32_t rarity);

  static void Describe(platform::Fields<ChessUserCardCell>& f);
};

class ChessUser final : public platform::Component {
 public:
  generic::Ref<platform::Label> _userTitle;
  generic::Ref<platform::Label> _userCoins;
  generic::Ref<platform::Label> _userCost;
  generic::Ref<platform::Label> _userValue;
  generic::Ref<platform::Label> _userLevel;
  generic::Ref<ui::PlayerPortrait> _userPortrait;
  std::vector<generic::Ref<ChessUserCardCell>> _userCards;
  generic::Ref<platform::Label> _placeValue;
  generic::Ref<platform::Node> _userHide;
  generic::Ref<platform::Node> _opponentBackground;
  generic::Ref<platform::Node> _ownBackground;
  generic::Ref<platform::Node> _battleOpponentBackground;
  generic::Ref<platform::Node> _button;
  generic::Ref<platform::Node> _ratingsRoot;
  generic::Ref<platform::Label> _ratingsValue;
  platform::Color _loseColor{1, 0.48F, 0.4F, 1};
  platform::Color _winColor{0.56F, 0.88F, 0.48F, 1};

  void Toggle(bool value);
  void SetData(const ChessUserData& data, bool showButton, std::function<void()> clicked);
  void OnClick();

  static void Describe(platform::Fields<ChessUser>& f);

 private:
  std::function<void()> _clicked;
};

}  // namespace orvik::features::autochess
