// The marketplace panels in which the player prepares a trade: the listing form (an item, a count and
// a price for the whole, with the minimum price, deposit, commission, proceeds and time up), the wish
// form (a count at a price per item, with the total), the item and count picker both use, and the
// list of the player's wishes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad.h"
#include "model/loot/loot_ui_data.h"
#include "model/records/server_records.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::config {
class IMarketConfig;
struct MarketplaceLootEntry;
}  // namespace orvik::config
namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::platform {
class CanvasImage;
class Dropdown;
class InputField;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class CustomDropdown;
}
namespace orvik::features::loot {
class CraftLootUIItem;
class CollectedLootUIItemButton;
}  // namespace orvik::features::loot
namespace orvik::features::mail {
class ClanSendUnitsUIItem;
}

namespace orvik::features::market {

class MarketLotBaseItem;

using LootItems = std::map<std::int32_t, std::shared_ptr<const model::LootUIItemData>>;
using LootList = std::vector<std::shared_ptr<const model::LootUIItemData>>;

// One row of the picker: a few items side by side.
class MarketLootRow final : public platform::RecyclingCell {
 public:
  // The callback takes an int32 like LootSelected and OnSelect do for the item id, so a row passes
  // on a choice and leaves acting on it to its owner.
  void SetData(const LootList& row, const std::function<void(std::int32_t)>& clicked);
  // This counts the buttons wired into the row, not the items shown in it, so it stays the same
  // whatever SetData was given.
  std::size_t Capacity() const { return _cells.size(); }
  static void Describe(platform::Fields<MarketLootRow>& f);

 private:
  std::vector<generic::Ref<loot::CollectedLootUIItemButton>> _cells;
};

// The picker of both forms: first the item, narrowed by category, then how many.
class MarketSelectLootPopup final : public platform::Component, public platform::IRecyclingListSource {
 public:
  generic::Enevt<std::int32_t> LootSelected;
  using OnSelect = std::function<void(std::int32_t, std::int64_t)>;

  // The pointer is stored without taking ownership, so the config has to outlive the picker or be
  // replaced before it goes away.
  void SetCommonData(config::IMarketConfig* config) { _config = config; }
  void ShowSelection(LootList datas, OnSelect onSelect, bool selectForWish);
  void Hide();
  // Only the key is stored here; the hint label is not touched by this call, so it does not change
  // text already on screen.
  void OverrideHintText(std::string localeKey) { _hintKey = std::move(localeKey); }
  void ShowCounter(std::int32_t id, std::int64_t enteredCount, std::int64_t hasInLoot, std::int64_t limit,
                   const model::LootUIItemData& data);
  void UpdateText(std::string text);
  // The input field's handler goes through UpdateText, so typed and programmatic changes follow
  // one path.
  void OnEditCount(std::string value) { UpdateText(std::move(value)); }
  void OnSelectButtonClick();
  void OnCounterBackButtonClick();
  void OnCategoryChanged(int option);

  bool Shown() const;
  bool CounterShown() const;
  // Starts at 0 and reads the stored number, not the text in the input field.
  std::int64_t Count() const { return _count; }
  // The items of the chosen category as the rows show them, empty rows included.
  const std::vector<LootList>& Rows() const { return _rows; }

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<MarketSelectLootPopup>& f);

 private:
  void ReloadData(bool preservePosition);
  void SetLootTypeFilterVariants();
  void OnLanguageUpdated(std::string language);

  generic::Ref<platform::Node> _selectRoot;
  generic::Ref<platform::RecyclingList> _list;
  platform::TemplateRef _rowPrefab;
  std::int32_t _rowCapacity = 5;
  float _rowHeight = 116;
  std::int32_t _minRows = 3;
  generic::Ref<platform::Dropdown> _dropdown;
  generic::Ref<platform::Node> _countRoot;
  generic::Ref<platform::InputField> _countInput;
  generic::Ref<platform::Label> _countTitle;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::CanvasImage> _frame;
  generic::Ref<platform::Label> _hint;
  generic::Ref<gui::ActionButton> _backSelect;
  generic::Ref<gui::ActionButton> _attach;
  generic::Ref<gui::ActionButton> _backCount;

