// The PvP item details screen: one item with its current and next bonus, its abilities with their
// unlock levels, and the buy or upgrade button.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/events/notifier.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/events/event_groups.h"
#include "model/pvp/pvp_records.h"
#include "platform/templates/template_ref.h"
#include "ui/screens/base_mediator.h"
#include "ui/screens/base_view.h"

namespace orvik::config {
class IPVPItemsConfig;
struct PVPItemAbilityEntry;
}  // namespace orvik::config

namespace orvik::gui {
class ImageBind;
}

namespace orvik::model {
class ILootHelper;
class IPVPProfile;
}  // namespace orvik::model

namespace orvik::platform {
class Button;
class Label;
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::pvp {

// The preference that names the item whose details were opened last.
inline constexpr const char* ExpandedEntryIndexKey = "PVP_UI_EXPANDED_ENTRY_INDEX";

// One ability of the item: locked, with the level it needs, until the item reaches that level.
class PVPItemAbilityUIItem final : public platform::Component {
 public:
  void SetData(const config::PVPItemAbilityEntry& entry, std::int32_t levelRequirement,
               std::int32_t currentLevel);
  bool Locked() const { return _locked; }
  static void Describe(platform::Fields<PVPItemAbilityUIItem>& f);

 private:
  generic::Ref<platform::Label> _name, _description, _levelRequired;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Node> _lockedFrame;
  bool _locked = false;
};

class PVPItemExpandedUIView final : public ui::InteractableView {
 public:
  // Ability rows made when the view is first set up.
  static constexpr int PreloadedItemsCount = 5;

  generic::Enevt<> BuyButtonClicked;
  generic::Enevt<> CloseClicked;

  void SetItem(const model::PVPItemInfo& info, bool canBuy);
  void SetBuyEnabled(bool enabled);
  void ScrollToTop();
  const std::optional<model::PVPItemInfo>& Info() const { return _info; }
  const std::vector<PVPItemAbilityUIItem*>& AbilityRows() const { return _rows; }
  bool BuyShown() const;
  bool BuyEnabled() const;

  void OnBuyClick() { BuyButtonClicked.Dispatch(); }
  void OnCloseClick() { CloseClicked.Dispatch(); }
  static void Describe(platform::Fields<PVPItemExpandedUIView>& f);

 protected:
  void OnInitialize() override;

 private:
  PVPItemAbilityUIItem* MakeRow();

  generic::Ref<platform::Label> _name, _description, _levelText, _statCaption, _currentBonus, _nextBonus,
      _buyCaption, _buyPrice;
  generic::Ref<gui::ImageBind> _icon, _statIcon, _nextStatIcon;
  generic::Ref<platform::Node> _nextBonusRoot, _abilitiesContent;
  generic::Ref<platform::Button> _buyButton;
  generic::Ref<platform::ScrollRect> _abilitiesScroll;
  platform::TemplateRef _abilityTemplate;
  std::vector<PVPItemAbilityUIItem*> _rows;
  std::optional<model::PVPItemInfo> _info;
};

// Gives the item summaries to both PvP screens.
class IPVPItemExpandedUIMediator {
 public:
  virtual ~IPVPItemExpandedUIMediator() = default;
  virtual std::optional<model::PVPItemInfo> GetInfo(std::int32_t itemId) const = 0;
};

class PVPItemExpandedUIMediator final : public ui::BaseMediator<PVPItemExpandedUIView>,
                                        public IPVPItemExpandedUIMediator {
 public:
  DEPENDENCY(framework::INotifier<model::IPVPItemsEvent>, PvpItemsNotifier);
  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);
  DEPENDENCY(config::IPVPItemsConfig, PVPItemsConfig);
  DEPENDENCY(model::IPVPProfile, PVPProfile);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(ui::IScreenManager, ScreenManager);

  std::optional<model::PVPItemInfo> GetInfo(std::int32_t itemId) const override;
  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

  const std::optional<model::PVPItemInfo>& Info() const { return _info; }

 private:
  void Please(bool subscribe);
  void Show();
  void OnBuyButtonClick();
  void OnGoldChanged();
  void OnCloseClicked();
  bool CanPay(const model::PVPItemInfo& info) const;

  std::optional<model::PVPItemInfo> _info;
};

}  // namespace orvik::features::pvp
