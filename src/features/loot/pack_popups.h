// The pack popups: the possible drops of a pack grouped by kind, and the opening of one pack on a
// wheel of possible drops that stops on what the pack gave.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "features/loot/loot_popup_args.h"
#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "generic/random/random.h"
#include "generic/routines/steps.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "ui/popups/popup.h"
#include "ui/screens/widgets/panel_place_cover.h"

namespace orvik::platform {
class CanvasImage;
class Label;
class LayoutElement;
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::gui {
class ImageBind;
}

namespace orvik::features::loot {

// One cell of the wheel: a possible drop and the amount printed on it.
struct WheelInfoUIItemData {
  const model::PackInfoUIItemData* Line = nullptr;
  std::int64_t IssuedCount = 0;
};

// The wheel's weight of a drop's chance.
float WheelWeight(config::LootPackChance chance);
// The wheel's cells: the cell at `winningIndex` shows the issued item, the others drops drawn by
// weight, each draw halving the weight of the drop drawn.
std::vector<WheelInfoUIItemData> GenerateWheelItems(const std::vector<model::PackInfoUIItemData>& items,
                                                    const model::LootIssuedData& issued, std::int32_t count,
                                                    std::int32_t winningIndex, generic::Random& random);
// The count text of a drop: "min-max" for a range, else the amount; grouped by thousands with a space
// when asked, else with the comma of the game's other amounts ("1,000").
std::string PackCountText(std::int64_t min, std::int64_t max, bool delimiter);

// A pack's lines by the group they are shown in: always given, equipment (rarest first, equal rarities
// in their order), heroes, and common, rare and very rare shards. Lines of no kind are in none.
struct PackGroups {
  static constexpr std::size_t Count = 6;
  std::array<std::vector<const model::PackInfoUIItemData*>, Count> groups;
  // Some line is not always given: the pack's count of packs is shown above them.
  bool packed = false;
};
PackGroups GroupPackLines(const std::vector<model::PackInfoUIItemData>& lines);

// Lays a dialog of a pack's contents out as wide as what it holds, so that one item does not stand in
// a box across the whole dialog: each group's grid is as many columns wide as it shows items, up to
// its template's count; the scrolled box is as wide as its widest group; the dialog, the column that
// holds the box, is as wide as its widest line, up to its template's width, where longer texts wrap.
class PackContentsWidth {
 public:
  // `grids` are the groups' grids, `list` the column in the box that holds them.
  void Fit(std::span<platform::Node* const> grids, platform::LayoutElement& box, platform::Node& list);

 private:
  std::vector<int> _columns;
  float _dialogWidth = 0;
};

// One possible drop of a pack: its icon on a rarity frame and its amount or range, and where a cell has
// room for it, the drop's name.
class PackInfoUIItem final : public platform::Component {
 public:
  void SetData(const model::PackInfoUIItemData& data);
  // The wheel's cells print the issued amount instead.
  void SetCount(const std::string& text);
  void SetViewInfoButton(bool enable);
  void SetUsingNumDelimiter(bool use) { _useNumDelimiter = use; }
  void OnClick();
  std::int32_t EntityId() const { return _entityId; }
  ViewItemHandler ViewItemClick;
  static void Describe(platform::Fields<PackInfoUIItem>& f);

 private:
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::CanvasImage> _frame;
  generic::Ref<platform::Node> _countRoot;
  generic::Ref<platform::Label> _count;
  generic::Ref<platform::Label> _name;
  bool _useNumDelimiter = false;
  bool _viewEnabled = true;
  std::int32_t _entityId = -1;
  config::LootType _type = config::LootType::None;
};

class PackInfoUIPopup final : public ui::PopupOf<PackInfoPopupArgs> {
 public:
  static constexpr const char* PacksTitleKey = "POPUP_PACK_PREVIEW_PACKS_TITLE";
  ORVIK_MEMBER_ENUM(Group, std::int32_t, Always = 0, Equip = 1, Heroes = 2, Common = 3, Rare = 4,
                    VeryRare = 5)

  void OnBackClick();
  void OnViewItem(std::int32_t id, config::LootType type);
  std::size_t Shown(Group group) const { return _groups[static_cast<int>(group)].shown; }
  bool PacksTitleShown() const;
  static void Describe(platform::Fields<PackInfoUIPopup>& f);

 protected:
  void OnShow(std::shared_ptr<PackInfoPopupArgs>) override {}
  void SetData(std::shared_ptr<PackInfoPopupArgs> args) override;
  void OnClose() override;