  // Shared pointers to const data keep the items alive for as long as the picker holds them, and
  // the picker cannot alter them through these pointers.
  LootList _items;
  std::vector<LootList> _rows;
  std::int32_t _counterId = 0;
  std::int64_t _count = 0;
  std::int64_t _limit = 0;
  std::int64_t _hasInLoot = 0;
  std::string _hintKey;
  // Three states are possible: empty until a purpose has been set, then true for a wish or false
  // for a listing. Testing the optional itself tells only whether it is set, so read the value to
  // tell the two forms apart.
  std::optional<bool> _forWish;
  // Empty until a form hands one over. Calling an empty std::function throws
  // std::bad_function_call.
  OnSelect _onSelect;
  config::IMarketConfig* _config = nullptr;
  bool _optionsBuilt = false;
  bool _wired = false;
};

// What both forms share: the chosen item and count, the chip that shows them and the price input.
class MarketFormBase : public platform::Component {
 public:
  // These three fields are public and plain, so writing one raises no event and redraws nothing by
  // itself.
  std::int32_t SelectedItemId = 0;
  std::int64_t SelectedItemCount = 0;
  // The unit depends on the form. With a MinPrice of 5 and a count of 10, EvaluateLot needs a
  // price of at least 50 for the whole, while EvaluateWish needs only 5 per item and works out the
  // total of 50 itself.
  std::int64_t Price = 0;

  void SetConfig(config::IMarketConfig* conf);
  bool Opened() const;
  // Hands out a plain pointer while the form keeps its reference, so the caller must not delete it
  // or hold it beyond the form's life.
  MarketSelectLootPopup* Popup() const { return _popup.Get(); }
  platform::InputField* PriceInput() const { return _priceInput.Get(); }

  // Left to each form because the picker's ShowSelection has to be told whether it is choosing for
  // a wish or for a listing.
  virtual void ShowSelectItem() = 0;
  virtual void ShowLootCounter(std::int32_t id) = 0;
  // The listing form overrides this and RemoveSelectedItem; the wish form inherits both, so a
  // change to the base versions reaches wishes directly.
  virtual void AddItem(std::int32_t id, std::int64_t count);
  virtual void RemoveSelectedItem();
  // Takes raw text because the forms read it by different rules: "-5" becomes 0 in ParseLotPrice
  // but stays -5 in ParseWishPrice. Text that is not a whole number gives 0 in both.
  virtual void OnPriceChanged(std::string text) = 0;
  virtual void UpdateData() = 0;

 protected:
  // A template on the concrete form, so that each Describe can add the inherited fields to its own
  // Fields<T>. Its definition must be visible wherever it is instantiated.
  template <class T>
  static void DescribeForm(platform::Fields<T>& f);
  void Wire();
  void RebuildItems(const std::vector<std::shared_ptr<model::LootUIItemData>>& loot);
  // Returned as a pointer so that there can be no entry. The evaluators treat a null entry as a
  // missing item and choose their advice from that, so callers need to check before reading
  // prices.
  const config::MarketplaceLootEntry* Entry() const;
  void ShowPanel();
  void HidePanel();
  void ClearSelection();

  generic::Ref<MarketSelectLootPopup> _popup;
  generic::Ref<platform::Node> _selectedGroup;
  generic::Ref<mail::ClanSendUnitsUIItem> _chip;
  generic::Ref<platform::InputField> _priceInput;
  generic::Ref<platform::Label> _minPrice;
  generic::Ref<platform::Label> _advice;
  generic::Ref<gui::ActionButton> _selectItem;
  generic::Ref<gui::ActionButton> _back;
  // Keyed by int32, so two items with the same key cannot both be kept, and iteration runs in
  // ascending key order rather than in the order the loot arrived.
  LootItems _items;
  config::IMarketConfig* _config = nullptr;
  bool _wired = false;
};

// The listing form.
class MarketLotCreateView final : public MarketFormBase {
 public:
  generic::Enevt<> ItemSelected;
  generic::Enevt<> PutUp;

  // The bottles pay the deposit: EvaluateLot refuses a listing when they are fewer than
  // BottlesDeposit, and having exactly that many is enough.
  void SetData(const std::vector<std::shared_ptr<model::LootUIItemData>>& loot, generic::Quad bottlesCount);
  void Show();
  void Hide();
  void Reset();
  void TryShowWishPrice(std::int32_t configId, std::int64_t price);
  std::int32_t GetComission() const;
  gui::ActionButton* PutUpButton() const { return _putUp.Get(); }

