// The royal hunt's map and bosses panels: a lair's slot on the map with its clan, level, battle and
// portal marks; the map of one realm's lairs with the hunt's timer and what the player may do; and
// one lair's current boss and the two after it with the summon and battle countdowns.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/time/date_time.h"
#include "model/loot/pack_info_data.h"
#include "model/realm/lair_history.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::platform {
class Label;
class Node;
class Slider;
template <class T>
class Fields;
struct FrameTime;
}  // namespace orvik::platform

namespace orvik::features::loot {
class PackInfoUIItem;
}

namespace orvik::features::sieges {

class BossSiegeUIItem;

class RoyalHuntLairIcon final : public platform::Component {
 public:
  generic::Enevt<std::int32_t> OnClick;

  // An icon name that matches none of the lair pictures (as "<Empty>" does) shows an empty slot.
  void Setup(const std::string& clanTag, const std::string& iconName, bool battle, bool walk,
             std::int32_t level, bool portal);
  std::int32_t Index() const { return _index; }

  void Awake() override;
  static void Describe(platform::Fields<RoyalHuntLairIcon>& f);

 private:
  generic::Ref<gui::ActionButton> _button;
  generic::Ref<platform::Label> _tag, _level;
  generic::Ref<platform::Node> _battle, _walking, _portal, _details;
  std::vector<generic::Ref<platform::Node>> _pictures;
  std::int32_t _index = 0;
};

class RoyalHuntMainRoot final : public platform::Component {
 public:
  struct LairData {
    std::string Icon;
    std::string ClanTag;
    bool Battling = false;
    bool Walking = false;
    std::int32_t Level = 0;
    bool Portal = false;
  };
  struct Data {
    generic::DateTime NextTime = generic::DateTime::MinValue();
    bool Own = false;
    std::int32_t SendTime = 0;
    std::string RealmName;
    std::vector<LairData> Lairs;
    bool HasClan = false;
    bool HuntEnabledOnRealm = false;
    bool IsNewbie = false;
    bool HasRank = false;
    bool RoyalHuntEnabled = false;
    bool SendPartyDisabled = false;
    // How many realms hold known lairs: the arrows lead to another only where there are two or more.
    std::int32_t Realms = 0;
  };

  generic::Enevt<> OnCloseClick, OnRulesClick;
  generic::Enevt<bool> OnArrowClick;
  generic::Enevt<std::int32_t> OnLairClick;
  std::function<generic::DateTime()> Timer;

  void Show(Data data);
  void Hide();

  void Awake() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<RoyalHuntMainRoot>& f);

 private:
  void ShowTimer();

  generic::Ref<platform::Node> _root, _activeBlock, _timerBlock, _walkBlock;
  generic::Ref<platform::Label> _activeText, _timerText, _walkText, _realmText;
  generic::Ref<gui::ActionButton> _backButton, _rulesButton, _leftArrow, _rightArrow;
  std::vector<generic::Ref<RoyalHuntLairIcon>> _slots;
  Data _data;
};

class RoyalHuntBossesRoot final : public platform::Component {
 public:
  generic::Enevt<> OnBack;
  generic::Enevt<std::int32_t> OnBoss;
  // (end of week, summon end, battle time).
  std::function<std::tuple<generic::DateTime, generic::DateTime, generic::DateTime>()> RequestTimers;
  std::function<generic::DateTime()> Timer;
  generic::DateTime CurrentSiegeTime = generic::DateTime::MinValue();

  BossSiegeUIItem* Item(std::size_t index) const;
  void SetupData(std::int32_t count, std::int32_t max);
  void Show();
  void Hide();
  bool IsShown() const;

  void Awake() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<RoyalHuntBossesRoot>& f);

 private:
  void Tick();

  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Label> _counter, _weekTimer, _battleTimer;
  generic::Ref<gui::ActionButton> _backButton;
  std::vector<generic::Ref<BossSiegeUIItem>> _items;
  generic::DateTime _summonEnd = generic::DateTime::MinValue(), _battleTime = generic::DateTime::MinValue();
};

