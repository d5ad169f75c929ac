// The portrait bank's screen: the list of lots, the add-on entry before them, the in-place
// confirmation and the restore button; it holds no rules and reports every click.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/templates/template_ref.h"
#include "ui/screens/base_view.h"

namespace orvik::config {
class IBankItemInfo;
}
namespace orvik::platform {
class Button;
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class BankConfirmationUIPopup;
}

namespace orvik::features::bank {

class BankUIItem;

class BankUIView final : public ui::InteractableView {
 public:
  static constexpr std::size_t PreloadedItemsCount = 12;
  // The distance from one cell's top to the next one's in the list.
  static constexpr float BankItemHeight = 184;
  // The least room under the panel that the treasury's frame and picture are drawn in; a strip
  // shorter than that goes to the panel, which then reaches down to the foot.
  static constexpr float MinTreasuryHeight = 80;

  generic::Enevt<std::int32_t> BuyButtonClicked;
  generic::Enevt<std::int32_t> InfoButtonClicked;
  generic::Enevt<float> ScrollPositionChanged;
  generic::Enevt<> RestorePurchasesButtonClicked;

  ui::BankConfirmationUIPopup* ConfirmationPopup() const { return _confirmationPopup.Get(); }
  // The shown cells by lot id.
  const std::map<std::int32_t, BankUIItem*>& Items() const { return _itemsByID; }
  bool ScrollEnabled() const;
  void SetScrollEnabled(bool enabled);
  // The cell at a list index, shown or not; none past the pool.
  BankUIItem* Cell(std::size_t index) const { return index < _items.size() ? _items[index] : nullptr; }
  platform::Node* Addon() const { return _addonInstance.Get(); }

  // Shows the lots in this order, the buy button of lot i enabled by buttonStates[i]; the add-on
  // entry shows only with an action; `scrollPosition` is normalised, 1 at the top.
  void RefreshItems(const std::vector<std::shared_ptr<const config::IBankItemInfo>>& bankItemInfos,
                    const std::vector<bool>& buttonStates, float scrollPosition,
                    std::function<void()> addonClicked);
  // Moves the list so that the lot's cell stands `offset` below its own place, after this frame's
  // layout; an id never shown does nothing.
  void ScrollToItem(std::int32_t itemID, float offset);

  void Update(const platform::FrameTime& time) override;
  void OnDestroy() override;
  static void Describe(platform::Fields<BankUIView>& f);

 protected:
  void OnInitialize() override;
  void OnToggle(bool isActive) override;

 private:
  BankUIItem* AddItem();
  void OnAddonClick();
  void OnRestoreClick() { RestorePurchasesButtonClicked.Dispatch(); }
  void OnCellBuy(std::int32_t id) { BuyButtonClicked.Dispatch(id); }
  void OnCellInfo(std::int32_t id) { InfoButtonClicked.Dispatch(id); }
  void FitPanel();

  platform::TemplateRef _itemTemplate;
  platform::TemplateRef _addon;
  generic::Ref<platform::Node> _bankItemsParent;
  generic::Ref<platform::Node> _bottomItem;
  generic::Ref<ui::BankConfirmationUIPopup> _confirmationPopup;
  generic::Ref<platform::ScrollRect> _scroll;
  generic::Ref<platform::Button> _restorePurchasesButton;
  // The panel that frames the list, its slot's height where it holds the hoard.
  generic::Ref<platform::Node> _panel;
  // The bank's hoard, standing in the panel under the list's frame in the room its rows leave, and
  // hidden where they leave too little.
  generic::Ref<platform::Node> _treasury;
  // The list's frame's bottom offset as the template lays it out.
  std::optional<float> _listFoot;

  std::vector<BankUIItem*> _items;
  generic::Ref<platform::Node> _addonInstance;
  std::map<std::int32_t, BankUIItem*> _itemsByID;
  std::map<std::int32_t, std::size_t> _itemIndexByID;
  std::function<void()> _addonClicked;
  float _scrollPosition = -100;
  // A scroll asked for this frame, applied on the next once the list has been laid out.
  std::optional<std::pair<std::size_t, float>> _pendingScroll;
};

}  // namespace orvik::features::bank
