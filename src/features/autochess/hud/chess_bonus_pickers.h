// The two round-bonus pickers of the match HUD: the own cards whose rarity can be raised, and the
// bonus items offered. Each marks the chosen row and shows its confirm button once a row is chosen;
// the HUD opens and closes them and the match controller hears their rows and their confirm.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::platform {
class CanvasImage;
class Label;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class SpriteColorCache;
}
namespace orvik::gui {
class ImageBind;
}
namespace orvik::features::heroes {
class HeroPortrait;
}

namespace orvik::features::autochess {

struct ChessCardData;

// One bonus item as its picker row shows it.
struct ChessAbilityData {
  std::string Icon;
  std::int32_t Tier = 0;
  // Localisation keys of the item's name and description.
  std::string Title;
  std::string Hint;
};

class ChessUIAbilityBonus final : public platform::Component {
 public:
  generic::Ref<platform::ScrollRect> _scroll;
  std::vector<generic::Ref<platform::Node>> _roots;
  std::vector<generic::Ref<platform::Node>> _buttons;
  std::vector<generic::Ref<gui::ImageBind>> _icons;
  std::vector<generic::Ref<platform::Label>> _titles;
  std::vector<generic::Ref<platform::Label>> _hints;
  std::vector<generic::Ref<platform::Node>> _selections;
  generic::Ref<platform::Node> _button;
  generic::Ref<ui::SpriteColorCache> _tierTextColors;

  // Raised by the confirm button and by a row's button (0-based).
  std::function<void()> BonusChoosen;
  std::function<void(std::int32_t)> BonusClicked;

  // Wires the rows' and the confirm buttons, once.
  void Initialize();
  // Scrolls the list to its top.
  void Show();
  // Rows beyond the list hide.
  void SetData(const std::vector<ChessAbilityData>& items);
  // The row `value` (1-based) marked, none for 0; the confirm button only once a row is chosen.
  void SetSelection(std::int32_t value);
  // White for a tier the table lacks.
  platform::Color GetTierColor(std::int32_t tier) const;

  void OnRowClick(std::int32_t row);
  void OnConfirmClick();

  static void Describe(platform::Fields<ChessUIAbilityBonus>& f);

 private:
  bool _wired = false;
};

class ChessUIRarityBonus final : public platform::Component {
 public:
  platform::TemplateRef _heroPortrait;
  generic::Ref<platform::Node> _button;
  std::vector<generic::Ref<platform::Node>> _buttons;
  std::vector<generic::Ref<platform::Node>> _heroRoots;
  std::vector<generic::Ref<platform::Node>> _selections;

  std::function<void()> BonusChoosen;
  std::function<void(std::int32_t)> BonusClicked;

  // Makes one portrait a row, once.
  void Initialize();
  // Rows beyond the list hide.
  void SetData(const std::vector<ChessCardData>& cards);
  void SetSelection(std::int32_t value);
  std::size_t Portraits() const { return _cards.size(); }

  void OnRowClick(std::int32_t row);
  void OnConfirmClick();

  static void Describe(platform::Fields<ChessUIRarityBonus>& f);

 private:
  bool _wired = false;
  std::vector<generic::Ref<heroes::HeroPortrait>> _cards;
};

}  // namespace orvik::features::autochess
