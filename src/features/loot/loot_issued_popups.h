// The popups that tell the player what loot was issued: one item with the layout of its kind, or
// many items at once in groups of heroes, hero shards and the rest.
#pragma once

#include <memory>
#include <vector>

#include "features/loot/loot_popup_args.h"
#include "features/loot/pack_popups.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "ui/popups/popup.h"

namespace orvik::platform {
class Button;
class CanvasImage;
class Label;
class LayoutElement;
class Node;
class Slider;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::gui {
class ImageBind;
}

namespace orvik::features::loot {

// The layout the single-item popup shows for a kind of loot: trash shows as an expendable.
config::LootType IssuedTabOf(config::LootType type);
// How far the hero-shard bar is filled at an amount: empty without a maximum, full from it on.
float ShardFill(const generic::Quad& amount, const generic::Quad& max);

class LootIssuedUIPopup final : public ui::PopupOf<LootIssuedUIPopupArgs> {
 public:
  void OnOkClick();
  // Shows the elements of the layout of one kind and hides the others.
  void SwitchTabs(config::LootType type);
  // The layout on show; None when the kind has none.
  config::LootType ShownTab() const { return _shownTab; }
  static void Describe(platform::Fields<LootIssuedUIPopup>& f);

 protected:
  void OnShow(std::shared_ptr<LootIssuedUIPopupArgs> args) override;
  void OnClose() override { ShowContent(false); }

 private:
  generic::Ref<platform::Label> _title;
  generic::Ref<gui::ImageBind> _topIcon;
  generic::Ref<platform::Node> _currencyTab;
  generic::Ref<gui::ImageBind> _currencyIcon;
  generic::Ref<platform::Label> _currencyCount;
  generic::Ref<platform::Label> _currencyDescription;
  generic::Ref<platform::Node> _heroTab;
  generic::Ref<gui::ImageBind> _heroIcon;
  generic::Ref<platform::Label> _heroDescription;
  generic::Ref<platform::Node> _shardTab;
  generic::Ref<gui::ImageBind> _shardIcon;
  generic::Ref<platform::Slider> _previousProgress;
  generic::Ref<platform::Slider> _currentProgress;
  generic::Ref<platform::Label> _sliderCount;
  generic::Ref<platform::Label> _shardCount;
  generic::Ref<platform::Label> _shardDescription;
  generic::Ref<platform::Node> _expendableTab;
  generic::Ref<gui::ImageBind> _expendableIcon;
  generic::Ref<platform::CanvasImage> _expendableFrame;
  generic::Ref<platform::Label> _expendableDescription;
  generic::Ref<platform::Node> _artifactTab;
  generic::Ref<gui::ImageBind> _artifactIcon;
  generic::Ref<platform::Label> _artifactInfo;
  std::shared_ptr<LootIssuedUIPopupArgs> _args;
  config::LootType _shownTab = config::LootType::None;
};

// One entry of the many-items popup; a press asks for the entry's information.
class LootIssuedRow : public platform::Component {
 public:
  void SetData(std::shared_ptr<LootIssuedUIPopupArgs> args, ViewItemHandler viewItem);
  void SetVisible(bool visible);
  void OnClick();
  static void Describe(platform::Fields<LootIssuedRow>& f);

 protected:
  virtual void Fill(const model::LootUIItemData& data, const LootIssuedUIPopupArgs& args) = 0;

 private:
  std::shared_ptr<LootIssuedUIPopupArgs> _data;
  ViewItemHandler _action;
};

// A hero among the issued entries: its portrait in the frame of its rarity.
class LootIssuedHeroItem final : public LootIssuedRow {
 public:
  static void Describe(platform::Fields<LootIssuedHeroItem>& f);

 protected:
  void Fill(const model::LootUIItemData& data, const LootIssuedUIPopupArgs& args) override;

 private:
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<gui::ImageBind> _frame;
};

// Hero shards among the issued entries: the hero's picture and the number of shards.
class LootIssuedHeroShardItem final : public LootIssuedRow {
 public:
  static void Describe(platform::Fields<LootIssuedHeroShardItem>& f);

 protected:
  void Fill(const model::LootUIItemData& data, const LootIssuedUIPopupArgs& args) override;

 private:
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Label> _count;
};

// Any other issued entry: its icon on a plate of its rarity, and its amount.
class LootIssuedItem final : public LootIssuedRow {
 public:
  static void Describe(platform::Fields<LootIssuedItem>& f);

 protected:
  void Fill(const model::LootUIItemData& data, const LootIssuedUIPopupArgs& args) override;

 private:
  generic::Ref<platform::CanvasImage> _background;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Label> _count;
};

class MultiplyLootIssuedUIPopup final : public ui::PopupOf<MultiplyLootIssuedUIPopupArgs> {
 public:
  static constexpr const char* TitleKey = "POPUP_PACKS_REDEEMED_MANY_SHARDS_TITLE";

  void Init() override;
  void OnOkButtonClick();
  // Caps the list at what the screen leaves beside the margins.
  void Resize();
  // The entries shown in each group: heroes, hero shards, others.
  std::size_t Shown(int group) const;
  static void Describe(platform::Fields<MultiplyLootIssuedUIPopup>& f);

 protected:
  void OnShow(std::shared_ptr<MultiplyLootIssuedUIPopupArgs> args) override;
  void OnClose() override {
    _viewItem = nullptr;
    ShowContent(false);
  }

 private:
  struct Group {
    generic::Ref<platform::Node> root;
    generic::Ref<platform::Node> parent;
    const platform::TemplateRef* prefab = nullptr;
    std::vector<generic::Ref<LootIssuedRow>> rows;
    std::size_t shown = 0;
  };
  void Fill(Group& group, const std::vector<std::shared_ptr<LootIssuedUIPopupArgs>>& entries);

  generic::Ref<platform::Label> _title;
  generic::Ref<gui::ImageBind> _topIcon;
  generic::Ref<platform::Node> _separator1;
  generic::Ref<platform::Node> _separator2;
  generic::Ref<platform::Node> _contentRoot;
  generic::Ref<platform::LayoutElement> _scrollLayout;
  platform::TemplateRef _heroRowPrefab;
  platform::TemplateRef _shardRowPrefab;
  platform::TemplateRef _rowPrefab;
  Group _groups[3];
  float _minTop = 100, _minBottom = 60, _minContentTop = 152, _minContentBottom = 130,
        _minContentTopWithoutIcon = 52, _contentPadding = 32;
  ViewItemHandler _viewItem;
  bool _inited = false;
  generic::Ref<platform::Node> _heroesRoot, _heroesParent, _shardsRoot, _shardsParent, _othersRoot,
      _othersParent;
  // The box is as wide as its widest group, and the dialog as wide as its widest line.
  PackContentsWidth _width;
};

}  // namespace orvik::features::loot
