// A row that shows one party of a card-battler deck: its title, value and cards in slot order, with
// the edit and reorder buttons, the recall button, the arrival countdown or the player's own party
// facing it, as the screen that shows it asks. The rows hold no rules: their callers prepare the data.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "generic/enums/enums.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/battler/battler_party_card_data.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Button;
class CanvasImage;
class Label;
class LayoutElement;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::features::heroes {
class HeroPortrait;
}

namespace orvik::features::battler {

// One row as its caller fills it.
struct BattlerPartyUIItemData {
  using HeroClick = std::function<void(const std::optional<model::BattlerHeroUIInfo>&, std::int64_t)>;
  using IndexClick = std::function<void(std::int32_t)>;

  // The party's index, handed to the reorder actions.
  std::int32_t Index = 0;
  // By slot; an absent card is an empty slot.
  std::vector<std::optional<model::BattlerPartyCardData>> Cards;
  // The player's own party, shown below an opponent's.
  std::vector<std::optional<model::BattlerPartyCardData>> OwnCards;
  std::int64_t Value = 0;
  std::int64_t OwnValue = 0;
  bool IsValid = false;
  std::string Title;
  bool ShuffleBottomEnabled = false;
  bool ShuffleTopEnabled = false;
  HeroClick HeroClicked;
  HeroClick OwnHeroClicked;
  IndexClick ShuffleBottomClicked;
  IndexClick ShuffleTopClicked;
  // Any slot of the party, an empty one too.
  IndexClick HeroPlaceClicked;
  // The clock of the arrival countdown.
  std::function<generic::DateTime()> Timer;
  // When a party on its way arrives; cleared when the countdown ends.
  std::optional<generic::DateTime> ArrivesAt;
};

// One slot of a party row: the card's portrait, its turn in Roman numerals, its power and its count.
class BattlerPartyUICardItem final : public platform::Component {
 public:
  // The slot's index in its row, set in the template.
  std::int32_t _index = -1;
  generic::Ref<platform::Button> _button;
  generic::Ref<heroes::HeroPortrait> _portrait;
  generic::Ref<platform::CanvasImage> _portraitRoot;
  generic::Ref<platform::Node> _markerRoot;
  generic::Ref<platform::Node> _infoRoot;
  generic::Ref<platform::Label> _orderText;
  generic::Ref<platform::Label> _powerText;
  generic::Ref<platform::Label> _countText;

  // Raised by the button with the slot's index.
  generic::Enevt<std::int32_t> OnClick;

  void Setup(const model::BattlerPartyCardData& card, bool hasTower, std::optional<bool> markers);
  void SetupEmpty(bool hasTower, std::optional<bool> markers);

  void Awake() override;
  static void Describe(platform::Fields<BattlerPartyUICardItem>& f);

 private:
  void OnButtonClick();
};

class BattlerPartyUIItem final : public platform::Component {
 public:
  // Flags: a row may be edited, recalled and counting down at once.
  ORVIK_MEMBER_ENUM(State, std::uint8_t, None = 0, Edit = 1, Recall = 2, Own = 4, Time = 8)
  friend constexpr State operator|(State a, State b) {
    return static_cast<State>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
  }
  static constexpr bool Has(State state, State flag) {
    return (static_cast<std::uint8_t>(state) & static_cast<std::uint8_t>(flag)) != 0;
  }
  static constexpr std::string_view ComingTimerKey = "ROYAL_HUNT_LAIR_INFO_PARTY_COMING_TIMER";

  generic::Ref<platform::LayoutElement> _layout;
  std::vector<generic::Ref<BattlerPartyUICardItem>> _items;
  generic::Ref<platform::Node> _towerDescriptionRoot;
  generic::Ref<platform::Label> _towerDescription;
  generic::Ref<platform::Node> _editButtonRoot;
  generic::Ref<platform::Button> _editUpButton;
  generic::Ref<platform::Button> _editDownButton;
  generic::Ref<platform::Button> _editButton;
  generic::Ref<platform::Node> _recallPartyRoot;
  generic::Ref<platform::Button> _recallButton;
  generic::Ref<platform::Label> _timer;
  generic::Ref<platform::Node> _ownPartyRoot;
  std::vector<generic::Ref<BattlerPartyUICardItem>> _ownItems;
  generic::Ref<platform::Button> _ownEditButton;
  generic::Ref<platform::Button> _ownDownButton;
  generic::Ref<platform::Button> _ownUpButton;
  generic::Ref<platform::CanvasImage> _top;
  generic::Ref<platform::Label> _valueText;
  generic::Ref<platform::Label> _ownValue;
  generic::Ref<platform::Node> _ownValueIcon;
  generic::Ref<platform::Node> _vsRoot;
  generic::Ref<platform::Label> _title;
  // The line of the slots: its one child, the slots, is drawn at the line's scale.
  generic::Ref<platform::Node> _slotsLine;
  platform::Color _invalidColor{1, 0.35F, 0.3F, 1};
  platform::Color _validColor{1, 1, 1, 1};

  // The realm party that the row shows, set by the realm's lists.
  std::string Id;

  generic::Enevt<> EditClicked;
  generic::Enevt<std::string> RecallClicked;

  // Fills the row; without data the row keeps what it showed. The data is shared with the caller, who
  // sees the arrival cleared when the countdown ends.
  void SetData(std::shared_ptr<BattlerPartyUIItemData> data, State state, std::optional<bool> showMarkers);
  const std::shared_ptr<BattlerPartyUIItemData>& Data() const { return _data; }
  // Draws the slots `scale` times their authored size, the row growing by the height they take; a row
  // without a line of slots stays as it is.
  void SetSlotsScale(float scale);
  float SlotsScale() const;
  // The slots' authored size, and the row's height less what the slots take of it.
  glm::vec2 SlotsSize() const;
  float HeightBesideSlots() const;

  void OnDisable() override;
  static void Describe(platform::Fields<BattlerPartyUIItem>& f);

 private:
  void Wire();
  void FillSlots(const std::vector<generic::Ref<BattlerPartyUICardItem>>& slots,
                 const std::vector<std::optional<model::BattlerPartyCardData>>& cards,
                 std::optional<bool> markers);
  void LayOut();
  generic::Steps Countdown();
  void OnEditClick();
  void OnShuffleTopClick();
  void OnShuffleBottomClick();
  void OnRecallClick();
  void OnHeroClick(std::int32_t slot);
  void OnOwnHeroClick(std::int32_t slot);

  std::shared_ptr<BattlerPartyUIItemData> _data;
  BattlerPartyUIItemData::HeroClick _heroClicked;
  BattlerPartyUIItemData::HeroClick _ownHeroClicked;
  BattlerPartyUIItemData::IndexClick _heroPlaceClicked;
  BattlerPartyUIItemData::IndexClick _shuffleBottomClicked;
  BattlerPartyUIItemData::IndexClick _shuffleTopClicked;
  bool _inited = false;
};

}  // namespace orvik::features::battler