// One lair's economy: its level and experience, the two ways to feed it, once a realm day, and the
// portal to it from another realm.
class RoyalHuntEconomyRoot final : public platform::Component {
 public:
  struct Data {
    std::int32_t Level = 0;
    std::int32_t ExpVoidUpgrade = 0;
    std::int32_t ExpBottleUpgrade = 0;
    std::int32_t VoidCost = 0;
    std::int32_t BottleCost = 0;
    std::int32_t CurrExp = 0;
    std::int32_t MaxExp = 0;
    bool Enabled = false;
    bool Finished = false;
    bool EnoughB = false;
    bool EnoughV = false;
    bool EnoughP = false;
    // A portal may lead to this lair of another realm, and it stands.
    bool PortalAvailable = false;
    bool PortalExists = false;
    std::int32_t PortalCost = 0;
  };
  // The feeding's currency: bottles or void shards.
  enum class Currency : std::uint8_t { Bottle, Void };

  generic::Enevt<> OnBack, OnPortal;
  generic::Enevt<Currency> OnUpgrade;

  void Show(const Data& data);
  void Hide();

  void Awake() override;
  static void Describe(platform::Fields<RoyalHuntEconomyRoot>& f);

 private:
  generic::Ref<platform::Node> _root, _upgradeRoot, _locked, _finished, _progress, _portalRoot,
      _portalDescriptionRoot;
  generic::Ref<platform::Label> _level, _exp, _next, _voidLabel, _bottleLabel, _portalDescription;
  generic::Ref<platform::Slider> _slider;
  generic::Ref<gui::ActionButton> _backButton, _voidButton, _bottleButton, _portalButton;
};

// What a lair gives its clan at one of its levels, with arrows that step through the levels.
class RoyalHuntRewardsRoot final : public platform::Component {
 public:
  struct Data {
    std::string NameKey;
    std::int32_t Level = 0;
    std::vector<model::PackInfoUIItemData> Rewards;
    // The level shown is the lair's own and the player's clan holds it.
    bool Own = false;
    // The lair's own picture, drawn between the arrows over its rewards; none keeps the one drawn.
    std::string Icon;
    // How many levels the hunt's lairs have: the arrows lead to another only where there are two or more.
    std::int32_t Levels = 0;
  };

  generic::Enevt<bool> OnSwitch;
  generic::Enevt<> OnBack;
  generic::Enevt<std::int32_t, config::LootType> OnLoot;

  void Show(const Data& data);
  void Hide();
  // The reward cells made so far; they are reused and never destroyed.
  std::size_t Made() const { return _items.size(); }
  std::size_t Shown() const;

  void Awake() override;
  static void Describe(platform::Fields<RoyalHuntRewardsRoot>& f);

 private:
  generic::Ref<platform::Node> _root, _itemsRoot;
  generic::Ref<platform::Label> _title, _subtitle, _info;
  generic::Ref<gui::ActionButton> _leftButton, _rightButton, _backButton;
  generic::Ref<gui::ImageBind> _picture;
  platform::TemplateRef _itemTemplate;
  std::vector<generic::Ref<loot::PackInfoUIItem>> _items;
};

// One lair's timeline: who fed it and for how much, its levels, its captures and its portals.
class RoyalHuntHistoryRoot final : public platform::Component {
 public:
  generic::Enevt<> OnBackClick;
  // A capture's row names the clan that took the lair, whose profile a tap opens.
  generic::Enevt<std::string> ShowClan;

  void SetData(std::vector<model::LairUpgradeData> records);
  void Show();
  void Hide();
  std::size_t Count() const { return _records.size(); }

  void Awake() override;
  static void Describe(platform::Fields<RoyalHuntHistoryRoot>& f);

 private:
  generic::Ref<platform::Node> _root, _rowsRoot;
  // The line a lair of no record yet shows in place of its rows.
  generic::Ref<platform::Node> _empty;
  generic::Ref<gui::ActionButton> _backButton;
  platform::TemplateRef _rowPrefab;
  std::vector<generic::Ref<platform::Node>> _rows;
  std::vector<model::LairUpgradeData> _records;
};

}  // namespace orvik::features::sieges
