/*
 * Declares the messages about currency balances, earnings and shortages. The messages named as
 * changes carry no amount, so a listener has to get the new balance elsewhere, while the two for
 * earnings carry a Quad. The two shortage messages also pass a callback.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <tuple>

#include "framework/events/event.h"
#include "generic/numbers/quad.h"
#include "model/events/event_groups.h"

namespace orvik::config {
enum class LootType : std::int32_t;
}  // namespace orvik::config

namespace orvik::model {

// The events of the CurrencyEvents family.
struct CurrencyEvents {
  struct GoldChanged : framework::Event<ICurrencyEvent> {};
  struct GoldEarned : framework::Event<ICurrencyEvent, generic::Quad> {};
  struct MagicBottlesChanged : framework::Event<ICurrencyEvent> {};
  struct VoidShardsChanged : framework::Event<ICurrencyEvent> {};
  struct InappTicketsChanged : framework::Event<ICurrencyEvent> {};
  struct DoubloonChanged : framework::Event<ICurrencyEvent> {};
  struct TomatosChanged : framework::Event<ICurrencyEvent> {};
  struct HeartsEarned : framework::Event<ICurrencyEvent, generic::Quad> {};
  struct HeartsChanged : framework::Event<ICurrencyEvent> {};
  struct GreenShardsChanged : framework::Event<ICurrencyEvent> {};
  struct GildPointsChanged : framework::Event<ICurrencyEvent> {};
  struct SoulsChanged : framework::Event<ICurrencyEvent, bool> {};
  // The callback is a std::function and may be empty, so test it before calling.
  struct NotEnoughBottles : framework::Event<ICurrencyEvent, std::int64_t, std::function<void()>> {};
  // The tuple packs three values into one argument, so the payload is two arguments: the tuple and
  // the callback. Its two Quads can be swapped without a compile error.
  struct NotEnoughCurrency
      : framework::Event<ICurrencyEvent, std::tuple<config::LootType, generic::Quad, generic::Quad>,
                         std::function<void()>> {};
  struct LootSpent : framework::Event<ICurrencyEvent, config::LootType, std::int32_t, generic::Quad> {};
};

}  // namespace orvik::model
