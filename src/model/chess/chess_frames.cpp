/*
 * Converts between payloads and the binary frames of the match connection, and unwraps response
 * lists. EncodeFrame and ParseFrame are inverses that share the DataStart header layout.
 * ForEachResponse starts Walk, which unpacks lists recursively and passes the other responses to
 * the handler.
 */
#include "model/chess/chess_frames.h"

#include "generic/debug/errors.h"
#include "model/chess/record_codec.h"

namespace orvik::model::chess {

ByteBuffer EncodeFrame(std::uint8_t type, ByteSpan payload) {
  ByteBuffer frame;
  frame.reserve(DataStart + payload.size());
  frame.push_back(type);
  auto length = static_cast<std::uint32_t>(payload.size());
  // Shifting emits the low byte first whatever the host's byte order: 300 becomes 44, 1, 0, 0.
  for (int i = 0; i < 4; ++i) frame.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
  frame.insert(frame.end(), payload.begin(), payload.end());
  return frame;
}

std::optional<ChessFrame> ParseFrame(ByteSpan message, std::size_t maxBytes) {
  if (message.size() < DataStart || message.size() > maxBytes) return std::nullopt;
  std::uint32_t length = 0;
  // Reads from the highest byte down, so 44, 1, 0, 0 gives 300 again.
  for (int i = 3; i >= 0; --i) length = (length << 8) | message[static_cast<std::size_t>(1 + i)];
  // The length is signed on the wire: a negative one never matches.
  if (length > static_cast<std::uint32_t>(INT32_MAX) || length != message.size() - DataStart)
    return std::nullopt;
  return ChessFrame{message[0], ByteBuffer(message.begin() + DataStart, message.end())};
}

ByteBuffer ConnectPayload(const Guid& connectGuid) {
  auto wire = GuidToWire(connectGuid);
  return ByteBuffer(wire.begin(), wire.end());
}

std::optional<Guid> ReadConnectPayload(ByteSpan payload) {
  if (payload.size() != 16) return std::nullopt;
  return GuidFromWire(payload);
}

ByteBuffer BuyCardPayload(std::uint8_t slot) { return ByteBuffer{slot}; }

namespace {
void Walk(ChessResponseType type, ByteSpan payload, const MsgLimits& limits, int depth,
          const std::function<void(ChessResponseType, ByteSpan)>& handle) {
  if (type != ChessResponseType::ResponseList) {
    handle(type, payload);
    return;
  }
  // The outermost list has depth 1, so a limit of 1 allows a list but none inside it. Elements
  // before a failing nested list have already been handled when this throws.
  if (depth > limits.maxDepth) throw generic::FormatError("Response lists nested too deeply");
  auto list = Unpack<std::vector<ChessResponseDTO>>(payload, limits);
  for (const ChessResponseDTO& element : list)
    Walk(element.RespType, element.Data, limits, depth + 1, handle);
}
}  // namespace

void ForEachResponse(ChessResponseType type, ByteSpan payload, const MsgLimits& limits,
                     const std::function<void(ChessResponseType, ByteSpan)>& handle) {
  Walk(type, payload, limits, 1, handle);
}

ByteBuffer EncodeResponseList(const std::vector<ChessResponseDTO>& responses) {
  return EncodeFrame(ChessResponseType::ResponseList, Pack(responses));
}

}  // namespace orvik::model::chess
