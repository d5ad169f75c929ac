// The siege list's panels: one boss row (portrait, name, hit points, points, attackers and time left)
// and the list panel with its rows, hints and buttons. They hold no rules: the list fills them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/heroes/hero_frame_data.h"
#include "platform/canvas/layout_follower.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::config {
struct BattlerHeroEntry;
}
namespace orvik::gui {
class ActionButton;
}
namespace orvik::platform {
class CanvasImage;
class Label;
class Node;
class ScrollRect;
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

class BossSiegeUIItem final : public platform::Component {
 public:
  enum class BossType : std::int32_t { None = 0, Personal = 1 };
  enum class InfoType : std::int32_t { None = 0, Summon = 1, Label = 2 };

  std::function<void(const std::string&)> Clicked;
  generic::Enevt<std::int32_t> OnClick;

  void SetData(std::pair<std::string, std::int32_t> id, const std::string& title, const std::string& icon,
               const std::string& avatar, const model::HeroFrameData& frame, std::int64_t hp,
               std::int64_t hpLimit, std::int64_t points, std::int32_t players, std::int32_t playersLimit);
  void SetColors(BossType type);
  void SetInfo(InfoType type, const std::string& label, bool enableButtons);
  void SetTime(double seconds);
  void NoTime();
  const std::pair<std::string, std::int32_t>& Id() const { return _id; }

  void Awake() override;
  static void Describe(platform::Fields<BossSiegeUIItem>& f);

 private:
  void OnButtonClick();

  generic::Ref<platform::Label> _title, _timer, _points, _barText, _players, _label;
  generic::Ref<platform::Slider> _hpSlider;
  generic::Ref<platform::CanvasImage> _background, _bottomBackground;
  generic::Ref<heroes::HeroPortrait> _portrait;
  generic::Ref<gui::ActionButton> _attackButton, _summonButton;
  generic::Ref<platform::Node> _attackRoot, _summonRoot, _labelRoot;
  platform::Color _normalColor = platform::colors::White, _personalColor = platform::colors::White;
  platform::Color _normalBottomColor = platform::colors::White,
                  _personalBottomColor = platform::colors::White;
  std::pair<std::string, std::int32_t> _id{std::string(), -1};
};

class SiegeDeckButtonWidget;

class BossSiegesWidget final : public platform::LayoutFollower {
 public:
  // The big-boss block: a window to come, a window open, the week's windows over.
  enum class BigBossState { None = 0, Soon = 1, Till = 2, End = 3 };

  generic::Enevt<> FindBossSiegeClicked, ShowPersonalSiegeClicked, EditPartyClicked, HideSiegesClicked,
      ShowRules, ShowSummonItems;
  generic::Enevt<std::string> SiegeClicked;

  // Binds the buttons, once.
  void Init();
  void Init(int siegeItems) {
    Init();
    Resize(siegeItems);
  }
  // Makes rows until there are `siegeItems` (never fewer than before), each new one hidden.
  void Resize(int siegeItems);
  void SetSiegeData(int index, const std::string& id, const std::string& title, const std::string& icon,
                    const std::string& avatar, const model::HeroFrameData& frame, std::int64_t hp,
                    std::int64_t hpLimit, std::int64_t points, std::int32_t players,
                    std::int32_t playersLimit, bool personal);
  void SetSiegeTime(int index, double seconds);
  void HideSiege(int index);
  // Whether no boss is listed: an empty list says why in the height under its frame's rows, under a
  // picture of its own, where the list has that place. Shown before the hints are set.
  void ShowEmpty(bool empty);
  // The hint of a list with no boss listed, written under the empty list's picture where the list has
  // one, else in the info block over the frame; a blank hint hides the info block.
  void SetHint(const std::string& hint);
  void SetSiegeFindHint(bool isActive, int siegeCount, const std::string& hintText,
                        const std::string& finishedText, double time, bool showButton);
  void ToggleSiegeFinished(bool value);
  // The big-boss block at the top: the boss's picture (none once the week's windows are over) and
  // the countdown, the open window's text or the end's text; None leaves the texts as they are.
  void SetBigBossInfo(BigBossState state, double leftSeconds,
                      const std::shared_ptr<const config::BattlerHeroEntry>& bossHero);
  void SetSummonItemsBtnState(bool show);
  // The marker of the deck chosen for attacks.
  void SetAttackPartyIndex(std::int32_t index, bool hasUnits);
  void Show();
  void Hide();
  bool Visible() const;
  // Rows that exist and are shown; rows made.
  int Count() const;
  int MaxCount() const { return static_cast<int>(_items.size()); }
  BossSiegeUIItem* Item(int index) const;
  void ResetPosition(bool toBottom);

  // The list's frame ends under its last row while the rows are fewer than it holds, with the picture
  // in the height it leaves; `layOutNow` lays the rows out first, for a list changed in this frame.
  void FitToRows(bool layOutNow);
  // Lays out what it shows each frame once the frame's layout is computed, before the canvases are built.
  void FollowLayout() override;

  static void Describe(platform::Fields<BossSiegesWidget>& f);

 private:
  // The frame's bottom edge as the template lays it out.
  std::optional<glm::vec2> _fullOffsetMin;
  generic::Ref<platform::Node> _root, _itemsRoot;
  platform::TemplateRef _itemPrefab;
  generic::Ref<platform::ScrollRect> _scroller;
  generic::Ref<gui::ActionButton> _findButton, _findPersonalButton, _summonItemsButton, _backButton,
      _decksButton, _rulesButton;
  generic::Ref<platform::Node> _hintRoot, _infoRoot, _timerRoot, _finishedRoot;
  generic::Ref<platform::Label> _hintText, _infoText, _timerText, _finishedText;
  generic::Ref<SiegeDeckButtonWidget> _deckButton;
  generic::Ref<platform::Node> _bigBossRoot;
  generic::Ref<heroes::HeroPortrait> _bigBossPortrait;
  // The war table drawn in the height that a short list leaves under its frame.
  generic::Ref<ui::PictureUnderList> _underList;
  // What an empty list says, under a picture of its own, in the height under the frame's rows.
  generic::Ref<ui::PictureUnderList> _emptyUnder;
  generic::Ref<platform::Label> _emptyText;
  bool _empty = false;
  bool SaidUnderThePicture() const;
  generic::Ref<platform::Label> _bigBossTimerLabel, _bigBossTimer, _bigBossCenterText, _bigBossRightText;
  // The coming big boss's name over the countdown, and the countdown's row.
  generic::Ref<platform::Label> _bigBossName;
  generic::Ref<platform::Node> _bigBossTimerRow;
  std::vector<generic::Ref<BossSiegeUIItem>> _items;
  bool _bound = false;
};

}  // namespace orvik::features::sieges
