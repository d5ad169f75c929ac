// The attack panel of a siege screen: the boss with its portrait, hit points, points and attackers,
// the list of who attacked it and for how much, the time left, the attacks held and when the next
// comes back, and the panel's buttons. It holds no rules: the attack and restoring parts fill it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/time/date_time.h"
#include "model/heroes/hero_frame_data.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "ui/battler/battler_rating_ui_item.h"

namespace orvik::gui {
class ActionButton;
}
namespace orvik::platform {
class Label;
class Node;
class Slider;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::features::heroes {
class HeroPortrait;
}
namespace orvik::ui {
class PictureUnderList;
}

namespace orvik::features::sieges {

class SiegeDeckButtonWidget;

class SiegesAttackWidget final : public platform::Component, public platform::IRecyclingListSource {
 public:
  using Clock = std::function<generic::DateTime()>;
  enum class Sharing : std::int32_t { Disabled = 0, Locked = 1, Enabled = 2 };

  generic::Enevt<> ChatButtonClicked, NormalAttackClicked, PowerAttackClicked, ReplayButtonClicked,
      ReturnBackClicked, EditPartyClicked, RestoreClicked;

  void Init(Clock clock);
  void Show();
  void Hide();
  bool IsShown() const;
  void SetAttackData(const std::string& title, std::int64_t hp, std::int64_t hpLimit, std::int64_t points,
                     const std::string& icon, const std::string& avatar, const model::HeroFrameData& frame,
                     std::int32_t playersCount, std::int32_t playersLimit, bool resetScroll);
  // `restoreTime` is none while the attacks are full.
  void SetAttackRestoreTime(bool isActive, Sharing sharing, bool canShowReplay, double bossTime,
                            std::optional<double> restoreTime, std::int32_t count, std::int32_t powerCount);
  // The marker of the deck chosen for attacks.
  void SetAttackPartyIndex(std::int32_t index, bool hasUnits);
  void ClearAttackRating();
  void AddAttackRatingData(ui::BattlerRatingUIItemData data);
  const std::vector<ui::BattlerRatingUIItemData>& Rows() const { return _rows; }
  // The button that opens the restores, or none.
  const platform::Node* RestoreButton() const;

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  void Awake() override;
  static void Describe(platform::Fields<SiegesAttackWidget>& f);

 private:
  // Whether the boss stands beside the page rather than under its list.
  bool Beside() const;
  // Stands the list's frame, and beside the boss its page, at their whole height, so that a list that
  // had fewer rows grows again before it is laid out.
  void ListAtWholeHeight(platform::RecyclingList& list);
  // Ends the frame under `wanted`, the length of what the list shows: beside the boss the page closes
  // in about the frame from above and below alike.
  void EndTheList(platform::RecyclingList& list, float wanted);
  generic::Ref<platform::Node> _root, _inactiveRoot, _activeRoot, _restoreTimeRoot, _timeRoot;
  generic::Ref<platform::Label> _title, _score, _time, _players, _restoreTime, _restoreHint, _barText;
  generic::Ref<platform::Slider> _hpSlider;
  generic::Ref<heroes::HeroPortrait> _portrait;
  // The siege's field drawn in the height that a short list leaves under its frame.
  generic::Ref<ui::PictureUnderList> _underList;
  // Across a wide screen of the panel's own (the labyrinth's), the boss is drawn large beside the page
  // instead, over the share `_bossShareInWide` of the width at its left, and the page's block, list and
  // attacks, drawn `_pageScaleInWide` larger, stand in the middle of its height; none on a panel in a
  // side panel's place.
  generic::Ref<platform::Node> _bossBeside, _page;
  generic::Ref<heroes::HeroPortrait> _bossBesidePortrait;
  float _bossShareInWide = 0.0F;
  float _pageScaleInWide = 1.0F;
  // The page's size at its whole height beside the boss, before it closes in about what it shows.
  std::optional<glm::vec2> _pageSize;
  generic::Ref<SiegeDeckButtonWidget> _deckButton;
  std::vector<generic::Ref<platform::Node>> _siegeCounters, _lairCounters, _labyrinthCounters;
  generic::Ref<platform::RecyclingList> _scroller;
  // Shown over the attackers' list while nobody has attacked yet.
  generic::Ref<platform::Node> _emptyList;
  platform::TemplateRef _itemPrefab;
  float _itemHeight = 88;
  float _separatorHeight = 28;
  platform::Color _ownColor = platform::colors::White, _oddColor = platform::colors::White,
                  _evenColor = platform::colors::White;
  generic::Ref<gui::ActionButton> _chatButton, _attackButton, _powerAttackButton, _replayButton, _backButton,
      _decksButton, _restoreButton, _labyrinthRestoreButton;

  // The list's bottom edge as the template lays it out; a short list raises it to fit its rows.
  std::optional<glm::vec2> _fullOffsetMin;
  std::vector<ui::BattlerRatingUIItemData> _rows;
  int _ownIndex = -1;
  Clock _clock;
};

}  // namespace orvik::features::sieges
