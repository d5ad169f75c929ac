// The pieces of the miniature clicker's retained-element screen: the tab panels (artifacts with their
// offers, achievements, the arena), the hero rows and portraits, the hero's detail view and its
// ability rows. Each finds its parts by element name in its layout.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "onboarding/clicker/tiny_clicker_canvas.h"
#include "platform/render/color.h"
#include "platform/templates/template_ref.h"

namespace orvik::platform {
class Button;
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::gui::elements {
class LocaLabel;
class Picture;
class Scrollable;
class TinyScroller;
}  // namespace orvik::gui::elements

namespace orvik::onboarding {

// A panel over one element, made from a layout or given one.
class TinyBasePanel : public ITinyBasePanel {
 public:
  TinyBasePanel() = default;
  explicit TinyBasePanel(platform::Node* root) : _root(root) {}

  // Makes the layout under `root`, covering it; without a layout it logs and keeps no element.
  virtual void Init(platform::Node& root, const platform::TemplateRef& asset, bool show);
  platform::Node* Root() const { return _root.Get(); }
  bool Visible() const override;
  void Toggle(bool value) override;

 protected:
  generic::Ref<platform::Node> _root;
};

// One offer slot of the artifact shop.
class TinyArtifactsBuyPanel final : public TinyBasePanel {
 public:
  std::function<void()> OnClick;

  void Init(platform::Node& root, const platform::TemplateRef& asset, bool show) override;
  void SetData(const TinyClickerArtifact& artifact);
  void SetSelected(bool value);

 private:
  generic::Ref<gui::elements::Picture> _icon;
  generic::Ref<platform::Node> _selection;
  generic::Ref<platform::Button> _btn;
};

class TinyArtifactsPanel final : public TinyBasePanel, public ITinyArtifactsPanel {
 public:
  std::function<void()> OnPurchaseClick;
  std::function<void()> OnBuyClick;
  std::function<void(int)> OnShopClick;

  void Init(platform::Node& root, const platform::TemplateRef& asset, bool show) override;
  // Makes up to `count` offer slots in the purchase view's "buyroot1", "buyroot2", ...
  void Start(const platform::TemplateRef& row, const platform::TemplateRef& buy, int count);
  gui::elements::Scrollable* Content() const;
  std::size_t SlotCount() const { return _buyPanels.size(); }
  TinyArtifactsBuyPanel& Slot(std::size_t i) { return *_buyPanels[i]; }

  bool Visible() const override { return TinyBasePanel::Visible(); }
  void Toggle(bool value) override { TinyBasePanel::Toggle(value); }
  void HidePurchase() override { TogglePurchase(false); }
  void TogglePurchase(bool value);
  void SetData(const std::vector<const TinyClickerArtifact*>& shop, std::optional<int> index,
               const TinyClickerArtifact* selected) override;
  void SetPurchaseEnabled(bool value) override;

 private:
  generic::Ref<platform::Button> _purchase;
  generic::Ref<platform::Node> _purchaseRoot;
  generic::Ref<platform::Button> _buy;
  generic::Ref<platform::Button> _back;
  generic::Ref<gui::elements::LocaLabel> _title, _text, _hint;
  generic::Ref<gui::elements::Scrollable> _content;
  std::vector<std::unique_ptr<TinyArtifactsBuyPanel>> _buyPanels;
};

class TinyAchievePanel final : public TinyBasePanel, public ITinyAchievePanel {
 public:
  void Init(platform::Node& root, const platform::TemplateRef& asset, bool show) override;
  gui::elements::Scrollable* Content() const;
  gui::elements::LocaLabel* Title() const;

  bool Visible() const override { return TinyBasePanel::Visible(); }
  void Toggle(bool value) override { TinyBasePanel::Toggle(value); }
  void TogglePopup(bool value) override;
  void SetPopupData(const std::string& title) override;
  // The list again, the share reached as a whole percentage and the bar's width by that share.
  void Refresh(const TinyClickerTotalAchieveProgress& t) override;
  float BarWidth() const;
  std::string PercentText() const;

