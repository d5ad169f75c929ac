// The cells of the server's offers, one layout an offer kind, and the small widgets they are made of:
// the buy button's face, the countdown, the discount badge, the limit counter and the old price.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/time/date_time.h"
#include "model/loot/pack_info_data.h"
#include "platform/scene/component.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::platform {
class GridLayout;
class CanvasImage;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::localization {
class ILocalization;
}

namespace orvik::model {
class IRealServerOfferDto;
}

namespace orvik::features::loot {
class LootListContainer;
}

namespace orvik::features::bank {

// What the cells read besides their offer: the device's clock and the game's texts.
struct ServerOfferCellContext {
  std::function<generic::DateTime()> Now;
  const localization::ILocalization* Texts = nullptr;

  std::string Text(std::string_view key) const;
  std::string Format(std::string_view key, const std::vector<std::string>& arguments) const;
  // A countdown of at most three parts with the units' names.
  std::string Timer(double seconds) const;
  generic::DateTime UtcNow() const { return Now ? Now() : generic::DateTime(); }
};
using ServerOfferCellContextPtr = std::shared_ptr<const ServerOfferCellContext>;

// The buy button's face: the ticket's when tickets claim the offer.
class ServerOfferBuyBtn final : public platform::Component {
 public:
  void Set(bool ticket);
  static void Describe(platform::Fields<ServerOfferBuyBtn>& f);

 private:
  generic::Ref<platform::CanvasImage> _bg;
  std::string _normalBg, _ticketBg;
};

// "-25%" on a discount, "+10%" on a bonus; hidden below 1.
class ServerOfferDiscount final : public platform::Component {
 public:
  void SetData(std::int32_t discount, bool negative);
  static std::string Text(std::int32_t discount, bool negative);
  static void Describe(platform::Fields<ServerOfferDiscount>& f);

 private:
  generic::Ref<platform::Node> _group;
  generic::Ref<platform::Label> _discount;
};

// "3/5" of what is left; hidden when nothing is.
class ServerOfferLimit final : public platform::Component {
 public:
  void SetData(std::int32_t left, std::int32_t max);
  static void Describe(platform::Fields<ServerOfferLimit>& f);

 private:
  generic::Ref<platform::Node> _group;
  generic::Ref<platform::Label> _txt;
};

// The crossed-out price, or what the tickets held are worth.
class ServerOfferOldPrice final : public platform::Component {
 public:
  // Hidden without a price.
  void SetData(const std::string* price, const ServerOfferCellContext& context);
  void SetForTicket(std::int32_t ticketsCount, const std::string& ticketInappPrice,
                    const ServerOfferCellContext& context);
  static void Describe(platform::Fields<ServerOfferOldPrice>& f);

 private:
  generic::Ref<platform::Node> _group;
  generic::Ref<platform::Label> _title, _oldPrice;
};

// Counts down to the offer's end and hides itself when it comes.
class ServerOfferTimer final : public platform::Component {
 public:
  void SetData(std::optional<generic::DateTime> till, ServerOfferCellContextPtr context);
  const std::optional<generic::DateTime>& Till() const { return _timerTill; }
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<ServerOfferTimer>& f);

 private:
  void Refresh();

  generic::Ref<platform::Node> _timerGroup;
  generic::Ref<platform::Label> _timer;
  std::optional<generic::DateTime> _timerTill;
  ServerOfferCellContextPtr _context;
};

// What fills one offer's cell, whatever its layout.
class IServerOfferScrollItem {
 public:
  virtual ~IServerOfferScrollItem() = default;
  virtual generic::Enevt<std::int32_t, config::LootType>& LootClick() = 0;
  virtual generic::Enevt<std::string>& BuyClick() = 0;
  virtual float Height() = 0;
  virtual void SetData(model::IRealServerOfferDto& offer) = 0;
  virtual void SetContent(const std::vector<model::PackInfoUIItemData>& content) = 0;
  virtual void SetActive(bool active) = 0;
  // The clock and texts, handed over once when the cell is made.
  virtual void SetContext(ServerOfferCellContextPtr context) = 0;
  // The offer shown, for whoever looks at the cell.
  virtual const std::string& OfferId() const = 0;
};

// The first filler on a cell's node: a wrapper stands before the standard cell it drives.
IServerOfferScrollItem* FindOfferItem(const platform::Node& node);

// A cell of the offers list: its buy button tells the offer's id.
class ServerOfferScrollItem : public platform::RecyclingCell, public IServerOfferScrollItem {
 public:
  generic::Enevt<std::int32_t, config::LootType>& LootClick() override { return _lootClick; }
  generic::Enevt<std::string>& BuyClick() override { return _buyClick; }
  float Height() override;
  void SetData(model::IRealServerOfferDto& offer) override;
  void SetContent(const std::vector<model::PackInfoUIItemData>&) override {}
  void SetActive(bool active) override;
  void SetContext(ServerOfferCellContextPtr context) override { _context = std::move(context); }
  const std::string& OfferId() const override { return _offerId; }
  void OnBuyClick() { _buyClick.Dispatch(_offerId); }
  const ServerOfferCellContext& CellContext() const;
  static void Describe(platform::Fields<ServerOfferScrollItem>& f);

