// What a chest screen shows of one chest: its picture, how long it takes to open, and, once it is
// being opened, its state, the time left and the price of opening it at once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "generic/enums/enums.h"
#include "generic/time/date_time.h"

namespace orvik::model {

ORVIK_ENUM(ChestState, std::uint8_t, Idle = 1, IsOpening = 2, Open = 3)

class ChestInfo {
 public:
  using Clock = std::function<generic::DateTime()>;
  // The price of opening at once for the seconds still left.
  using PriceRule = std::function<std::int32_t(double)>;

  // An unlock moment of `DateTime::MinValue()` is a chest that nobody is opening.
  ChestInfo(std::string id, std::string iconId, double openingTime, generic::DateTime unlockTime, Clock clock,
            PriceRule price)
      : ID(std::move(id)),
        IconID(std::move(iconId)),
        OpeningTime(openingTime),
        _unlockTime(unlockTime),
        _clock(std::move(clock)),
        _price(std::move(price)) {}

  std::string ID;
  std::string IconID;
  // The full opening duration, in seconds.
  double OpeningTime = 0;

  generic::DateTime UnlockTime() const { return _unlockTime; }
  ChestState State() const;
  // The seconds left until the chest opens, never below 0; the full opening time while it is not
  // being opened.
  double Timer() const;
  // 0 without a price rule.
  std::int32_t Price() const { return _price ? _price(Timer()) : 0; }

 private:
  bool IsBeingOpened() const { return _clock && _unlockTime != generic::DateTime::MinValue(); }

  generic::DateTime _unlockTime;
  Clock _clock;
  PriceRule _price;
};

}  // namespace orvik::model
