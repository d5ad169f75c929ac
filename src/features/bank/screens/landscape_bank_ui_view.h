// The wide bank's screen: four tabs over a grid of lots two to a column, scrolled sideways by its
// arrows, or one row of the server's offers; the lot's content popup, the confirmation of time warps,
// soul transfers and cooldown resets, and the close and restore buttons. It holds no rules and
// reports every click.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "features/bank/server_offers/server_offers_view.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/time/date_time.h"
#include "model/ui/view_type.h"
#include "platform/render/color.h"
#include "platform/templates/template_ref.h"
#include "ui/screens/base_view.h"

namespace orvik::config {
class IBankItemInfo;
}
namespace orvik::platform {
class Button;
class CanvasGroup;
class Graphic;
class GridLayout;
class Label;
class Node;
class ScrollRect;
class Toggle;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class BankConfirmationUIPopup;
}

namespace orvik::features::bank {

class BankLandscapePopup;
class BankLandscapeUIItem;

class LandscapeBankUIView final : public ui::InteractableView {
 public:
  // The columns in sight at once, and the part of a column left before the one scrolled to.
  static constexpr float Capacity = 3.3F;
  static constexpr float Subcap = 0.15F;
  static constexpr float SmoothScrollSpeed = 3;
  // The offers in sight at once: the offer cells are sized so that this many fill the grid, and the
  // row comes to rest with a whole one at its left edge.
  static constexpr std::int32_t OffersInSight = 2;

  using ItemState = std::pair<std::shared_ptr<const config::IBankItemInfo>, bool>;

  generic::Enevt<model::BankTab> TabSwitched;
  generic::Enevt<std::int32_t> ItemButtonClicked;
  generic::Enevt<std::int32_t> ItemInfoButtonClicked;
  generic::Enevt<bool> ScrollButtonClicked;
  generic::Enevt<> RestorePurchasesButtonClicked;
  generic::Enevt<std::string> BuyOfferClick;
  generic::Enevt<std::int32_t, config::LootType> LootClick;
  generic::Enevt<> CloseClicked;

  BankLandscapePopup* ConfirmationPopup() const { return _confirmationPopup.Get(); }
  ui::BankConfirmationUIPopup* CustomConfirmationPopup() const { return _customConfirmationPopup.Get(); }

  // Turns on the tab's toggle alone, raising no switch.
  void SwitchToggle(model::BankTab tab);
  // Shows the lots in this order, each with whether it can be bought; the add-on takes the first
  // column only with an action.
  void RefreshItems(const std::vector<ItemState>& infos, std::function<void()> onAddonClick);
  // The clock and texts the offer cells read.
  void SetContext(ServerOfferCellContextPtr context);
  // Shows the offers that have a layout of their kind, one row of them, each with its preview by
  // offer id, or the message that there are none.
  void ShowOffers(const std::vector<std::shared_ptr<model::IRealServerOfferDto>>& offers,
                  const std::map<std::string, std::vector<model::PackInfoUIItemData>>& contents);
  void SetShowLink(bool show);
  // Fades the grid in.
  void ShowList();
  void PlayPopupAnimation();
  void SkipAnimation();

  void ScrollToItem(std::int32_t id);
  void NormalizedSmoothScrollToColumn(std::int32_t column);
  std::int32_t GetItemColumn(const std::string& id) const;
  float GetColumnPosition(std::int32_t column) const;
  std::int32_t GetCurrentColumn() const;
  std::int32_t GetColumnsCount() const;
  float ScrollPosition() const;
  void SetScrollPosition(float value);

  // The shown lot cells by lot id, and the shown offer cells.
  std::map<std::int32_t, BankLandscapeUIItem*> Items() const;
  std::vector<IServerOfferScrollItem*> OfferItems() const;
  bool NoOffersShown() const;
  bool ScrollLeftInteractable() const;
  bool ScrollRightInteractable() const;
  bool Animating() const { return _animating; }

  void OnCloseClick() { CloseClicked.Dispatch(); }
  void OnRestoreClick() { RestorePurchasesButtonClicked.Dispatch(); }
  void OnScrollLeftClick() { ScrollButtonClicked.Dispatch(false); }
  void OnScrollRightClick() { ScrollButtonClicked.Dispatch(true); }
  void Update(const platform::FrameTime& time) override;
  void OnDestroy() override;
  static void Describe(platform::Fields<LandscapeBankUIView>& f);

