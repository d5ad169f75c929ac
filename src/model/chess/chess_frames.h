// The frame of the match connection (a type byte, a little-endian 32-bit length, the payload) and
// the command payloads that are not MessagePack.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "model/chess/chess_enums.h"
#include "model/chess/chess_records.h"
#include "model/chess/message_pack.h"

namespace orvik::model::chess {

// The header before a frame's payload: the type byte and the payload's little-endian 32-bit length.
inline constexpr std::size_t DataStart = 5;

struct ChessFrame {
  std::uint8_t type = 0;
  ByteBuffer payload;
};

ByteBuffer EncodeFrame(std::uint8_t type, ByteSpan payload = {});
inline ByteBuffer EncodeFrame(ChessClientCommandType type, ByteSpan payload = {}) {
  return EncodeFrame(static_cast<std::uint8_t>(type), payload);
}
inline ByteBuffer EncodeFrame(ChessResponseType type, ByteSpan payload = {}) {
  return EncodeFrame(static_cast<std::uint8_t>(type), payload);
}

// One web-socket message as one frame; none when the message is shorter than the header, its
// length disagrees with the message, or it is longer than `maxBytes`.
std::optional<ChessFrame> ParseFrame(ByteSpan message, std::size_t maxBytes = 64 * 1024);

// Raw command payloads: the connect GUID in wire order, and a shop slot as one byte.
ByteBuffer ConnectPayload(const Guid& connectGuid);
std::optional<Guid> ReadConnectPayload(ByteSpan payload);
ByteBuffer BuyCardPayload(std::uint8_t slot);

// Calls `handle` for each response a frame holds, in order: a response list's elements (nested ones
// included) as frames of their own, any other frame as itself. Throws generic::FormatError when a
// list is malformed or nested past the limits' depth.
void ForEachResponse(ChessResponseType type, ByteSpan payload, const MsgLimits& limits,
                     const std::function<void(ChessResponseType, ByteSpan)>& handle);

// A response list frame bundling the given responses.
ByteBuffer EncodeResponseList(const std::vector<ChessResponseDTO>& responses);

}  // namespace orvik::model::chess
