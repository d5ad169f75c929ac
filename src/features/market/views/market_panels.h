// The marketplace screen's main view and its browsing panels: the search with its category and name
// filters and page-by-page loading, the player's own listings with their timers, the listing detail
// that buys or takes off a listing, and the info panel. They show what the mediator hands them and
// report the player's actions; they hold no trading rules.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "features/market/views/market_cells.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad.h"
#include "generic/routines/steps.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "ui/screens/base_view.h"

namespace orvik::generic {
class IRoutine;
}
namespace orvik::gui {
class ActionButton;
}
namespace orvik::platform {
class Dropdown;
class InputField;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class CustomDropdown;
class LoadedUISpinnerItem;
class SpinnerUIData;
}  // namespace orvik::ui

namespace orvik::features::market {

class MarketLotCreateView;
class MarketWishCreateView;
class MarketWishListView;

// The category filter of every category drop-down of the screen, by option index.
inline constexpr std::array<std::pair<config::MarketplaceLootType, std::string_view>, 9> LootTypeToNameKey{{
    {config::MarketplaceLootType::None, "TRADE_SEARCH_FILTER_ALL_KEY"},
    {config::MarketplaceLootType::Loot, "TRADE_SEARCH_FILTER_LOOT_KEY"},
    {config::MarketplaceLootType::Chest, "TRADE_SEARCH_FILTER_CHEST_KEY"},
    {config::MarketplaceLootType::Shard, "TRADE_SEARCH_FILTER_SHARD_KEY"},
    {config::MarketplaceLootType::Currency, "TRADE_SEARCH_FILTER_CURRENCY_KEY"},
    {config::MarketplaceLootType::Units, "TRADE_SEARCH_FILTER_UNIT_KEY"},
    {config::MarketplaceLootType::Rune, "TRADE_SEARCH_FILTER_RUNE_KEY"},
    {config::MarketplaceLootType::Summons, "TRADE_SEARCH_FILTER_BOSS_KEY"},
    {config::MarketplaceLootType::Equip, "TRADE_SEARCH_FILTER_EQUIP_KEY"},
}};

// The category of a drop-down option; all for an option out of range.
config::MarketplaceLootType CategoryAt(int option);
// The drop-down's options in the current language.
std::vector<std::string> CategoryOptions();

// The listing detail panel, shared by the search and the own listings.
class MarketLotView final : public platform::Component {
 public:
  generic::Enevt<model::MarketLot> MakeAction;

  void ShowForOwnLot(std::shared_ptr<const model::MarketLot> offer, MarketClock currentTime);
  void ShowForMarketLot(std::shared_ptr<const model::MarketLot> offer, bool canPurchaseLots);
  void Hide();
  bool Opened() const;
  bool SelfMode() const { return _selfMode; }
  const std::shared_ptr<const model::MarketLot>& ViewingLot() const { return _viewingLot; }
  gui::ActionButton* ConfirmButton() const { return _confirm.Get(); }
  void OnConfirm();

  void Awake() override;
  static void Describe(platform::Fields<MarketLotView>& f);

 private:
  generic::Steps TimerRoutine();

  generic::Ref<MarketLotScrollItem> _marketItem;
  generic::Ref<MarketLotSelfItem> _selfItem;
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Label> _description;
  generic::Ref<gui::ActionButton> _back;
  generic::Ref<gui::ActionButton> _confirm;
  bool _selfMode = false;
  std::shared_ptr<const model::MarketLot> _viewingLot;
  std::shared_ptr<generic::IRoutine> _timer;
  bool _wired = false;
};

// A message over the screen: not enough doubloons, with its way to the bank.
class MarketInfoView final : public platform::Component {
 public:
  generic::Enevt<> ActBtnClick;

  void Show();
  void Hide();
  bool Opened() const;
  void ShowNotEnoughDoubloons();
  void ShowSuccessfullPurchase();
  void OnAction() { ActBtnClick.Dispatch(); }

  void Awake() override;
  static void Describe(platform::Fields<MarketInfoView>& f);

 private:
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Label> _description;
  generic::Ref<gui::ActionButton> _action;
  generic::Ref<gui::ActionButton> _back;
  bool _wired = false;
};

// The search: the listings of a category and name words, a page at a time.
class MarketOffersSearchView final : public platform::Component, public platform::IRecyclingListSource {
 public:
  // The least time between two next-page requests.
  static constexpr double kPageSpacingSeconds = 2;

  generic::Enevt<config::MarketplaceLootType, std::string> FiltersChanged;
  generic::Enevt<> BuyDoubloons;
  generic::Enevt<std::shared_ptr<const model::MarketLot>> GetMoreData;

  void Show();
  void Hide();
  bool Opened() const;
  void SetSearching();
  void SetData(const std::vector<model::MarketLot>& playerLots, bool canPurchaseLots);
  void SetBalance(const std::string& text);
  // The clock of the pages' spacing.
  void SetClock(MarketClock clock) { _clock = std::move(clock); }

  config::MarketplaceLootType TypeFilter() const;
  const std::string& TextFilter() const { return _nameFilter; }
  MarketLotView* LotView() const { return _lotView.Get(); }
  // The listings shown; the last entry, empty, stands for the loading cell.
  const std::vector<std::shared_ptr<const model::MarketLot>>& Shown() const { return _shown; }

  void OnNameFilterChanged(std::string text);
  void OnTypeFilterChanged(int option);
  void OnOfferClicked(std::string id);
  void OnRequestMoreData();
  void OnBack() { Hide(); }
  void OnBuyDoubloons() { BuyDoubloons.Dispatch(); }

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<MarketOffersSearchView>& f);

