// Where the autochess match server listens, as the bootstrap gives it.
#pragma once

#include <optional>
#include <string>

namespace orvik::features::autochess {

class IChessMatchAddress {
 public:
  virtual ~IChessMatchAddress() = default;
  // The ws:// address; none when the bootstrap named no match server.
  virtual std::optional<std::string> GetConnectUrl() const = 0;
};

}  // namespace orvik::features::autochess
