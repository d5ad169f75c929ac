// The containers of the battle bonuses: a side's grid, the menu of both sides, the strip along the
// battle screen's edge, the shortcut that opens the menu, and the popup that lists every level of one
// bonus group. They show what they are given, reuse their items and never destroy one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/events/battler_events.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "ui/battler/bonus_data.h"

namespace orvik::config {
struct BattlerBonusEntry;
}
namespace orvik::gui {
class FadeComponent;
}
namespace orvik::platform {
class Animation;
class Button;
class GridLayout;
class Label;
class LinearLayout;
class Node;
class RectTransform;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {

class BattleBonusItem;
class SpriteColorCache;

// The bonuses of one side in a grid sized to its content, with placeholders up to a count.
class BattleBonusList final : public platform::Component {
 public:
  static constexpr const char* EmptySprite = "<Empty>";

  platform::TemplateRef _itemTemplate;
  generic::Ref<platform::GridLayout> _grid;
  generic::Ref<SpriteColorCache> _colors;
  std::int32_t _maxCount = 5;
  bool _horizontal = false;
  bool _alignmentX = false;

  generic::Enevt<std::int32_t> ShowBonusInfo;

  const std::vector<generic::Ref<BattleBonusItem>>& Items() const { return _items; }
  void Setup(const std::vector<BonusData>& datas, std::int32_t maxCount);
  // The list's size along its axis for `cells` cells.
  float SizeFor(std::int32_t cells) const;

  static void Describe(platform::Fields<BattleBonusList>& f);

 private:
  void OnItemClick(std::int32_t id) { ShowBonusInfo.Dispatch(id); }
  std::vector<generic::Ref<BattleBonusItem>> _items;
};

// Both sides' bonuses, or a marker when neither has one.
class BattleBonusMenu final : public platform::Component {
 public:
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Node> _emptyRoot;
  generic::Ref<BattleBonusList> _attackers;
  generic::Ref<BattleBonusList> _defenders;
  generic::Ref<platform::Button> _closeButton;

  generic::Enevt<std::int32_t> ShowBonusInfo;

  void UpdateBonuses(const std::vector<BonusData>& atkBonuses, const std::vector<BonusData>& defBonuses);
  void Show();
  void Hide();
  bool IsShown() const;

  void Awake() override;
  static void Describe(platform::Fields<BattleBonusMenu>& f);

 private:
  void OnInfo(std::int32_t id) { ShowBonusInfo.Dispatch(id); }
};

// A scrolling strip of one side's bonuses along the battle screen's edge.
class BattleBonusScroller final : public platform::Component {
 public:
  // The strip's insets in one kind of battle.
  struct Padding {
    model::BattlerBattleType Mode = model::BattlerBattleType::Undefined;
    std::int32_t Top = 0;
    std::int32_t Bottom = 0;
    static void Describe(platform::Fields<Padding>& f);
  };

  platform::TemplateRef _itemTemplate;
  generic::Ref<platform::LinearLayout> _contentRoot;
  generic::Ref<platform::ScrollRect> _scroller;
  generic::Ref<SpriteColorCache> _colors;
  generic::Ref<platform::RectTransform> _background;
  std::vector<Padding> _paddings;
  bool _horizontal = false;
  bool _revertOrder = false;
  // Whether the background also takes the breadth of the widest row across the strip, so that a strip
  // of short rows stands as a narrow panel at its edge rather than a wide one with the rows at its side.
  bool _fitAcross = false;
  // The room across the strip that its viewport leaves on its inner side for the bar that shows it
  // scrolls: the background takes it only while the rows are longer than the strip, so that a strip
  // that shows them all stands as narrow as its rows.
  float _barRoom = 0;

  generic::Enevt<std::int32_t> ShowBonusInfo;

  float Height() const;
  float Width() const;
  const std::vector<generic::Ref<BattleBonusItem>>& Items() const { return _items; }

