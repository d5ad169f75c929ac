// The screen of the server's priced offers: one cell an offer with its title, price, the crossed-out
// price or the ticket texts, countdown, discount, limit and loot, and a message with an optional web
// link in the list's place when there are none.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/time/date_time.h"
#include "model/loot/pack_info_data.h"
#include "platform/render/color.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "ui/screens/base_view.h"

namespace orvik::platform {
class Button;
class Graphic;
class Label;
class Node;
class RectTransform;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::loot {
class LootListContainer;
}

namespace orvik::features::bank {

// What one offer's cell shows, its texts ready.
struct ServerOfferCellData {
  std::string Id;
  std::string Title;
  std::string Price;
  bool Ticket = false;  // the ticket face on the buy button
  // The crossed-out price, or the ticket texts; no title for none.
  std::string OldPriceTitle;
  std::string OldPrice;
  bool OldPriceStruck = false;
  std::string Discount;  // empty hides the badge
  std::string Limit;     // empty hides the counter
  std::optional<generic::DateTime> Till;
  std::vector<model::PackInfoUIItemData> Loot;
};

// A cell of the offers list.
class ServerOfferStandardItem final : public platform::RecyclingCell {
 public:
  generic::Enevt<std::string> BuyClick;
  generic::Enevt<std::int32_t, config::LootType> LootClick;

  // Counts down to the data's end with `now` and writes what is left with `format`.
  void SetData(const ServerOfferCellData& data, std::function<generic::DateTime()> now,
               std::function<std::string(double)> format);
  const std::string& OfferId() const { return _offerId; }
  void OnBuyClick() { BuyClick.Dispatch(_offerId); }
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<ServerOfferStandardItem>& f);

 private:
  void UpdateTimer();

  generic::Ref<platform::Label> _title, _curPrice, _oldPriceTitle, _oldPrice, _discount, _limit, _timer;
  generic::Ref<platform::Node> _oldPriceGroup, _oldPriceStrike, _discountGroup, _limitGroup, _timerGroup;
  generic::Ref<platform::Graphic> _buyBg;
  platform::Color _normalColor{0.33F, 0.5F, 0.8F, 1}, _ticketColor{0.36F, 0.62F, 0.27F, 1};
  generic::Ref<loot::LootListContainer> _loot;
  float _lootHeightLimit = 150;
  std::string _offerId;
  std::optional<generic::DateTime> _till;
  std::function<generic::DateTime()> _now;
  std::function<std::string(double)> _format;
};

class ServerOffersViewPortrait final : public ui::InteractableView, public platform::IRecyclingListSource {
 public:
  generic::Enevt<std::string> BuyOffer;
  generic::Enevt<> CloseBtnClick;
  generic::Enevt<std::int32_t, config::LootType> LootClick;

  // `anyOffers` false shows the no-offers message; the cells are those of the offers kept.
  void SetData(std::vector<ServerOfferCellData> cells, bool anyOffers, std::function<generic::DateTime()> now,
               std::function<std::string(double)> format);
  // The message without the link, or with the link that opens `url`.
  void SetNoOffers(const std::string& text, bool showLink, std::string url);
  const std::vector<ServerOfferCellData>& Cells() const { return _cells; }
  bool NoOffersShown() const;

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  void OnCloseClick() { CloseBtnClick.Dispatch(); }
  void OnLinkClick();
  static void Describe(platform::Fields<ServerOffersViewPortrait>& f);

 protected:
  void OnInitialize() override;

 private:
  void OnCellBuy(std::string id) { BuyOffer.Dispatch(id); }
  void OnCellLoot(std::int32_t id, config::LootType type) { LootClick.Dispatch(id, type); }

  generic::Ref<platform::RecyclingList> _list;
  platform::TemplateRef _offerCell;
  float _cellHeight = 330;
  generic::Ref<platform::RectTransform> _viewSizer;
  float _smallViewHeight = 360, _bigViewHeight = 1000;
  generic::Ref<platform::Node> _noOffers;
  generic::Ref<platform::Label> _noOffersText;
  generic::Ref<platform::Node> _link;
  std::string _linkUrl;
  std::vector<ServerOfferCellData> _cells;
  std::function<generic::DateTime()> _now;
  std::function<std::string(double)> _format;
};

}  // namespace orvik::features::bank