 protected:
  void OnInitialize() override;
  void OnToggle(bool isActive) override;

 private:
  BankLandscapeUIItem* AddItem();
  // The pool's cell at `index` made from the kind's layout; none for a kind without one.
  IServerOfferScrollItem* GetOfferItem(std::size_t index, model::ServerOfferKind kind);
  void OnAddonClick();
  void OnCellBuy(std::string id) { BuyOfferClick.Dispatch(id); }
  void OnCellLoot(std::int32_t id, config::LootType type) { LootClick.Dispatch(id, type); }
  void OnCurrencyToggle(bool on) { OnToggleChanged(model::BankTab::Currency, on); }
  void OnHeroesToggle(bool on) { OnToggleChanged(model::BankTab::Heroes, on); }
  void OnBonusesToggle(bool on) { OnToggleChanged(model::BankTab::Bonuses, on); }
  void OnOffersToggle(bool on) { OnToggleChanged(model::BankTab::Offers, on); }
  void OnToggleChanged(model::BankTab tab, bool on);
  void Wire(bool listen);
  // Puts the shown cells in the grid's order: two to a column from the top for lots in more than one
  // row, one row for offers.
  void Arrange(std::vector<platform::Node*> shown, bool forOffers);
  void SetItemsGroupParams(bool forOffers, std::size_t shownOffers);
  // The columns in sight and the part of a column left before the one scrolled to, for the tab shown.
  float VisibleColumns() const;
  bool Scrolls() const;
  float ColumnLead() const;
  // Where a released drag of the offers comes to rest: the content's position with the nearest whole
  // offer at the left edge, or none on the lots' tabs.
  std::optional<glm::vec2> OfferRestingPosition(const platform::ScrollRect& scroll) const;
  std::vector<std::pair<platform::Toggle*, model::BankTab>> Toggles() const;

  platform::TemplateRef _itemTemplate, _addon;
  OfferKindToLayoutMapper _offerLayouts;
  generic::Ref<platform::ScrollRect> _scroller;
  generic::Ref<platform::GridLayout> _itemsRoot;
  generic::Ref<ui::BankConfirmationUIPopup> _customConfirmationPopup;
  generic::Ref<BankLandscapePopup> _confirmationPopup;
  generic::Ref<platform::Graphic> _fade;
  generic::Ref<platform::CanvasGroup> _animationRoot, _listGroup;
  generic::Ref<platform::Node> _itemsBackground, _itemsDelimiter;
  // The bank's hoard, drawn beside a page's one lot in the room the lot leaves, the two together in the
  // list's middle; hidden on every other page.
  generic::Ref<platform::RectTransform> _treasury;
  generic::Ref<NoOffersWidget> _noOffers;
  generic::Ref<platform::Toggle> _currencyToggle, _heroesToggle, _bonusesToggle, _offersToggle;
  generic::Ref<platform::Button> _restorePurchasesButton, _buttonScrollLeft, _buttonScrollRight, _closeButton;
  glm::vec2 _offerGridCellSize{590, 500}, _offerSpacing{10, 0};
  glm::vec2 _usualGridCellSize{381, 252}, _usualSpacing{-10, 0};
  // The grid's left padding as authored, kept from the first page laid out; a page of a few lots widens
  // it so that its row stands in the list's middle.
  float _authoredPadLeft = -1;
  float _authoredPadBottom = -1;
  float _animationSeconds = 0.25F;

  std::vector<BankLandscapeUIItem*> _items;
  // The offer cells made so far, each with the layout it was made from.
  struct OfferCell {
    generic::Ref<platform::Node> node;
    std::string layout;
  };
  std::vector<OfferCell> _offerItems;
  ServerOfferCellContextPtr _context;
  generic::Ref<platform::Node> _addonInstance, _addonPlaceholder;
  std::function<void()> _addonClicked;
  std::map<std::string, std::int32_t> _itemsByColumn;
  std::size_t _itemsCount = 0;
  // The offers tab's cells stand in one row, a column each; the lots stand two to a column.
  std::size_t _cellsPerColumn = 2;
  bool _showingOffers = false;
  bool _switching = false;
  std::optional<float> _smoothTarget;
  std::optional<std::int32_t> _pendingScrollColumn;
  bool _animating = false;
  float _animationTime = 0;
  platform::Color _fadeColor{0, 0, 0, 0};
  std::optional<float> _listFade;
};

}  // namespace orvik::features::bank
