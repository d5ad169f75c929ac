/*
 * Turns the server's JSON into offer records and reward results. ParseList hands each element to
 * TryParse, which looks up its "kind" and calls that kind's own parser; the priced kinds all read
 * their common fields through RealServerOfferDto::Parse. An element of unknown kind is skipped,
 * but a malformed one throws, and the exception abandons the whole list. ServerLootResult stands
 * apart: it reads what a reply grants and leaves out the parts it does not find.
 */
#include "model/offers/server_offers.h"

#include <map>

#include "config/loot/loot_format.h"
#include "config/loot/loot_json.h"
#include "model/json/dict_reads.h"

namespace orvik::model {

using config::LootType;
using generic::Json;

namespace {

// The server's spelling of each kind, matched exactly, case included. A new kind needs an entry
// here as well as a case in TryParse; None has no entry, so no text can select it.
const std::map<std::string, ServerOfferKind, std::less<>>& Kinds() {
  static const std::map<std::string, ServerOfferKind, std::less<>> kinds{
      {"legacy", ServerOfferKind::Legacy},   {"ny2021", ServerOfferKind::NY2021},
      {"cb_horns", ServerOfferKind::Horns},  {"bottles", ServerOfferKind::Bottles},
      {"savad_1", ServerOfferKind::Trader1}, {"savad_2", ServerOfferKind::Trader2},
      {"savad_3", ServerOfferKind::Trader3}, {"sword_of_doom", ServerOfferKind::Sword},
      {"inter_ads", ServerOfferKind::AdOn},  {"dd_girl", ServerOfferKind::DDGirl}};
  return kinds;
}

// Never returns, which is why callers may dereference a pointer right after checking it.
[[noreturn]] void Malformed(const std::string& what) {
  throw ServerOfferFormatError("Malformed server offer: " + what);
}

// "id" must be present, as a text or null.
std::string ReadId(const Json& offer) {
  const Json* id = offer.Find("id");
  if (id == nullptr) Malformed("no \"id\"");
  // A null id and an empty text both end up as an empty id.
  if (id->IsNull()) return {};
  if (!id->IsString()) Malformed("\"id\" is not a text");
  return id->AsString();
}

// The result points into the offer, so it may be used only while that offer lives.
const Json& ReadData(const Json& offer) {
  const Json* data = offer.Find("data");
  if (data == nullptr) Malformed("no \"data\"");
  if (!data->IsObject()) Malformed("\"data\" is not an object");
  return *data;
}

std::string Text(const Json& dict, std::string_view key) { return dict::GetText(dict, key, "").value_or(""); }

template <class T>
std::shared_ptr<T> Make(const Json& offer, ServerOfferKind kind, const char* title, LootType priceType,
                        std::int32_t priceCount) {
  return std::make_shared<T>(kind, RealServerOfferDto::Parse(offer), title, priceType, priceCount);
}

}  // namespace

RealServerOfferDto RealServerOfferDto::Parse(const Json& offer) {
  RealServerOfferDto dto;
  dto.Id = ReadId(offer);
  // The key may be left out, which leaves ActiveTill empty, but a null value is not a text and
  // throws.
  if (const Json* expires = offer.Find("expires_at")) {
    if (!expires->IsString()) Malformed("\"expires_at\" is not a text");
    dto.ActiveTill = generic::DateTime::TryParse(expires->AsString());
  }
  const Json& data = ReadData(offer);
  if (const Json* loot = data.Find("loot")) {
    if (!loot->IsString()) Malformed("the loot is not a text");
    // Loot that cannot be parsed leaves the field without a value and the offer still stands. A
    // parsed list holding nothing but packs gives a present but empty list instead, so the two
    // cases can be told apart.
    if (auto entries = config::LootFormat::ParseListFromString(loot->AsString())) {
      dto.Loot.emplace();
      for (const config::LootFormat& entry : *entries) {
        if (!entry.IsPack) dto.Loot->push_back(config::LootData::Make(entry));
      }
    }
  }
  dto.OldPriceInapp = Text(data, "old_price");
  // The presence of "product_id" alone decides: once the key is there, "new_price" is not
  // consulted, whatever the first one holds.
  dto.NewPriceInapp = Text(data, data.Contains("product_id") ? "product_id" : "new_price");
  dto.Discount = dict::GetInt(data, "discount", -1);
  // The ticket count sits on the offer itself, not inside "data" like the prices and the discount.
  dto.TicketCount = dict::GetInt(offer, "ticket_count");
  return dto;
}

// The product ids are copied from the _data member, because the parameter has been moved from by
// then. This needs _data to stay declared before _usingInapps, since members are initialised in
// declaration order.
PricedServerOffer::PricedServerOffer(ServerOfferKind kind, RealServerOfferDto data, std::string titleKey,
                                     LootType priceType, std::int32_t lootPriceCount)
    : _kind(kind),
      _data(std::move(data)),
      _titleKey(std::move(titleKey)),
      _priceType(priceType),
      _lootPriceCount(lootPriceCount),
      _usingInapps{_data.OldPriceInapp, _data.NewPriceInapp} {}

std::shared_ptr<Ny2021OfferDto> Ny2021OfferDto::TryParse(const Json& offer) {
  // The only priced kind whose count comes from the server; without "voids" it is -1.
  std::int32_t voids = dict::GetInt(ReadData(offer), "voids", -1);
  return Make<Ny2021OfferDto>(offer, ServerOfferKind::NY2021, "OFFER_NY2021_TITLE", LootType::VoidShard,
                              voids);
}

// Cash offers have no count of their own, hence -1; their price is found through the store product
// ids.
std::shared_ptr<HornsOfferDto> HornsOfferDto::TryParse(const Json& offer) {
  return Make<HornsOfferDto>(offer, ServerOfferKind::Horns, "OFFER_HORNS_TITLE", LootType::Cash, -1);
}

std::shared_ptr<BottlesOfferDto> BottlesOfferDto::TryParse(const Json& offer) {
  return Make<BottlesOfferDto>(offer, ServerOfferKind::Bottles, "OFFER_BOTTLES_TITLE", LootType::Cash, -1);
}

std::shared_ptr<DdGirlOfferDto> DdGirlOfferDto::TryParse(const Json& offer) {
  return Make<DdGirlOfferDto>(offer, ServerOfferKind::DDGirl, "OFFER_XSOLLA_DD_HERO_TITLE", LootType::Cash,
                              -1);
}

// The count here is 0, where the other Cash kinds have -1, so code testing for one value will not
// catch both.
std::shared_ptr<SwordOfferDto> SwordOfferDto::TryParse(const Json& offer, ServerOfferKind kind) {
  return Make<SwordOfferDto>(offer, kind, "OFFER_SWORD_TITLE", LootType::Cash, 0);
}

std::shared_ptr<TraderOfferDto> TraderOfferDto::TryParse(const Json& offer, ServerOfferKind kind) {
  auto trader = Make<TraderOfferDto>(offer, kind, "OFFER_TRADER_TITLE", LootType::Cash, -1);
  // The first two traders skip these keys and keep both numbers at 0.
  if (kind == ServerOfferKind::Trader3) {
    const Json& data = ReadData(offer);
    trader->BottlesBefore = dict::GetInt(data, "old_bottles");
    trader->Bonus = dict::GetInt(data, "bottles_profit");
  }
  return trader;
}

std::shared_ptr<LegacyServerOfferDto> LegacyServerOfferDto::Parse(const Json& offer) {
  auto legacy = std::make_shared<LegacyServerOfferDto>();
  legacy->_id = ReadId(offer);
  // Here "product_id" is read as a number, the bank lot, while a priced offer reads the same key
  // as a text. Expiry, loot and prices are not read for a legacy lot.
  legacy->LotId = dict::GetInt(ReadData(offer), "product_id", -1);
  return legacy;
}

ServerOfferPtr ServerOfferParser::TryParse(const Json& offer) {
  if (!offer.IsObject()) Malformed("an element is not an object");
  const std::string* kindText = offer["kind"].IfString();
  // A null result means "pass over", so a kind this build does not know does not spoil the rest of
  // the list.
  if (kindText == nullptr || kindText->empty()) return nullptr;
  auto found = Kinds().find(*kindText);
  if (found == Kinds().end()) return nullptr;
  switch (ServerOfferKind kind = found->second) {
    case ServerOfferKind::Legacy:
      return LegacyServerOfferDto::Parse(offer);
    case ServerOfferKind::NY2021:
      return Ny2021OfferDto::TryParse(offer);
    case ServerOfferKind::Horns:
      return HornsOfferDto::TryParse(offer);
    case ServerOfferKind::Bottles:
      return BottlesOfferDto::TryParse(offer);
    case ServerOfferKind::Trader1:
    case ServerOfferKind::Trader2:
    case ServerOfferKind::Trader3:
      return TraderOfferDto::TryParse(offer, kind);
    case ServerOfferKind::Sword:
      return SwordOfferDto::TryParse(offer, kind);
    case ServerOfferKind::AdOn:
      // Only the kind matters here: neither "id" nor "data" is checked, so such an element is
      // accepted without them.
      return std::make_shared<AdOnOfferDto>();
    case ServerOfferKind::DDGirl:
      return DdGirlOfferDto::TryParse(offer);
    case ServerOfferKind::None:
      break;
  }
  return nullptr;
}

ServerOfferList ServerOfferParser::ParseList(const Json& list) {
  if (!list.IsArray()) Malformed("the offer list is missing");
  ServerOfferList offers;
  offers.reserve(list.Size());
  for (const Json& item : list.AsArray()) {
    // Null results are dropped and the order is kept: of three elements with an unknown kind in
    // the middle, the first and third remain. The reserved size is therefore only an upper bound.
    if (ServerOfferPtr offer = TryParse(item)) offers.push_back(std::move(offer));
  }
  return offers;
}

// Loot may come as an object or as a list, and any other shape leaves it without a value; the
// original loot is accepted only as an object.
ServerLootResult ServerLootResult::Parse(const Json& reply) {
  ServerLootResult result;
  const Json& loot = reply["loot"];
  if (loot.IsObject()) {
    result.Loot = config::loot_json::ParseObjDict(loot, true);
  } else if (loot.IsArray()) {
    result.Loot = config::loot_json::ParseList(loot, true);
  }
  const Json& origin = reply["origin_loot"];
  if (origin.IsObject()) result.Origin = config::loot_json::ParseObjDict(origin, false);
  // The object check comes first because the reply itself may be of another type. A present
  // "heroes" key is passed on whatever its value, leaving HeroData::ParseList to judge it.
  if (reply.IsObject() && reply.Contains("heroes")) result.Heroes = HeroData::ParseList(reply["heroes"]);
  return result;
}

}  // namespace orvik::model
