// The PvP screen: the player's versus card with its four stats, the upgrade panel of the player's
// own hero, and the PvP items with their buy and details buttons.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/events/notifier.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "model/pvp/pvp_records.h"
#include "platform/render/color.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "ui/screens/base_mediator.h"
#include "ui/screens/base_view.h"

namespace orvik::config {
class IPVPItemsConfig;
}

namespace orvik::core {
class HeroesInfoHelper;
}

namespace orvik::gui {
class ImageBind;
}

namespace orvik::model {
class HeroInfo;
class IClickerStats;
class IGameSettings;
class IHeroesProfile;
class ILootHelper;
class IAvatar;
class ILoginOrEditProfileController;
class IProfileHelper;
class IUserProfile;
struct INetworkingEvent;
// An opaque declaration, enough for MultButtonState to return the step by value. The underlying
// type has to match the one in the full definition, or the program will not compile where both are
// seen.
enum class HeroUpgradeStep : std::int32_t;
}  // namespace orvik::model

namespace orvik::net {
class IRequestController;
}  // namespace orvik::net

namespace orvik::platform {
class Button;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {
class IScreenManager;
class PlayerPortrait;
}  // namespace orvik::ui

namespace orvik::features::pvp {

class IPVPItemExpandedUIMediator;

// What the hero panel shows: the player's own hero with the price and damage of the chosen step.
struct PVPHeroPanelData {
  // Null in a default-built record, so a reader has to allow for a panel without a hero. The const
  // lets the panel read the shared hero but not change it.
  std::shared_ptr<const model::HeroInfo> HeroInfo;
  std::string Price;
  std::string CurrentLevelStat;
  std::string NextLevelStat;
  std::string MultiplierButtonState;
  // Both callbacks start empty, and calling an empty std::function throws std::bad_function_call,
  // so they need a test before the call.
  std::function<void()> BuyHeroButtonClicked;
  std::function<void()> MultiplierButtonClicked;
};

// The data behind one item cell. Both handlers take a 32-bit id, the same shape as OnItemBuy and
// OnItemExpand of the mediator, so one pair of functions can serve every item.
struct PVPItemUIItemData {
  model::PVPItemInfo Info;
  bool CanPurchase = false;
  std::function<void(std::int32_t)> BuyButtonClickHandler;
  std::function<void(std::int32_t)> ExpandButtonClickHandler;

  // Replaces the whole record, handlers included. An update built with empty handlers would
  // therefore leave the entry without its callbacks, so updates have to be as complete as
  // first-time data.
  void UpdateFieldsFrom(const PVPItemUIItemData& other) { *this = other; }
};

// The hero's cell. It shares its base with the item cell, so one recycling list can hold both
// kinds. A recycled cell may still carry what it showed before, so new data has to settle each
// visible part, the hidden ones too.
class PVPHeroInfoPanel final : public platform::RecyclingCell {
 public:
  void SetData(const PVPHeroPanelData& data);
  void OnBuyClick();
  void OnMultiplierClick();
  bool BuyShown() const;
  static void Describe(platform::Fields<PVPHeroInfoPanel>& f);

 private:
  generic::Ref<platform::Label> _currentDamage, _nextDamage, _levelText, _buyCaption, _buyPrice,
      _multiplierCaption;
  generic::Ref<platform::Node> _nextDamageRoot;
  generic::Ref<platform::Button> _buyButton, _multiplierButton;
  // Colour channels run from 0 to 1, red first and alpha last; this one is a soft green, the two
  // below are warm yellows.
  platform::Color _hireColor{0.55F, 0.85F, 0.45F, 1};
  platform::Color _upgradeColor{1, 0.86F, 0.45F, 1};
  platform::Color _levelColor{1, 0.86F, 0.55F, 1};
  std::function<void()> _onBuy, _onMultiplier;
};

class PVPItemUIItem final : public platform::RecyclingCell {
 public:
  void SetData(const PVPItemUIItemData& data);
  void OnBuyClick();
  void OnAbilityClick();
  // The ability icons shown, then the extra icon's unlock level (0 when hidden).
  std::vector<std::string> ShownAbilityIcons();
  std::int32_t ExtraIconLevel() const { return _extraLevel; }
  bool BuyShown() const;
  static void Describe(platform::Fields<PVPItemUIItem>& f);

 private:
  generic::Ref<platform::Label> _name, _levelText, _statCaption, _statValue, _buyCaption, _buyPrice,
      _extraIconLevel;
  generic::Ref<gui::ImageBind> _statIcon, _itemIcon, _extraIcon;
  generic::Ref<platform::Node> _extraIconRoot, _abilityIcons, _topChain, _bottomChain;
  generic::Ref<platform::Button> _buyButton, _abilityButton;
  platform::Color _levelColor{1, 0.86F, 0.55F, 1};
  // A click brings no argument while the callbacks below need an id, so the cell remembers which
  // item it shows. It is 0 until data arrives.
  std::int32_t _itemId = 0;
  std::int32_t _extraLevel = 0;
  std::function<void(std::int32_t)> _onBuy, _onExpand;
};

// The view is its own list source: the list asks it for the number of cells, their sizes and the
// cells themselves, and the data lives here rather than in cells that come and go. Clicks leave as
// events, which keeps game services out of the view.
class PVPUIView final : public ui::InteractableView, public platform::IRecyclingListSource {
 public:
  // At these heights a hero panel and three item cells come to 200 + 3 * 220 = 860 units, spacing
  // aside.
  static constexpr float HeroPanelHeight = 200;
  static constexpr float ItemCellHeight = 220;

