// The screen of the server's priced offers: one cell an offer, of the layout of its kind, and a
// message with an optional web link in the list's place when there are none.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "features/bank/server_offers/server_offer_cells.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/loot/pack_info_data.h"
#include "model/offers/server_offers.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "ui/screens/base_view.h"

namespace orvik::platform {
class Label;
class Node;
class RectTransform;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::bank {

// One offer kind's cell layout.
struct OfferKindLayout {
  model::ServerOfferKind Kind = model::ServerOfferKind::None;
  platform::TemplateRef Layout;
  static void Describe(platform::Fields<OfferKindLayout>& f);
};

// Which cell layout shows offers of which kind; a kind listed twice keeps its first layout.
class OfferKindToLayoutMapper {
 public:
  // None for a kind without a layout.
  const platform::TemplateRef* Find(model::ServerOfferKind kind);
  // The height of the kind's layout as it is authored, measured once; 0 without one.
  float Height(model::ServerOfferKind kind);
  static void Describe(platform::Fields<OfferKindToLayoutMapper>& f);

 private:
  std::vector<OfferKindLayout> _items;
  std::map<model::ServerOfferKind, std::size_t> _itemsDict;  // index into _items
  std::map<model::ServerOfferKind, float> _heights;
  bool _built = false;
};

// The message in the list's place when there are no offers, with the web shop's link on the
// platforms that show it.
class NoOffersWidget final : public platform::Component {
 public:
  void SetShowLink(bool show) { _showLink = show; }
  void SetContext(ServerOfferCellContextPtr context) { _context = std::move(context); }
  void Show();
  void Hide();
  bool Shown() const;
  void OnLinkClick();
  static void Describe(platform::Fields<NoOffersWidget>& f);

 private:
  generic::Ref<platform::Node> _root, _link;
  generic::Ref<platform::Label> _baseTxt;
  bool _showLink = false;
  ServerOfferCellContextPtr _context;
};

class ServerOffersViewPortrait final : public ui::InteractableView, public platform::IRecyclingListSource {
 public:
  generic::Enevt<std::string> BuyOffer;
  generic::Enevt<> CloseBtnClick;
  generic::Enevt<std::int32_t, config::LootType> LootClick;

  // The clock and texts the cells read.
  void SetContext(ServerOfferCellContextPtr context);
  // The offers with a layout of their kind, each with its preview at the same index; the message
  // shows only when there are no offers at all.
  void SetData(const std::vector<std::shared_ptr<model::IRealServerOfferDto>>& data,
               const std::vector<std::vector<model::PackInfoUIItemData>>& contentsInfo);
  void SetShowWebLink(bool show);
  const std::vector<std::shared_ptr<model::IRealServerOfferDto>>& Shown() const { return _scrollData; }
  bool NoOffersShown() const;

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  void OnCloseClick() { CloseBtnClick.Dispatch(); }
  static void Describe(platform::Fields<ServerOffersViewPortrait>& f);

 protected:
  void OnInitialize() override;

 private:
  void Init();
  void OnCellBuy(std::string id) { BuyOffer.Dispatch(id); }
  void OnCellLoot(std::int32_t id, config::LootType type) { LootClick.Dispatch(id, type); }

  generic::Ref<platform::RecyclingList> _list;
  OfferKindToLayoutMapper _mapper;
  generic::Ref<NoOffersWidget> _noOffers;
  float _smallViewHeight = 360, _bigViewHeight = 1000;
  generic::Ref<platform::RectTransform> _viewSizer;
  std::vector<std::shared_ptr<model::IRealServerOfferDto>> _scrollData;
  std::vector<std::vector<model::PackInfoUIItemData>> _contentsData;
  ServerOfferCellContextPtr _context;
  bool _inited = false;
};

}  // namespace orvik::features::bank