  void Setup(model::BattlerBattleType mode);
  void Setup(const std::vector<BonusData>& datas);
  // Stands a strip along a side of the screen within `room` screen pixels of that side, the room the
  // field leaves it there: as wide as that room less its inset from the side and a gap before what
  // stands beyond, at most as wide as authored and never narrower than `Narrowest`.
  void FitBeside(float room);
  // The gap a strip stood beside the field keeps from it, in screen pixels.
  static constexpr float GapBeside = 8;
  // The least breadth of a strip stood beside the field, in its own units: a row's picture and a
  // short name.
  static constexpr float Narrowest = 120;
  // The top of what stands under a strip within the screen's columns from `left` to `right` (pixels),
  // in pixels from the screen's bottom; none when nothing stands there.
  using FieldTop = std::function<std::optional<float>(float left, float right)>;
  // Holds a strip along a side of the screen to the room over what stands under it there: its foot no
  // lower than `GapBeside` over what `fieldTop` gives for its columns, as long as the whole rows it
  // holds there and never shorter than `Shortest`, its other rows scrolling within it. The hold is
  // taken again whenever the strip is laid out or the battle's padding set; none gives the strip back
  // its padding's length.
  void FitAbove(FieldTop fieldTop);
  // The least length of a strip held over the field, in its own units: one row with the view's insets.
  static constexpr float Shortest = 54;

  void OnRectChanged() override;
  void LateUpdate(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<BattleBonusScroller>& f);

 private:
  void OnItemClick(std::int32_t id) { ShowBonusInfo.Dispatch(id); }
  // Sizes the background to the rows, up to the strip's own length, and lets the rows scroll only
  // when they are longer than the strip.
  void FitToContent();
  std::vector<generic::Ref<BattleBonusItem>> _items;
  // The rows' length along the strip with the viewport's insets, gaps and paddings, as last set up, and
  // the widest row's breadth across it with the viewport's insets and the paddings.
  float _contentLength = 0;
  float _contentBreadth = 0;
  // The strip's breadth across as authored, kept the first time it is stood beside the field.
  std::optional<float> _authoredBreadth;
  // The foot the battle's padding gives the strip, kept the first time it is held over the field, and
  // what gives the top of the field it is held over.
  std::optional<float> _paddedFoot;
  FieldTop _fieldTop;
  // Whether the hold is being taken, whose own changes of the strip's rectangle call for none again.
  bool _keeping = false;
  void KeepAbove();
  // The foot, as the strip's bottom offset, that the hold gives it at its padding's top and columns.
  float Foot(const platform::RectTransform& rect) const;
};

// The button that opens the bonus menu, with an animation that asks for attention.
class BattleBonusShortcut final : public platform::Component {
 public:
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Animation> _animation;
  generic::Ref<platform::Button> _button;

  generic::Enevt<> ShowBonusMenu;

  void Show();
  void Hide();
  void Play();
  void HideFx();

  void Awake() override;
  void OnEnable() override { HideFx(); }
  void OnDisable() override { HideFx(); }
  static void Describe(platform::Fields<BattleBonusShortcut>& f);

 private:
  void OnClick() { ShowBonusMenu.Dispatch(); }
};

// Every level of one bonus group, each with the group's whole bar filled up to that level.
class BattleBonusGroupMenu final : public platform::Component {
 public:
  platform::TemplateRef _itemTemplate;
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Button> _backButton;
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Node> _contentRoot;
  generic::Ref<SpriteColorCache> _colors;
  generic::Ref<gui::FadeComponent> _fade;

  generic::Enevt<> OnBack;

  std::int32_t GroupId() const { return _groupId; }
  const std::vector<generic::Ref<BattleBonusItem>>& Items() const { return _items; }

  void Setup(std::int32_t groupId,
             const std::vector<std::shared_ptr<const config::BattlerBonusEntry>>& entries,
             const std::string& title);
  void Setup(std::int32_t groupId, const std::vector<BonusData>& datas, const std::string& title);
  void Show();
  void Hide();
  bool IsShown() const;

  void Awake() override;
  static void Describe(platform::Fields<BattleBonusGroupMenu>& f);

 private:
  void OnBackClick() { OnBack.Dispatch(); }
  std::vector<generic::Ref<BattleBonusItem>> _items;
  std::int32_t _groupId = 0;
};

}  // namespace orvik::ui
