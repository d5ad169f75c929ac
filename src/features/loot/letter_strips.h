// The strips of small item views that letters, confirmations and craft results show: loot the
// player can tap for a hint, and lost heroes greyed out. A strip takes the height of one or two rows,
// or scrolls by itself when it holds more, and passes drags that are not its own to the page around.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "model/loot/loot_ui_data.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::platform {
class Button;
class CanvasImage;
class GridLayout;
class Label;
class LayoutElement;
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::gui {
class ImageBind;
class ScrollDelegate;
}  // namespace orvik::gui

namespace orvik::features::loot {

// How many rows of a grid a content height holds, as the strips count them.
int StripRows(float contentHeight, float padTop, float padBottom, float cellHeight, float spacing);

// The base of the strips: their height by rows and the hand-over of drags.
class LetterResizableScrollWithScrollDelegate : public platform::Component {
 public:
  bool ChangeHeight = true;

  void Init();
  void SetScrolls(platform::Node* horizontal, platform::Node* vertical);
  void SetScrollDelegate(platform::Node* horizontal, platform::Node* vertical);
  void SetTwoRows();
  bool Scrolls() const;
  float MinHeight() const;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<LetterResizableScrollWithScrollDelegate>& f);

 protected:
  platform::Node* Content() const;
  bool _inited = false;
  bool _recheckSize = false;

 private:
  generic::Steps SizeRoutine();

  generic::Ref<platform::ScrollRect> _scroll;
  std::int32_t _customOneRowSize = 0;
  std::int32_t _customTwoRowSize = 0;
  generic::Ref<platform::Node> _content;
  generic::Ref<platform::GridLayout> _gridGroup;
  generic::Ref<platform::LayoutElement> _objLayout;
  float _initialHeight = 0;
  generic::Ref<gui::ScrollDelegate> _scrollDelegate;
  generic::Ref<platform::Node> _horizontalParentScroll;
  generic::Ref<platform::Node> _verticalParentScroll;
  std::shared_ptr<generic::IRoutine> _sizeRoutine;
};

// One item of a strip: its icon on a rarity frame, or a hero's portrait, and its amount.
class LetterLootUIItem final : public platform::Component {
 public:
  generic::Enevt<std::int32_t> BtnClick;

  void SetData(const model::LootUIItemData& data);
  // A recipe: its icon on the frame of its result's rarity, with no amount.
  void SetRecipe(std::int32_t id, const std::string& icon,
                 const std::shared_ptr<const model::LootRarityEntry>& rarity);
  void SetBtnEnabled(bool enabled);
  std::int32_t DataId() const { return _dataId; }
  bool AmountShown() const;
  void OnClick() { BtnClick.Dispatch(_dataId); }
  static void Describe(platform::Fields<LetterLootUIItem>& f);

 private:
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::CanvasImage> _iconFrame;
  generic::Ref<platform::Label> _amount;
  // What the item is, beside its picture, so that its amount reads as a count of it.
  generic::Ref<platform::Label> _name;
  generic::Ref<gui::ImageBind> _heroPortrait;
  generic::Ref<platform::Button> _button;
  std::int32_t _dataId = 0;
};

// A lost hero: the portrait, greyed out.
class LetterLostHeroUIItem final : public platform::Component {
 public:
  void SetData(const model::HeroLootUIData& data);
  static void Describe(platform::Fields<LetterLostHeroUIItem>& f);

 private:
  generic::Ref<gui::ImageBind> _heroPortrait;
};

// A medal of a letter; it shows what its template holds.
class LetterMedalUIItem final : public platform::Component {
 public:
  void SetData(const model::LootUIItemData&) {}
  static void Describe(platform::Fields<LetterMedalUIItem>& f);

 private:
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Label> _txt;
};

class LetterLootWidget final : public LetterResizableScrollWithScrollDelegate {
 public:
  void SetData(const std::vector<std::shared_ptr<const model::LootUIItemData>>& datas,
               std::function<void(std::int32_t)> itemClicked);
  std::size_t Shown() const;
  static void Describe(platform::Fields<LetterLootWidget>& f);

 private:
  void OnClick(std::int32_t id);

  platform::TemplateRef _prefab;
  std::vector<generic::Ref<LetterLootUIItem>> _items;
  std::function<void(std::int32_t)> _itemClicked;
};

class LetterHeroesWidget final : public LetterResizableScrollWithScrollDelegate {
 public:
  void SetData(const std::vector<std::shared_ptr<const model::HeroLootUIData>>& datas,
               std::function<void(std::int32_t)> itemClicked);
  static void Describe(platform::Fields<LetterHeroesWidget>& f);

 private:
  platform::TemplateRef _prefab;
  std::vector<generic::Ref<LetterLostHeroUIItem>> _items;
};

}  // namespace orvik::features::loot