 private:
  struct Section {
    std::vector<generic::Ref<PackInfoUIItem>> rows;
    std::size_t shown = 0;
  };
  void Fill(int group, const std::vector<const model::PackInfoUIItemData*>& rows);
  float ScrollPosition() const;

  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Label> _info;
  generic::Ref<platform::Node> _packsTitleGroup;
  generic::Ref<platform::Label> _packsTitle;
  generic::Ref<platform::ScrollRect> _scroll;
  // The scrolled box, as tall as the groups it shows up to `_heightLimit`, where they scroll.
  generic::Ref<platform::LayoutElement> _scrollLayout;
  generic::Ref<platform::Node> _scrollSize;
  float _heightLimit = 520;
  platform::TemplateRef _rowPrefab;
  generic::Ref<platform::Node> _alwaysRoot, _alwaysParent, _equipRoot, _equipParent, _heroesRoot,
      _heroesParent, _commonRoot, _commonParent, _rareRoot, _rareParent, _veryRareRoot, _veryRareParent;
  generic::Ref<platform::Node>& Root(int group);
  generic::Ref<platform::Node>& Parent(int group);
  Section _groups[6];
  ViewItemHandler _viewItem;
  std::map<std::string, float> _positions;
  std::optional<std::string> _currentId;
  PackContentsWidth _width;
  // Over a screen in a panel's place of the wide layout the dialog stands in that place.
  generic::Ref<platform::Node> _dialog;
  generic::Ref<platform::Node> _backdrop;
  ui::PanelPlaceStand _stand;
};

// The bank lot that gave the packs, offered again: its picture, how many packs it opens, and the buy
// button with its price.
class LootOpenPackLotItem final : public platform::Component {
 public:
  static constexpr const char* IconPostfix = "_landscape";
  static constexpr const char* OpenMoreKey = "WHEEL_POPUP_OPENMORE";

  void SetData(const config::IBankItemInfo& info);
  void OnBuyClick();
  // The packs the lot opens: the counts of its elements that are packs themselves.
  static std::int64_t PacksCount(const config::BankEntry& entry);
  // The price as the buy button writes it: the store's text for real money, else the currency's
  // sprite, a blank and the amount.
  static std::string PriceText(const config::IBankItemInfo& info);
  std::function<void()> BuyButtonClick;
  static void Describe(platform::Fields<LootOpenPackLotItem>& f);

 private:
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Label> _text;
  generic::Ref<platform::Label> _buyButtonText;
};

class LootOpenPackUIPopup final : public ui::PopupOf<LootOpenPackUIPopupArgs> {
 public:
  static constexpr const char* CounterFormatKey = "WHEEL_POPUP_COUNTERFORMAT";

  void Init() override;
  void OnSpinButtonClick();
  void OnOpenAllPacksClick();
  void OnCloseButtonClick();
  void OnViewItem(std::int32_t id, config::LootType type);
  void OnBuyLotClick();
  const std::vector<WheelInfoUIItemData>& WheelItems() const { return _currentWheelItems; }
  std::int32_t WinningIndex() const { return _winningIndex; }
  static void Describe(platform::Fields<LootOpenPackUIPopup>& f);

 protected:
  void OnShow(std::shared_ptr<LootOpenPackUIPopupArgs> args) override;
  void OnClose() override;

 private:
  generic::Steps Spin();

  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Label> _counter;
  generic::Ref<platform::Node> _spinRoot;
  generic::Ref<platform::Node> _spinInProgressRoot;
  generic::Ref<platform::Node> _wheelRoot;
  generic::Ref<platform::Node> _wheelContent;
  generic::Ref<platform::Node> _dropGrid;
  generic::Ref<platform::Node> _openAllButton;
  generic::Ref<platform::Node> _closeButton;
  generic::Ref<LootOpenPackLotItem> _bankLot;
  platform::TemplateRef _rowPrefab;
  platform::TemplateRef _wheelCellPrefab;
  std::int32_t _wheelItemsCount = 30;
  float _cellWidth = 120;
  float _timeToSpin = 3;
  float _idleTimeAfterSpin = 0.8F;
  std::int32_t _winningIndex = 0;
  std::vector<generic::Ref<PackInfoUIItem>> _dropRows;
  std::vector<generic::Ref<PackInfoUIItem>> _wheelCells;
  std::vector<model::PackInfoUIItemData> _lines;
  std::vector<WheelInfoUIItemData> _currentWheelItems;
  std::function<void()> _onSkipClicked;
  std::function<void()> _onBuyLotClicked;
  ViewItemHandler _viewItem;
  bool _spinning = false;
  bool _inited = false;
};

}  // namespace orvik::features::loot
