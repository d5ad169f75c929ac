// The timing of the progress sync with the game server, a few client network settings, the prices of
// creating a clan, and who may write in which chat.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "config/tables/configurable.h"

namespace orvik::config {

// The level a player must have reached and the influence he must hold to write in a chat.
using ChatRestrictions = std::map<ChatType, std::pair<int32_t, int32_t>>;

class INetworkingConfig {
 public:
  virtual ~INetworkingConfig() = default;
  virtual int32_t ValidationInterval() const = 0;
  virtual int32_t ValidationPackage() const = 0;
  virtual int32_t ValidationPing() const = 0;
  virtual int32_t ValidationState() const = 0;
  virtual int32_t CreateClanBottlesPrice() const = 0;
  virtual int32_t CreateClanSoulsPrice() const = 0;
  // The second rule set for setting 1, the general rules otherwise.
  virtual const ChatRestrictions& GetChatRestrictions(int32_t settingId) const = 0;
  virtual int32_t ConnectionPing() const = 0;
  virtual int32_t PongStatsInterval() const = 0;
  virtual int32_t NewbieRetries() const = 0;
};

namespace networking_detail {
struct Settings {
  int32_t CreateClanBottlesPrice = -1;
  int32_t CreateClanSoulsPrice = -1;
  int32_t ValidationInterval = 10;
  int32_t ValidationPackage = 10;
  int32_t ValidationPing = 10;
  int32_t ValidationState = 10;
  int32_t ConnectionPing = -1;
  int32_t PongStatsInterval = 600;
  int32_t NewbieRetries = 2;
  ChatRestrictions general;
  ChatRestrictions second;
};
}  // namespace networking_detail

class NetworkingConfig final : public StagedConfigurable<networking_detail::Settings>,
                               public INetworkingConfig {
 public:
  // Sets the HTTP client's idle time of HTTP/2 connections for all hosts; set by the start-up.
  std::function<void(int32_t seconds)> SetHttp2MaxIdleTime;

  // A required key that is missing or not above 0 keeps its default and is reported; the keys after
  // it are still read. Only a missing constants or chat restrictions table fails.
  generic::Steps Configure(bool wait, ConfigTables tables) override;
  const std::vector<std::string>& Reports() const { return _reports; }

  int32_t ValidationInterval() const override { return Live().ValidationInterval; }
  int32_t ValidationPackage() const override { return Live().ValidationPackage; }
  int32_t ValidationPing() const override { return Live().ValidationPing; }
  int32_t ValidationState() const override { return Live().ValidationState; }
  int32_t CreateClanBottlesPrice() const override { return Live().CreateClanBottlesPrice; }
  int32_t CreateClanSoulsPrice() const override { return Live().CreateClanSoulsPrice; }
  const ChatRestrictions& GetChatRestrictions(int32_t settingId) const override {
    return settingId == 1 ? Live().second : Live().general;
  }
  int32_t ConnectionPing() const override { return Live().ConnectionPing; }
  int32_t PongStatsInterval() const override { return Live().PongStatsInterval; }
  int32_t NewbieRetries() const override { return Live().NewbieRetries; }

 private:
  std::vector<std::string> _reports;
};

}  // namespace orvik::config
