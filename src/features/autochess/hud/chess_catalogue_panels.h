// The pages of the match's right panel that explain the match: the catalogue of every bonus item by
// tier with an item's popup, the catalogue of every alliance in two sections, and the rules tables.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "ui/battler/bonus_data.h"

namespace orvik::config {
struct ChessItemEntry;
class IBattlerBonusesConfig;
}  // namespace orvik::config
namespace orvik::localization {
class ILocalization;
}
namespace orvik::gui {
class FadeComponent;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::platform {
class Button;
class CanvasImage;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class ScreenPlace;
}

namespace orvik::features::autochess {

// The tier colour of an item or a card.
using TierColor = std::function<platform::Color(std::int32_t)>;

// One bonus item as a small button: its icon on a frame tinted with its tier's colour.
class ChessBonusItem final : public platform::Component {
 public:
  generic::Ref<platform::CanvasImage> _tier;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Button> _button;

  void SetData(const std::string& icon, platform::Color color, std::function<void()> onClick);
  void Show();
  void Hide();

  void Awake() override;
  static void Describe(platform::Fields<ChessBonusItem>& f);

 private:
  void OnClick();
  std::function<void()> _iconClicked;
};

// Every bonus item of the match under the title of its tier, and the popup of one item.
class ChessItemsPanel final : public platform::Component {
 public:
  static constexpr const char* TierTitleKey = "CHESS_TIER_TITLE";

  generic::Ref<platform::Node> _itemsRoot;
  // One container and one title a tier, tier 1 first.
  std::vector<generic::Ref<platform::Node>> _tierRoots;
  std::vector<generic::Ref<platform::Label>> _tierTitles;
  platform::TemplateRef _item;
  generic::Ref<gui::FadeComponent> _fadeComponent;
  generic::Ref<platform::Button> _popupRootButton;
  generic::Ref<platform::Label> _popupTitle;
  generic::Ref<platform::Label> _popupText;
  generic::Ref<platform::CanvasImage> _popupTier;
  generic::Ref<gui::ImageBind> _popupIcon;
  generic::Ref<platform::Button> _backButton;
  // The catalogue's box, as wide as the columns its largest tier fills and `_spareColumns` more, at least
  // `_fewestColumns` and at most the columns its template lays; none narrows it while `_spareColumns` is 0.
  generic::Ref<platform::Node> _box;
  int _spareColumns = 0;
  int _fewestColumns = 1;
  // Where the popup stands: beside the item held that opened it, in the screen's middle otherwise.
  generic::Ref<ui::ScreenPlace> _popupPlace;

  // The icons are built once for a language; a language change marks them for rebuilding.
  bool Updated() const { return _updated; }
  const std::vector<generic::Ref<ChessBonusItem>>& Items() const { return _items; }

  void Show();
  void Hide();
  bool Shown() const;
  void SetData(const std::vector<std::shared_ptr<const config::ChessItemEntry>>& entries,
               const TierColor& color, std::function<void(std::int32_t)> onClick);
  // The item's popup: its name, icon on the tier's colour and description, all localised already.
  void ShowPopup(const std::string& title, const std::string& icon, platform::Color color,
                 const std::string& text);
  // The same popup standing beside `item`, the icon of an item held that was tapped outside the catalogue.
  void ShowPopupBeside(const platform::Node& item, const std::string& title, const std::string& icon,
                       platform::Color color, const std::string& text);
  void HidePopup();
  bool PopupShown() const;
  void OnLanguageUpdated() { _updated = false; }

  void Awake() override;
  static void Describe(platform::Fields<ChessItemsPanel>& f);

 private:
  void OnItemClicked(std::int32_t id);
  void FitTheBox(int widest);
  std::function<void(std::int32_t)> _itemClicked;
  std::vector<generic::Ref<ChessBonusItem>> _items;
  bool _updated = false;
  // The columns and the box's offsets as the template laid them.
  std::optional<int> _authoredColumns;
  std::optional<std::pair<glm::vec2, glm::vec2>> _authoredBox;
};

// One alliance of the catalogue: its icon and title, with a tinted band on every fourth row.
class ChessAlliancesItem final : public platform::Component {
 public:
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Label> _text;
  generic::Ref<platform::CanvasImage> _background;
  generic::Ref<platform::CanvasImage> _stripe;
  generic::Ref<platform::Button> _button;