  void ShowSelectItem() override;
  void ShowLootCounter(std::int32_t id) override;
  void AddItem(std::int32_t id, std::int64_t count) override;
  void RemoveSelectedItem() override;
  void OnPriceChanged(std::string text) override;
  void UpdateData() override;
  // The event carries no payload, so a listener has to take the item, count and price from the
  // form's public fields.
  void OnPutUp() { PutUp.Dispatch(); }

  void Awake() override;
  static void Describe(platform::Fields<MarketLotCreateView>& f);

 private:
  generic::Ref<platform::Label> _deposit;
  generic::Ref<platform::Label> _comission;
  generic::Ref<platform::Node> _resultGroup;
  generic::Ref<MarketLotBaseItem> _preview;
  generic::Ref<platform::Label> _proceeds;
  generic::Ref<platform::Label> _putUpTime;
  generic::Ref<platform::Label> _wishPrice;
  generic::Ref<gui::ActionButton> _putUp;
  // A balance handed in through SetData, not a live view of the player's stock, so it is only as
  // fresh as the last call.
  generic::Quad _bottles;
};

// The wish form.
class MarketWishCreateView final : public MarketFormBase {
 public:
  generic::Enevt<> Create;

  void SetData(const std::vector<std::shared_ptr<model::LootUIItemData>>& loot,
               generic::Quad playerDoubloons);
  void Show();
  void Hide();
  gui::ActionButton* CreateButton() const { return _create.Get(); }

  void ShowSelectItem() override;
  void ShowLootCounter(std::int32_t id) override;
  void OnPriceChanged(std::string text) override;
  void UpdateData() override;
  // Dispatches without arguments, as the listing form's OnPutUp does, and leaves the form's fields
  // as they are.
  void OnCreate() { Create.Dispatch(); }

  void Awake() override;
  static void Describe(platform::Fields<MarketWishCreateView>& f);

 private:
  generic::Ref<platform::Label> _total;
  generic::Ref<gui::ActionButton> _create;
  generic::Quad _doubloons;
};

// One of the player's wishes.
class MarketWishItem final : public platform::RecyclingCell {
 public:
  generic::Enevt<std::string> Remove;

  void SetData(const model::MarketWish& data);
  // Sends the id the cell holds at the moment of the click. Cells are recycled, so a listener must
  // go by this id and not by the cell's position or identity.
  void OnRemove() { Remove.Dispatch(_wishId); }
  const std::string& WishId() const { return _wishId; }

  void Awake() override;
  static void Describe(platform::Fields<MarketWishItem>& f);

 private:
  generic::Ref<loot::CraftLootUIItem> _lootItem;
  generic::Ref<platform::Label> _name;
  generic::Ref<platform::Label> _quantity;
  generic::Ref<platform::Label> _redeem;
  generic::Ref<platform::Label> _price;
  generic::Ref<platform::Label> _total;
  generic::Ref<gui::ActionButton> _removeButton;
  // The cell's own copy, empty until a wish is set, so it does not depend on the lifetime of the
  // record it came from.
  std::string _wishId;
};

// The player's wishes, with the way to make another while below the limit.
class MarketWishListView final : public platform::Component, public platform::IRecyclingListSource {
 public:
  generic::Enevt<std::string> RemoveWish;
  generic::Enevt<> CreateWish;

  // Stores the limit and nothing more; the list and the create button are not refreshed by this
  // call.
  void SetCommonSettings(std::int32_t wishesLimit) { _limit = wishesLimit; }
  void SetData(const std::vector<model::MarketWish>& playerWishes, bool canCreateWishes);
  void Show();
  void Hide();
  bool Opened() const;
  gui::ActionButton* CreateButton() const { return _create.Get(); }

  // Takes the same payload that MarketWishItem::Remove dispatches, which lets a cell's event reach
  // the view and go on as RemoveWish.
  void OnRemove(std::string id);
  void OnCreate() { CreateWish.Dispatch(); }

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  void Awake() override;
  static void Describe(platform::Fields<MarketWishListView>& f);

 private:
  generic::Ref<platform::RecyclingList> _list;
  platform::TemplateRef _cellPrefab;
  float _cellHeight = 150;
  generic::Ref<gui::ActionButton> _back;
  generic::Ref<gui::ActionButton> _create;
  generic::Ref<platform::Node> _noWishes;
  // Held by value, so later changes to the caller's vector do not show until SetData is called
  // again.
  std::vector<model::MarketWish> _wishes;
  // Used as the limit until SetCommonSettings supplies another.
  std::int32_t _limit = 10;
  bool _wired = false;
};

}  // namespace orvik::features::market
