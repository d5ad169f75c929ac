// The day-rewards screen: the calendar as a grid of day cards, four to a row, the selected day's
// details, and the button that claims today's reward.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad.h"
#include "platform/render/color.h"
#include "platform/templates/template_ref.h"
#include "ui/screens/base_view.h"

namespace orvik::gui {
class ImageBind;
}

namespace orvik::platform {
class Button;
class CanvasImage;
class Label;
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::day_rewards {

// One day as shown.
struct DailyBonusUIData {
  std::int32_t DayID = 0;
  std::string NameID;
  std::string DescriptionID;
  std::string IconID;
  std::string FrameID;
  std::int32_t FrameColor = 0;
  std::string CounterTag;
  generic::Quad Count;
  bool IsLocked = false;
  bool IsReceived = false;
};

class DailyBonusUIItem final : public platform::Component {
 public:
  static constexpr const char* CardSprite = "daily_bonus_card";
  static constexpr const char* LockedCardSprite = "daily_bonus_card_lock";

  generic::Enevt<std::int32_t> ButtonClicked;

  void SetData(const DailyBonusUIData& data, platform::Color frameColor);
  void SetSelected(bool selected);
  std::int32_t Key() const { return _key; }
  bool Selected() const;
  bool Locked() const { return _locked; }
  void OnClick() { ButtonClicked.Dispatch(_key); }
  static void Describe(platform::Fields<DailyBonusUIItem>& f);

 private:
  generic::Ref<platform::CanvasImage> _background;
  generic::Ref<platform::Label> _dayLabel;
  generic::Ref<platform::CanvasImage> _frame;
  generic::Ref<platform::CanvasImage> _icon;
  generic::Ref<gui::ImageBind> _iconBind;
  generic::Ref<platform::CanvasImage> _rewardFrame;
  generic::Ref<platform::Node> _completed;
  generic::Ref<platform::Node> _glow;
  platform::Color _inactiveText{0.55f, 0.5f, 0.45f, 1};
  platform::Color _activeText{1.0f, 0.92f, 0.72f, 1};
  platform::Color _inactiveFrame{0.35f, 0.32f, 0.3f, 1};
  platform::Color _activeFrame{1, 1, 1, 1};
  std::int32_t _key = 0;
  bool _locked = false;
};

class DailyBonusesUIView final : public ui::InteractableView {
 public:
  generic::Enevt<std::int32_t> ItemClicked;
  generic::Enevt<> BackButtonClicked;
  generic::Enevt<> GetButtonClicked;

  // Makes sure there are at least `count` cards; none is ever removed.
  void EnsureItems(std::size_t count);
  // Writes the day into the card of its place; a day beyond the cards first makes the cards up to it.
  void SetItem(const DailyBonusUIData& data);
  void Select(std::int32_t day);
  void SetData(const DailyBonusUIData& data);
  void SetGetButtonEnabled(bool enabled);
  // Scrolls so that the row of `target` (the selected row over the rows) is in view; a grid that
  // fits its area stays at the top.
  void ScrollTo(float target);
  platform::Color FrameColor(std::int32_t index) const;

  std::vector<DailyBonusUIItem*> Items() const;
  bool GetButtonEnabled() const;
  std::string DetailTitle() const;
  std::string DetailDescription() const;
  float ScrollPosition() const;

  void OnBackClick() { BackButtonClicked.Dispatch(); }
  void OnGetClick() { GetButtonClicked.Dispatch(); }
  static void Describe(platform::Fields<DailyBonusesUIView>& f);

 protected:
  void OnToggle(bool isActive) override;

 private:
  void OnCardClicked(std::int32_t day) { ItemClicked.Dispatch(day); }

  platform::TemplateRef _itemTemplate;
  generic::Ref<platform::Node> _grid;
  generic::Ref<platform::ScrollRect> _scroll;
  generic::Ref<platform::CanvasImage> _detailIcon;
  generic::Ref<gui::ImageBind> _detailIconBind;
  generic::Ref<platform::CanvasImage> _detailFrame;
  generic::Ref<platform::Label> _detailTitle;
  generic::Ref<platform::Label> _detailDescription;
  generic::Ref<platform::Button> _getButton;
  std::vector<platform::Color> _frameColors{{0.85f, 0.69f, 0.4f, 1}, {0.75f, 0.55f, 0.95f, 1}};
  float _cardHeight = 150;
  std::vector<generic::Ref<DailyBonusUIItem>> _items;
};

}  // namespace orvik::features::day_rewards
