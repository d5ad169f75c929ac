#pragma once
// Locale-free decimal number parsing with optional sign and surrounding white space.

#include <cstdint>
#include <string_view>

namespace orvik::battle_engine {

bool IsWhiteSpace(char c);
std::string_view TrimWhiteSpace(std::string_view text);
bool ParseInt64(std::string_view text, int64_t& out);
bool ParseInt32(std::string_view text, int32_t& out);
bool ParseUInt64(std::string_view text, uint64_t& out);
bool ParseDouble(std::string_view text, double& out);

}  // namespace orvik::battle_engine