  generic::Enevt<> BuyHeroButtonClicked;
  generic::Enevt<> MultiplierButtonClicked;
  generic::Enevt<> EditHeroButtonClicked;

  void SetNickname(const std::string& name);
  void SetPortrait(const model::IAvatar* avatar, bool crown);
  void SetEditAvailable(bool available);
  void SetStatText(config::StatType stat, const std::string& text);
  std::string StatText(config::StatType stat) const;
  void SetHeroPanel(PVPHeroPanelData data);
  const PVPHeroPanelData& HeroPanel() const { return _heroPanel; }
  void SetMultiplierState(const std::string& caption);
  // Takes the full set of items. Since UpdateItems turns down an item without an entry, a new item
  // has to come in this way, and a caller of UpdateItems should look at its result.
  void SetItems(std::vector<PVPItemUIItemData> items);
  // Copies each into the entry of its item; false, with nothing redrawn, when one has none.
  bool UpdateItems(const std::vector<PVPItemUIItemData>& items);
  // Refers to the view's own storage, not a copy, so do not keep references to entries across a
  // later SetItems.
  const std::vector<PVPItemUIItemData>& Items() const { return _items; }
  // A borrowed pointer, null while the list reference is unset.
  platform::RecyclingList* List() const { return _list.Get(); }
  void RedrawCells();

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  void OnEditClick() { EditHeroButtonClicked.Dispatch(); }
  static void Describe(platform::Fields<PVPUIView>& f);

 protected:
  void OnInitialize() override;
  void OnToggle(bool isActive) override;

 private:
  generic::Ref<platform::RecyclingList> _list;
  platform::TemplateRef _itemTemplate, _heroPanelTemplate;
  generic::Ref<platform::Label> _nickname, _healthText, _multiplierText, _armorText, _dodgeText;
  generic::Ref<ui::PlayerPortrait> _portrait;
  generic::Ref<platform::Node> _portraitRoot;
  generic::Ref<platform::Button> _editButton;
  PVPHeroPanelData _heroPanel;
  std::vector<PVPItemUIItemData> _items;
  std::map<std::int32_t, std::size_t> _itemIndex;
};

// Has no operations of its own: it lets other code name the mediator without its view and
// dependencies. The virtual destructor makes deletion through this type well defined.
class IPVPUIMediator {
 public:
  virtual ~IPVPUIMediator() = default;
};

class PVPUIMediator final : public ui::BaseMediator<PVPUIView>, public IPVPUIMediator {
 public:
  // The player's own hero, whose main stat feeds the tap damage.
  static constexpr std::int32_t HeroId = 1;

  DEPENDENCY(IPVPItemExpandedUIMediator, ItemExpandedMediator);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(framework::INotifier<model::IGameplayEvent>, GameplayNotifier);
  DEPENDENCY(framework::INotifier<model::IPVPItemsEvent>, PvpItemsNotifier);
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);
  DEPENDENCY(config::IPVPItemsConfig, PVPItemsConfig);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IProfileHelper, ProfileHelper);
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(model::IGameSettings, GameSettings);
  DEPENDENCY(core::HeroesInfoHelper, HeroesInfoHelper);
  DEPENDENCY(model::ILoginOrEditProfileController, LoginOrEditProfileController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  // The parameters are untyped, so a std::any_cast must name exactly the type that was stored; a
  // near match such as int for a 64-bit value fails.
  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

  model::HeroUpgradeStep MultButtonState() const;

 private:
  // One function serves both directions, so each subscription can sit beside its removal and the
  // two lists cannot drift apart.
  void Please(bool subscribe);
  void OnStatChanged(model::StatChangedEventArgs args);
  void OnHeroesChanged(std::vector<std::int32_t> ids);
  void OnGoldChanged();
  void OnMultiplierButtonClicked();
  void OnBuyHeroButtonClicked();
  void OnEditHeroButtonClicked();
  void OnEditHeroPopupClosed();
  void RefreshHeroPanel();
  std::vector<PVPItemUIItemData> MakeItems();
  // An empty result stands for an item that yields no cell data, which callers have to check
  // before using the value.
  std::optional<PVPItemUIItemData> MakeItem(std::int32_t itemId);
  void OnItemBuy(std::int32_t itemId);
  void OnItemExpand(std::int32_t itemId);

  // The panel data takes a pointer to const, but handing this one over shares the same hero rather
  // than copying it, so a change made through this pointer is seen there as well.
  std::shared_ptr<model::HeroInfo> _heroInfo;
};

}  // namespace orvik::features::pvp