  void SetData(const std::string& icon, const std::string& title, platform::Color color, bool showBackground,
               std::function<void()> onClick);

  void Awake() override;
  static void Describe(platform::Fields<ChessAlliancesItem>& f);

 private:
  void OnClick();
  std::function<void()> _clicked;
};

// Every alliance of the bonuses: the open ones, then those an item unlocks.
class ChessAlliancesPanel final : public platform::Component {
 public:
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Node> _battlerRoot;
  generic::Ref<platform::Node> _chessRoot;
  // The headings of the two lists, left out with a list that has nothing in it.
  generic::Ref<platform::Node> _battlerTitle;
  generic::Ref<platform::Node> _chessTitle;
  platform::TemplateRef _item;
  // The band colour of the first section, then of the second.
  std::vector<platform::Color> _colors;
  generic::Ref<platform::Button> _backButton;

  // A row's tap, with its alliance group.
  std::function<void(std::int32_t)> Clicked;

  bool Updated() const { return _updated; }
  const std::vector<generic::Ref<ChessAlliancesItem>>& Rows(bool second) const {
    return second ? _chessItems : _items;
  }

  // Shows the catalogue, filling it from the bonuses the first time for a language.
  void Show(const config::IBattlerBonusesConfig& config, const localization::ILocalization& texts);
  void Show();
  void Hide();
  void Toggle(bool value);
  bool Shown() const;
  void SetData(const std::vector<ui::ChessAlliancesBonusData>& first,
               const std::vector<ui::ChessAlliancesBonusData>& second);
  void OnLanguageUpdated() { _updated = false; }

  void Awake() override;
  static void Describe(platform::Fields<ChessAlliancesPanel>& f);

 private:
  void Fill(platform::Node* root, std::vector<generic::Ref<ChessAlliancesItem>>& rows,
            const std::vector<ui::ChessAlliancesBonusData>& datas, platform::Color color);
  void OnRowClick(std::int32_t group);
  std::vector<generic::Ref<ChessAlliancesItem>> _items;
  std::vector<generic::Ref<ChessAlliancesItem>> _chessItems;
  bool _updated = false;
};

// A title over a text, with its way back: the lobby's notes on the running season.
class ChessInfoPanel final : public platform::Component {
 public:
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Label> _text;
  generic::Ref<platform::Button> _backButton;

  void Show(const std::string& title, const std::string& text);
  void Hide();
  bool Shown() const;

  void Awake() override;
  static void Describe(platform::Fields<ChessInfoPanel>& f);
};

// The match's rules as two tables, the experience by level and the card chances by tier, each read
// from one localised text whose cells are split at "|".
class ChessRulesPanel final : public platform::Component {
 public:
  static constexpr const char* ExpTableKey = "CHESS_GAMERULES_PANEL_SUB_TABLE_03";
  static constexpr const char* TierTableKey = "CHESS_GAMERULES_PANEL_SUB_TABLE_08";
  static constexpr const char* Split = "|";

  generic::Ref<platform::Node> _root;
  platform::TemplateRef _cell;
  generic::Ref<platform::Node> _expTableRoot;
  generic::Ref<platform::Node> _tierTableRoot;
  platform::Color _cellColor{0.16F, 0.13F, 0.11F, 1};
  generic::Ref<platform::Button> _backButton;

  void Toggle(bool value);
  void Hide() { Toggle(false); }
  bool Shown() const;
  // Builds both tables once.
  void Initialize();
  // One cell a part of the text, under a root that has none yet.
  void ParseTable(const std::string& text, platform::Node* root, platform::Color cellColor,
                  platform::Color textColor);

  void Awake() override;
  static void Describe(platform::Fields<ChessRulesPanel>& f);

 private:
  bool _initialized = false;
};

}  // namespace orvik::features::autochess
