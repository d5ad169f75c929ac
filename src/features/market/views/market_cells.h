// The listing cells of the marketplace: the item part every listing shows (icon, name, count, price
// and price per item), the list cell that colours it by whose listing it is, and the player's own
// listing cell with its time left, deposit and proceeds.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/time/date_time.h"
#include "model/records/server_records.h"
#include "platform/render/color.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::gui {
class ActionButton;
}
namespace orvik::platform {
class CanvasImage;
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::features::loot {
class CraftLootUIItem;
}

namespace orvik::features::market {

// The clock a panel hands its cells: the current time on the server's reckoning.
using MarketClock = std::function<generic::DateTime()>;

// The two colour groups of listing cells: the player's own listings and everyone else's.
class MarketLotColors final : public platform::Component {
 public:
  struct ColorGroup {
    platform::Color BgColor{1, 1, 1, 1};
    platform::Color NameBgColor{1, 1, 1, 1};
  };
  ColorGroup SelfLot() const { return {_selfBg, _selfNameBg}; }
  ColorGroup OthersLot() const { return {_othersBg, _othersNameBg}; }

  static void Describe(platform::Fields<MarketLotColors>& f);

 private:
  platform::Color _selfBg{0.55F, 0.78F, 0.5F, 1};
  platform::Color _selfNameBg{0.42F, 0.62F, 0.36F, 1};
  platform::Color _othersBg{1, 1, 1, 1};
  platform::Color _othersNameBg{0.85F, 0.7F, 0.5F, 1};
};

// The item part of a listing or a preview.
class MarketLotBaseItem final : public platform::Component {
 public:
  void SetData(const std::shared_ptr<const model::LootUIItemData>& data, std::int64_t quantity,
               std::int64_t price);
  static void Describe(platform::Fields<MarketLotBaseItem>& f);

 private:
  generic::Ref<loot::CraftLootUIItem> _lootItem;
  generic::Ref<platform::Label> _name;
  generic::Ref<platform::Label> _quantity;
  generic::Ref<platform::Label> _price;
  generic::Ref<platform::Label> _unitPrice;
};

// A listing in a list, or alone in the detail panel.
class MarketLotScrollItem : public platform::RecyclingCell {
 public:
  generic::Enevt<std::string> Click;

  virtual void SetData(const model::MarketLot& offer);
  const std::string& LotId() const { return _lotId; }
  // The colour group the cell shows: true for the player's own.
  bool ShowsOwnColors() const { return _ownColors; }
  void OnClick() { Click.Dispatch(_lotId); }

  void Awake() override;
  static void Describe(platform::Fields<MarketLotScrollItem>& f);

 private:
  generic::Ref<MarketLotBaseItem> _baseItem;
  generic::Ref<platform::CanvasImage> _bg;
  generic::Ref<platform::CanvasImage> _nameBg;
  generic::Ref<MarketLotColors> _colors;
  generic::Ref<gui::ActionButton> _button;
  std::string _lotId;
  bool _ownColors = false;
};

// One of the player's own listings: the item part, the time it stays up, its deposit and what the
// player gets for it.
class MarketLotSelfItem final : public MarketLotScrollItem {
 public:
  void SetData(const model::MarketLot& offer) override;
  void SetTimer(MarketClock currentTime);
  void UpdateTimer();
  static void Describe(platform::Fields<MarketLotSelfItem>& f);

 private:
  generic::Ref<platform::Label> _timeLeft;
  generic::Ref<platform::Label> _deposit;
  generic::Ref<platform::Label> _youGet;
  generic::DateTime _expiresAt;
  MarketClock _clock;
};

}  // namespace orvik::features::market