 private:
  void InitInputVariants();
  void OnLanguageUpdated(std::string language);
  generic::Steps NextPage();
  void StopNextPage();

  generic::Ref<MarketLotView> _lotView;
  generic::Ref<platform::RecyclingList> _list;
  platform::TemplateRef _lotPrefab;
  platform::TemplateRef _spinnerPrefab;
  float _lotHeight = 150;
  generic::Ref<gui::ActionButton> _back;
  generic::Ref<gui::ActionButton> _buyDoubloons;
  generic::Ref<platform::InputField> _nameInput;
  generic::Ref<platform::Dropdown> _typeDropdown;
  generic::Ref<platform::Label> _balance;
  generic::Ref<platform::Node> _noLots;

  std::vector<std::shared_ptr<const model::MarketLot>> _shown{nullptr};
  bool _optionsBuilt = false;
  std::shared_ptr<ui::SpinnerUIData> _spinner;
  generic::Ref<ui::LoadedUISpinnerItem> _spinnerCell;
  std::string _nameFilter;
  std::optional<generic::DateTime> _lastPageRequest;
  std::shared_ptr<generic::IRoutine> _nextPage;
  MarketClock _clock;
  bool _canPurchase = false;
  bool _initialized = false;
};

// The player's own listings with the time each stays up.
class MarketPlayerOffersView final : public platform::Component, public platform::IRecyclingListSource {
 public:
  generic::Enevt<> ShowCreateOffer;

  void Show();
  void Hide();
  bool Opened() const;
  void SetSearching();
  void SetData(const std::vector<model::MarketLot>& playerLots, bool canCreateLots);
  void SetTimerFunc(MarketClock currentTime) { _clock = std::move(currentTime); }
  MarketLotView* LotView() const { return _lotView.Get(); }
  const std::vector<std::shared_ptr<const model::MarketLot>>& Shown() const { return _shown; }

  void OnOfferClicked(std::string id);
  void OnCreate() { ShowCreateOffer.Dispatch(); }
  void OnBack() { Hide(); }

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  void Awake() override;
  static void Describe(platform::Fields<MarketPlayerOffersView>& f);

 private:
  generic::Steps TimerRoutine();

  generic::Ref<MarketLotView> _lotView;
  generic::Ref<platform::RecyclingList> _list;
  platform::TemplateRef _cellPrefab;
  float _cellHeight = 190;
  generic::Ref<gui::ActionButton> _create;
  generic::Ref<gui::ActionButton> _back;
  generic::Ref<platform::Node> _noLots;

  std::vector<std::shared_ptr<const model::MarketLot>> _shown;
  std::shared_ptr<generic::IRoutine> _timer;
  MarketClock _clock;
  bool _wired = false;
};

// The marketplace screen: the doubloon balance, the creation gate, the entry buttons and its panels.
class MarketView final : public ui::InteractableView {
 public:
  generic::Enevt<> ViewWishes;
  generic::Enevt<> ViewSelfOffers;
  generic::Enevt<> Search;
  generic::Enevt<> BuyCurrency;
  generic::Enevt<> Close;

  MarketLotCreateView* LotCreation() const { return _lotCreation.Get(); }
  MarketPlayerOffersView* PlayerOffers() const { return _playerOffers.Get(); }
  MarketOffersSearchView* SearchView() const { return _searchView.Get(); }
  MarketInfoView* InfoView() const { return _infoView.Get(); }
  MarketWishCreateView* WishCreation() const { return _wishCreation.Get(); }
  MarketWishListView* WishList() const { return _wishList.Get(); }

  void HideAll();
  // Hides the panel on top, the picker first; false when none is open.
  bool HideTopPanel();
  void SetDoubloons(const generic::Quad& doubloons);
  void SetData(std::int32_t maxLvlReached, std::int64_t influencePoints, std::int32_t lvlRestriction,
               std::int64_t influencePointsRestriction, bool canSearch);

  void OnWishes() { ViewWishes.Dispatch(); }
  void OnSelfOffers() { ViewSelfOffers.Dispatch(); }
  void OnSearch() { Search.Dispatch(); }
  void OnBuyCurrency() { BuyCurrency.Dispatch(); }
  void OnClose() { Close.Dispatch(); }

  void Awake() override;
  void LateUpdate(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<MarketView>& f);

 protected:
  void OnToggle(bool isActive) override;

 private:
  generic::Ref<MarketLotCreateView> _lotCreation;
  generic::Ref<MarketPlayerOffersView> _playerOffers;
  generic::Ref<MarketOffersSearchView> _searchView;
  generic::Ref<MarketInfoView> _infoView;
  generic::Ref<MarketWishCreateView> _wishCreation;
  generic::Ref<MarketWishListView> _wishList;
  // The menu, which a list opened from it replaces in its place.
  generic::Ref<platform::Node> _menu;
  generic::Ref<platform::Node> _searchGroup;
  generic::Ref<platform::Label> _balance;
  generic::Ref<platform::Label> _restriction;
  generic::Ref<gui::ActionButton> _wishesButton;
  generic::Ref<gui::ActionButton> _selfOffersButton;
  generic::Ref<gui::ActionButton> _searchButton;
  generic::Ref<gui::ActionButton> _buyButton;
  generic::Ref<gui::ActionButton> _backButton;
  bool _wired = false;
};

}  // namespace orvik::features::market
