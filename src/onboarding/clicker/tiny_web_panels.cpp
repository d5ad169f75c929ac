/*
 * Builds and fills the panels, the hero rows and the expanded hero view of the web clicker screen.
 * Init of a panel instantiates its template and then looks up the parts inside it; hero rows and
 * portraits do their lookup at the first SetData. Data flows from SetData, Refresh or Show into
 * labels and pictures, and clicks flow back through std::function members that the owner fills in.
 * A lookup may find nothing, so parts are held as refs and tested when used.
 */
#include "onboarding/clicker/tiny_web_panels.h"

#include <algorithm>

#include "framework/core/logger.h"
#include "generic/numbers/big_number.h"
#include "gui/elements/element_ops.h"
#include "gui/elements/labels.h"
#include "gui/elements/pictures.h"
#include "gui/elements/scrolling.h"
#include "gui/sprites/sprite_manager.h"
#include "localization/small_localization.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"

namespace orvik::onboarding {

namespace el = gui::elements;

namespace {

std::string Localized(std::string_view key) { return localization::SmallLocalization::Shared().Get(key); }
std::string Short(Quad value) { return generic::BigNumber::ShortenToString(value); }

template <class T>
generic::Ref<T> RefOf(T* found) {
  return generic::Ref<T>(found);
}

void SetLabel(const generic::Ref<platform::Label>& label, std::string text) {
  if (auto* l = label.Get()) l->SetText(std::move(text));
}

void SetLoca(const generic::Ref<el::LocaLabel>& label, std::string text) {
  if (auto* l = label.Get()) l->SetText(std::move(text));
}

void Show(const generic::Ref<platform::Node>& node, bool value) { el::SetActive(node.Get(), value); }

// The search includes inactive nodes because captions are set during Init, when the panel itself
// may have been placed switched off. A search of active nodes alone would miss those labels.
void Caption(platform::Button* button, std::string text) {
  if (!button) return;
  if (auto* label =
          button->OwnerNode().GetComponentInChildren<platform::Label>(platform::Search::IncludeInactive))
    label->SetText(std::move(text));
}

void ShowIcon(el::Picture* picture, const std::string& sprite) {
  if (!picture) return;
  picture->SetSprite(sprite);
  picture->SetRevealValue(1);
}

}  // namespace

// Without a template this logs an error and leaves the root empty. The derived Init methods below
// test for that and stop, so their refs stay empty as well.
void TinyBasePanel::Init(platform::Node& root, const platform::TemplateRef& asset, bool show) {
  if (!asset) {
    framework::Logger::LogError("[TinyBasePanel] No asset");
    return;
  }
  platform::Node& made = asset.Instantiate(&root);
  el::SetPosition(made, 0, 0, 0, 0);
  made.SetActive(show);
  _root = generic::Ref<platform::Node>(&made);
}

bool TinyBasePanel::Visible() const { return el::GetActive(_root.Get()); }
void TinyBasePanel::Toggle(bool value) { el::SetActive(_root.Get(), value); }

// The parts exist only after the base Init has placed the template, hence the order. The click
// handler reads OnClick at the moment of the click, which lets Start assign it after this call.
void TinyArtifactsBuyPanel::Init(platform::Node& root, const platform::TemplateRef& asset, bool show) {
  TinyBasePanel::Init(root, asset, show);
  platform::Node* panel = Root();
  if (!panel) return;
  _icon = RefOf(el::First<el::Picture>(*panel));
  _selection = RefOf(el::Get(*panel, "Selected"));
  _btn = RefOf(el::First<platform::Button>(*panel));
  if (auto* button = _btn.Get())
    button->onClick.Listeners.Subscribe(generic::Handler<>::Closure(button, [this] {
      if (OnClick) OnClick();
    }));
}

void TinyArtifactsBuyPanel::SetData(const TinyClickerArtifact& artifact) {
  ShowIcon(_icon.Get(), artifact.Icon);
}
void TinyArtifactsBuyPanel::SetSelected(bool value) { Show(_selection, value); }

// The parts for buying are looked up inside Purchase and not in the whole panel, because the rows
// of the artifact list use the names Title and Text too.
void TinyArtifactsPanel::Init(platform::Node& root, const platform::TemplateRef& asset, bool show) {
  TinyBasePanel::Init(root, asset, show);
  platform::Node* panel = Root();
  if (!panel) return;
  _purchase = RefOf(el::GetButton(*panel, "BtnPurchase", [this] {
    if (OnPurchaseClick) OnPurchaseClick();
  }));
  Caption(_purchase.Get(), Localized("ARTIFACTS_BUTTON_PURCHASE_NEW"));
  _purchaseRoot = RefOf(el::Get(*panel, "Purchase"));
  if (platform::Node* purchase = _purchaseRoot.Get()) {
    // Going back is settled within the panel, while the purchase and buy buttons only report to
    // the owner through their callbacks.
    _back = RefOf(el::GetButton(*purchase, "BtnBack", [this] { HidePurchase(); }));
    Caption(_back.Get(), Localized("BACK"));
    _buy = RefOf(el::GetButton(*purchase, "BtnBuy", [this] {
      if (OnBuyClick) OnBuyClick();
    }));
    Caption(_buy.Get(), Localized("ARTIFACTS_BUTTON_PURCHASE"));
    _title = RefOf(el::Get<el::LocaLabel>(*purchase, "Title"));
    _text = RefOf(el::Get<el::LocaLabel>(*purchase, "Text"));
    _hint = RefOf(el::Get<el::LocaLabel>(*purchase, "Hint"));
  }
  _content = RefOf(el::First<el::Scrollable>(*panel));
}

// Fills the slots buyroot1, buyroot2 and so on, and stops at the first number the layout lacks:
// with buyroot1 and buyroot3 only one offer is made. Slots count from 1 in the layout but from 0
// in OnShopClick, so a click in buyroot2 reports 1. Each call appends to `_buyPanels`, so it is
// meant to run once.
void TinyArtifactsPanel::Start(const platform::TemplateRef& /*row*/, const platform::TemplateRef& buy,
                               int count) {
  platform::Node* purchase = _purchaseRoot.Get();
  if (!purchase) return;
  for (int i = 1; i <= count; ++i) {
    platform::Node* slot = el::Get(*purchase, "buyroot" + std::to_string(i));
    if (!slot) break;
    // Held by pointer because the button's closure captures the panel's address. Kept by value in
    // the vector, the panels would move as it grows and the closures would point at the old
    // places.
    auto panel = std::make_unique<TinyArtifactsBuyPanel>();
    panel->Init(*slot, buy, true);
    panel->OnClick = [this, i] {
      if (OnShopClick) OnShopClick(i - 1);
    };
    _buyPanels.push_back(std::move(panel));
  }
}

el::Scrollable* TinyArtifactsPanel::Content() const { return _content.Get(); }

void TinyArtifactsPanel::TogglePurchase(bool value) { Show(_purchaseRoot, value); }

// `shop` is matched to the slots by position, `index` is the position of the chosen offer and
// `selected` the artifact whose texts are shown. The last two are not checked against each other,
// so the caller has to keep them in agreement.
void TinyArtifactsPanel::SetData(const std::vector<const TinyClickerArtifact*>& shop,
                                 std::optional<int> index, const TinyClickerArtifact* selected) {
  for (std::size_t j = 0; j < _buyPanels.size(); ++j) {
    TinyArtifactsBuyPanel& slot = *_buyPanels[j];
    // A slot without an offer is switched off and its contents are left alone. With three slots
    // and a shop of two, slot 2 goes off; a null entry has the same effect on its own slot.
    const bool offered = j < shop.size() && shop[j] != nullptr;
    if (offered) {
      slot.SetData(*shop[j]);
      slot.SetSelected(index && *index == static_cast<int>(j));
    }
    slot.Toggle(offered);
  }
  // Title and text appear only with a selection and the hint only without one; buying is possible
  // only in the first case.
  el::SetActive(_title.Get() ? &_title->OwnerNode() : nullptr, selected != nullptr);
  el::SetActive(_text.Get() ? &_text->OwnerNode() : nullptr, selected != nullptr);
  if (selected) {
    SetLoca(_title, Localized(selected->Title));
    SetLoca(_text, Localized(selected->Text));
  }
  el::SetActive(_hint.Get() ? &_hint->OwnerNode() : nullptr, selected == nullptr);
  if (auto* buy = _buy.Get()) buy->SetInteractable(selected != nullptr);
  if (auto* list = _content.Get()) list->Refresh(true);
}

void TinyArtifactsPanel::SetPurchaseEnabled(bool value) {
  if (auto* purchase = _purchase.Get()) purchase->SetInteractable(value);
}

// The popup's title is looked up inside Popup, but the percentage goes into the first LocaLabel
// found in the whole panel, so the order of labels in the layout matters.
void TinyAchievePanel::Init(platform::Node& root, const platform::TemplateRef& asset, bool show) {
  TinyBasePanel::Init(root, asset, show);
  platform::Node* panel = Root();
  if (!panel) return;
  _achieveScrollable = RefOf(el::First<el::Scrollable>(*panel));
  _text = RefOf(el::First<el::LocaLabel>(*panel));
  _value = RefOf(el::Get(*panel, "Value"));
  if (platform::Node* value = _value.Get())
    _startWidth = platform::RectTransform::Of(*value).SizeDelta().x - _w;
  _popupRoot = RefOf(el::Get(*panel, "Popup"));
  if (platform::Node* popup = _popupRoot.Get()) {
    _title = RefOf(el::Get<el::LocaLabel>(*popup, "Title"));
    _btn = RefOf(el::First<platform::Button>(*popup));
    if (auto* button = _btn.Get())
      button->onClick.Listeners.Subscribe(generic::Handler<>::Closure(button, [this] {
        if (OnPopupClick) OnPopupClick();
      }));
  }
  // The popup starts closed, whatever state the layout was saved in.
  TogglePopup(false);
}

el::Scrollable* TinyAchievePanel::Content() const { return _achieveScrollable.Get(); }
el::LocaLabel* TinyAchievePanel::Title() const { return _title.Get(); }
void TinyAchievePanel::TogglePopup(bool value) { Show(_popupRoot, value); }
void TinyAchievePanel::SetPopupData(const std::string& title) { SetLoca(_title, title); }

void TinyAchievePanel::Refresh(const TinyClickerTotalAchieveProgress& t) {
  if (auto* list = _achieveScrollable.Get()) list->Refresh(true);
  // Multiplying before dividing keeps whole counts from falling to zero: 3 of 8 gives 300 / 8,
  // shown as 37%, while 3 / 8 would already be 0. The bar below divides as float and gets 0.375.
  SetLoca(_text, t.Total < 1 ? std::string() : std::to_string(t.Current * 100 / t.Total) + "%");
  // With nothing to reach the bar stays empty rather than dividing by nothing.
  const float share = t.Total < 1 ? 0.0F : static_cast<float>(t.Current) / static_cast<float>(t.Total);
  if (platform::Node* value = _value.Get()) {
    auto& rect = platform::RectTransform::Of(*value);
    // No progress leaves the width at `_w`, and full progress gives back the width read in Init.
    // With a `_startWidth` of 200, a share of 0.375 adds 75. The height is passed through
    // unchanged.
    rect.SetSizeDelta({_w + _startWidth * share, rect.SizeDelta().y});
  }
}

// Read from the node and not from a stored number, so it tells what the bar has at this moment; 0
// if the layout has no Value.
float TinyAchievePanel::BarWidth() const {
  return _value.Get() ? platform::RectTransform::Of(*_value.Get()).SizeDelta().x : 0;
}
std::string TinyAchievePanel::PercentText() const { return _text.Get() ? _text->Text() : std::string(); }

// The guard keeps a second click handler from being attached each time SetData fills the portrait
// again.
void TinyWebHeroPortrait::Bind() {
  if (_initialized) return;
  _initialized = true;
  platform::Node& owner = OwnerNode();
  _icon = RefOf(el::Get<el::Picture>(owner, "Icon"));
  _frame = RefOf(el::Get<el::Picture>(owner, "Frame"));
  _portraitBtn = RefOf(el::GetButton(owner, "PortraitBtn", [this] { OnPortraitClick(); }));
}

// An empty `onClick` also replaces the former callback, after which a click on the portrait does
// nothing. The expanded view uses it in that way.
void TinyWebHeroPortrait::SetData(const std::string& icon, const std::string& rarity,
                                  std::function<void()> onClick) {
  Bind();
  PortraitButtonClicked = std::move(onClick);
  ShowIcon(_icon.Get(), icon);
  if (auto* frame = _frame.Get()) frame->SetRevealTexture(gui::SpriteManager::FindSprite(rarity, true));
}

void TinyWebHeroPortrait::OnPortraitClick() {
  if (PortraitButtonClicked) PortraitButtonClicked();
}

// Runs at the first SetData and returns at once after that, so a row that is refilled many times
// still has one handler on its button.
void TinyWebClickerHeroItem::Bind() {
  if (_initialized) return;
  _initialized = true;
  platform::Node& owner = OwnerNode();
  _portrait = RefOf(el::First<TinyWebHeroPortrait>(owner));
  _name = RefOf(el::GetLabel(owner, "Title"));
  _levelText = RefOf(el::GetLabel(owner, "Level"));
  _levelValue = RefOf(el::GetLabel(owner, "LevelValue"));
  _atkText = RefOf(el::GetLabel(owner, "AtkText"));
  _attackType = RefOf(el::Get<el::Picture>(owner, "AtkIcon"));
  _button = RefOf(el::GetButton(owner, "Button", [this] { OnButtonClick(); }));
  _buttonText = RefOf(el::GetLabel(owner, "ButtonText"));
  _priceText = RefOf(el::GetLabel(owner, "PriceText"));
}

// `hero.Config` is dereferenced untested, so it must not be null; RebuildHeroes skips heroes
// without one. Most of the row is written anew from the hero, so the same row can serve any state.
void TinyWebClickerHeroItem::SetData(const TinyClickerHero& hero, TinyClickerAvatars* /*avatars*/,
                                     const GetRarityFunc& getRarity) {
  Bind();
  _id = hero.Config->Id;
  OwnerNode().SetActive(hero.State != TinyHeroState::Hidden);
  // A hidden hero's row is only switched off and keeps its old texts. Once the state changes, the
  // next SetData switches it on and fills it in full.
  if (hero.State == TinyHeroState::Hidden) return;
  const TinyClickerHeroConfig& config = *hero.Config;
  SetLabel(_name, Localized(config.Name));
  SetLabel(_levelText, Localized("HERO_EXPANDED_CURRENT_LVL"));
  // The number's place depends on the measured width of the word, so the word has to be set first.
  // With the word at 10 and 40 wide, the number goes to 10 + 40 + 8 = 58. Its own y is kept.
  if (auto* level = _levelText.Get(); level && _levelValue.Get()) {
    auto& valueRect = platform::RectTransform::Of(_levelValue->OwnerNode());
    const float left = platform::RectTransform::Of(level->OwnerNode()).AnchoredPosition().x;
    // A space's width apart, so that the number does not touch its word.
    valueRect.SetAnchoredPosition({left + level->Measure(0).x + 8, valueRect.AnchoredPosition().y});
  }
  SetLabel(_levelValue, std::to_string(hero.Level));
  if (auto* portrait = _portrait.Get()) {
    std::string frame = getRarity ? std::get<0>(getRarity(config.Rarity)) : std::string();
    const int id = _id;
    portrait->SetData(config.Icon, frame, [this, id] {
      if (PortraitButtonClicked) PortraitButtonClicked(id);
    });
  }
  ShowIcon(_attackType.Get(),
           config.Type == config::HeroType::ClickDamage ? "Icon_clickdamage_neutral" : "Icon_dps_neutral");
  // Before hiring, the row shows the base damage from the config. GetHeroDps multiplies by the
  // level, so its result for a hero at level 0 would be zero.
  const bool notHired = hero.State == TinyHeroState::Available || hero.State == TinyHeroState::Ownable;
  SetLabel(_atkText, Short(notHired ? config.Dps : hero.Dps));
  // Relies on the order of the enum: states declared before Owned get the text for hiring. A new
  // state has to be inserted with this in mind.
  SetLabel(_buttonText, Localized(hero.State < TinyHeroState::Owned ? "HERO_HIRE" : "HERO_LEVEL_UP"));
  if (auto* button = _button.Get()) {
    // Just these two states let the button be pressed. The colour goes by hiring alone, so
    // Available and Ownable look alike in colour and differ in whether a press is accepted.
    button->SetInteractable(hero.State == TinyHeroState::Ownable || hero.State == TinyHeroState::Upgradable);
    if (auto* graphic = button->OwnerNode().GetComponent<platform::Graphic>())
      graphic->SetColor(notHired ? _buyColor : _upgColor);
  }
  SetLabel(_priceText, "<sprite=UI_StatsBar_Icon_Coin>" + Short(hero.Price));
}

void TinyWebClickerHeroItem::OnButtonClick() {
  if (LevelButtonClicked) LevelButtonClicked(_id);
}

// Refers to a row that UpdateHeroExpanded has instantiated under the scroller's content;
// destroying this object does not by itself remove the node.
TinyWebClickerAbilityItem::TinyWebClickerAbilityItem(platform::Node& root) : _root(&root) {
  _icon = RefOf(el::Get<el::Picture>(root, "Icon"));
  _title = RefOf(el::Get<el::LocaLabel>(root, "Title"));
  _text = RefOf(el::Get<el::LocaLabel>(root, "Text"));
}

// `isUnlocked` has no effect: the row looks the same for either value.
void TinyWebClickerAbilityItem::SetData(const TinyClickerAbilityConfig& ability, bool /*isUnlocked*/) {
  ShowIcon(_icon.Get(), ability.Icon);
  SetLoca(_title, Localized(ability.Name));
  SetLoca(_text, Localized(ability.Descr));
}

void TinyWebClickerAbilityItem::SetPos(float y) {
  if (platform::Node* root = _root.Get()) el::SetTopLeft(*root, 0, y);
}

void TinyWebClickerAbilityItem::Toggle(bool value) { el::SetActive(_root.Get(), value); }

// Places the view switched off, to be turned on by Show. The flag is set only when there is a
// template, so a call without one changes nothing and a later call can still succeed.
void TinyWebHeroExpanded::Init(platform::Node& root) {
  if (_initialized || !_panel) return;
  _initialized = true;
  platform::Node& made = _panel.Instantiate(&root);
  el::SetPosition(made, 0, 0, 0, 0);
  made.SetActive(false);
  _root = generic::Ref<platform::Node>(&made);
  _portrait = RefOf(el::First<TinyWebHeroPortrait>(made));
  _title = RefOf(el::GetLabel(made, "Title"));
  _text = RefOf(el::GetLabel(made, "Text"));
  el::GetButton(made, "Close", [this] { OnCloseClick(); });
  _scroller = RefOf(el::Get<el::TinyScroller>(made, "Scroller"));
  _rarityText = RefOf(el::Get<el::LocaLabel>(made, "RarityText"));
  _rarityValue = RefOf(el::GetLabel(made, "RarityValue"));
}

bool TinyWebHeroExpanded::Visible() const { return el::GetActive(_root.Get()); }
void TinyWebHeroExpanded::Hide() { el::SetActive(_root.Get(), false); }

// Fills the portrait, the texts and the rarity, and scrolls back to the start so that the position
// left by the former hero does not carry over. The ability rows are left to UpdateHeroExpanded, so
// a change of hero needs both calls.
void TinyWebHeroExpanded::Show(const TinyClickerHero& data, TinyClickerAvatars* /*avatars*/,
                               const TinyRarityView& rarity) {
  el::SetActive(_root.Get(), true);
  const TinyClickerHeroConfig& config = *data.Config;
  if (auto* portrait = _portrait.Get()) portrait->SetData(config.Icon, std::get<0>(rarity), {});
  SetLabel(_title, Localized(config.Name));
  SetLabel(_text, Localized(config.Descr));
  if (auto* rarityText = _rarityText.Get()) rarityText->SetLocaKey(rarityText->LocaKey());
  SetLabel(_rarityValue, Localized(std::get<1>(rarity)));
  if (auto* scroller = _scroller.Get()) scroller->SetPos(glm::vec3(0));
}

// Keeps a pool of ability rows that grows when a hero has more abilities than there are rows.
// Surplus rows are switched off, not destroyed: after a hero with five abilities, one with two
// reuses rows 0 and 1 and turns off rows 2 to 4.
void TinyWebHeroExpanded::UpdateHeroExpanded(const TinyClickerHero& data, Quad /*dpsPerc*/,
                                             Quad /*nextDpsPerc*/) {
  const auto& abilities = data.Config->Abilities;
  platform::Node* content = _scroller.Get() ? _scroller->Content() : nullptr;
  for (std::size_t i = 0; i < abilities.size(); ++i) {
    if (i >= _abilityItems.size()) {
      // Without a scroller content or a row template no further row can be made, but the rows
      // already in the pool have been filled by then.
      if (!content || !_abilityItem) break;
      _abilityItems.push_back(std::make_unique<TinyWebClickerAbilityItem>(_abilityItem.Instantiate(content)));
    }
    TinyWebClickerAbilityItem& row = *_abilityItems[i];
    row.Toggle(true);
    // The first row starts at 50 + 219 = 269 and each later one is Height further on, so row 2 is
    // at 2 * Height + 269.
    row.SetPos(TinyWebClickerAbilityItem::Height * static_cast<float>(i) + 50 + 219);
    if (abilities[i]) row.SetData(*abilities[i], true);
  }
  for (std::size_t i = abilities.size(); i < _abilityItems.size(); ++i) _abilityItems[i]->Toggle(false);
}

// The view does not close itself: the owner is told and has to call Hide. With no listener
// assigned it stays open.
void TinyWebHeroExpanded::OnCloseClick() {
  if (HeroExpandedCloseClicked) HeroExpandedCloseClicked();
}

void TinyWebHeroExpanded::Describe(platform::Fields<TinyWebHeroExpanded>& f) {
  f.Optional("panel", &TinyWebHeroExpanded::_panel)
      .Optional("abilityItem", &TinyWebHeroExpanded::_abilityItem);
}

}  // namespace orvik::onboarding