 private:
  generic::Ref<gui::elements::Scrollable> _achieveScrollable;
  generic::Ref<gui::elements::LocaLabel> _text;
  generic::Ref<platform::Node> _value;
  float _startWidth = 0;
  float _w = 10;
  generic::Ref<platform::Node> _popupRoot;
  generic::Ref<gui::elements::LocaLabel> _title;
  generic::Ref<platform::Button> _btn;
};

class TinyPvpPanel final : public TinyBasePanel, public ITinyPvpPanel {
 public:
  bool Visible() const override { return TinyBasePanel::Visible(); }
  void Toggle(bool value) override { TinyBasePanel::Toggle(value); }
};

// A hero's portrait: the icon in its rarity's frame, pressable.
class TinyWebHeroPortrait final : public platform::Component {
 public:
  std::function<void()> PortraitButtonClicked;

  void SetData(const std::string& icon, const std::string& rarity, std::function<void()> onClick);
  void OnPortraitClick();
  void Awake() override { Bind(); }
  static void Describe(platform::Fields<TinyWebHeroPortrait>&) {}

 private:
  void Bind();
  generic::Ref<gui::elements::Picture> _icon, _frame;
  generic::Ref<platform::Button> _portraitBtn;
  bool _initialized = false;
};

// One row of the heroes list: portrait, name, level, damage and the hire or level-up button with its price.
class TinyWebClickerHeroItem final : public platform::Component {
 public:
  static constexpr float Height = 220;

  std::function<void(int)> LevelButtonClicked;
  std::function<void(int)> PortraitButtonClicked;

  int Id() const { return _id; }
  void SetData(const TinyClickerHero& hero, TinyClickerAvatars* avatars, const GetRarityFunc& getRarity);
  void OnButtonClick();
  platform::Button* Button() const { return _button.Get(); }
  void Awake() override { Bind(); }
  static void Describe(platform::Fields<TinyWebClickerHeroItem>&) {}

 private:
  void Bind();
  int _id = 0;
  generic::Ref<TinyWebHeroPortrait> _portrait;
  generic::Ref<platform::Label> _name, _levelText, _levelValue, _buttonText, _priceText, _atkText;
  generic::Ref<platform::Button> _button;
  generic::Ref<gui::elements::Picture> _attackType;
  bool _initialized = false;
  platform::Color _buyColor{0.44313F, 0, 0.58823F, 1};
  platform::Color _upgColor{0.72156F, 0.0039F, 0, 1};
};

// One ability of the detail view.
class TinyWebClickerAbilityItem {
 public:
  static constexpr float Height = 200;

  explicit TinyWebClickerAbilityItem(platform::Node& root);
  void SetData(const TinyClickerAbilityConfig& ability, bool isUnlocked);
  void SetPos(float y);
  void Toggle(bool value);
  platform::Node* Root() const { return _root.Get(); }

 private:
  generic::Ref<platform::Node> _root;
  generic::Ref<gui::elements::Picture> _icon;
  generic::Ref<gui::elements::LocaLabel> _title, _text;
};

// The hero's detail view over the left panel: portrait, name, description, rarity and abilities.
class TinyWebHeroExpanded final : public BaseTinyClickerHeroExpanded {
 public:
  platform::TemplateRef _panel;
  platform::TemplateRef _abilityItem;

  void Init(platform::Node& root);
  bool Visible() const override;
  void Hide() override;
  void Show(const TinyClickerHero& data, TinyClickerAvatars* avatars, const TinyRarityView& rarity) override;
  void UpdateHeroExpanded(const TinyClickerHero& data, Quad dpsPerc, Quad nextDpsPerc) override;
  const std::vector<std::unique_ptr<TinyWebClickerAbilityItem>>& AbilityItems() const {
    return _abilityItems;
  }
  void OnCloseClick();
  static void Describe(platform::Fields<TinyWebHeroExpanded>& f);

 private:
  bool _initialized = false;
  generic::Ref<platform::Node> _root;
  generic::Ref<TinyWebHeroPortrait> _portrait;
  generic::Ref<platform::Label> _title, _text, _rarityValue;
  generic::Ref<gui::elements::TinyScroller> _scroller;
  generic::Ref<gui::elements::LocaLabel> _rarityText;
  std::vector<std::unique_ptr<TinyWebClickerAbilityItem>> _abilityItems;
};

}  // namespace orvik::onboarding