 protected:
  generic::Ref<ServerOfferBuyBtn> _buyBtnWidget;
  ServerOfferCellContextPtr _context;

 private:
  generic::Enevt<std::int32_t, config::LootType> _lootClick;
  generic::Enevt<std::string> _buyClick;
  std::string _offerId;
  std::optional<float> _height;
};

// The cell of most kinds: title, price or claim, old price or ticket texts, countdown, badge,
// counter and loot, each of which a layout may leave out.
class ServerOfferStandardItem final : public ServerOfferScrollItem {
 public:
  void SetData(model::IRealServerOfferDto& offer) override;
  void SetContent(const std::vector<model::PackInfoUIItemData>& content) override;
  static void Describe(platform::Fields<ServerOfferStandardItem>& f);

 private:
  void ForwardLoot(std::int32_t id, config::LootType type) { LootClick().Dispatch(id, type); }

  generic::Ref<platform::Label> _title, _curPrice;
  generic::Ref<ServerOfferTimer> _timer;
  generic::Ref<ServerOfferDiscount> _discount;
  generic::Ref<ServerOfferLimit> _limit;
  generic::Ref<ServerOfferOldPrice> _oldPrice;
  generic::Ref<loot::LootListContainer> _loot;
  generic::Ref<platform::GridLayout> _lootGrid;
  // The loot stays within the cell's own height and scrolls past it.
  float _lootHeightLimit = 150;
  std::optional<int> _gridColumns;  // as the layout gives them
  bool _lootWired = false;
};

// The new-year offer: what its chest holds, the old and new price, and its price in void shards.
class ServerOfferItemNY2021 final : public ServerOfferScrollItem {
 public:
  void SetData(model::IRealServerOfferDto& offer) override;
  // The picture of what the chest holds, beside its amount, from the first item of the preview.
  void SetContent(const std::vector<model::PackInfoUIItemData>& content) override;
  static void Describe(platform::Fields<ServerOfferItemNY2021>& f);

 private:
  generic::Ref<platform::Label> _title, _descr, _descrIcon, _oldPrice, _curPrice, _btnPrice;
  generic::Ref<ServerOfferTimer> _timer;
  generic::Ref<ServerOfferDiscount> _discount;
};

// A wrapper over the standard cell on its own layout, which it fills and whose clicks it passes on.
class ForwardingOfferItem : public platform::Component, public IServerOfferScrollItem {
 public:
  generic::Enevt<std::int32_t, config::LootType>& LootClick() override { return _lootClick; }
  generic::Enevt<std::string>& BuyClick() override { return _buyClick; }
  float Height() override;
  void SetActive(bool active) override;
  void SetContext(ServerOfferCellContextPtr context) override;
  const std::string& OfferId() const override;

 protected:
  // Fills the standard cell and passes its clicks on, subscribed once.
  void FillStandard(model::IRealServerOfferDto& offer);
  ServerOfferStandardItem* Standard() const { return _standard.Get(); }

  generic::Ref<ServerOfferStandardItem> _standard;

 private:
  void OnLoot(std::int32_t id, config::LootType type) { _lootClick.Dispatch(id, type); }
  void OnBuy(std::string id) { _buyClick.Dispatch(id); }

  generic::Enevt<std::int32_t, config::LootType> _lootClick;
  generic::Enevt<std::string> _buyClick;
};

// The sword offer: its counter of 200 runs down to 20 over the last twelve hours and ten minutes.
class ServerOfferSwordItem final : public ForwardingOfferItem {
 public:
  static constexpr double CountdownSeconds = 43800;
  static std::int32_t ItemsLeft(double secondsToGo);

  void SetData(model::IRealServerOfferDto& offer) override;
  void SetContent(const std::vector<model::PackInfoUIItemData>& content) override;
  static void Describe(platform::Fields<ServerOfferSwordItem>& f);
};

// The trader's offer: the bottles it gives stand apart, with what they were before and the bonus.
class ServerOfferTraderItemVar2 final : public ForwardingOfferItem {
 public:
  void SetData(model::IRealServerOfferDto& offer) override;
  void SetContent(const std::vector<model::PackInfoUIItemData>& content) override;
  static void Describe(platform::Fields<ServerOfferTraderItemVar2>& f);

 private:
  generic::Ref<ServerOfferDiscount> _bonus;
  generic::Ref<platform::Label> _mainLootOldCount, _mainLootCount;
};

}  // namespace orvik::features::bank
