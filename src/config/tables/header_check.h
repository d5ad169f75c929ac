// Finding a column by name, ignoring case, and checking a file header against declared columns.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "config/tables/table_definition.h"

namespace orvik::config::ConfigValidationExtensions {

// The position of the first name equal to `head` ignoring case; -1 when there is none, or when
// either is empty or blank. The answers for the last array asked are kept, since parsers ask the
// same declared list for every cell.
int TakeIndex(std::span<const std::string> header, std::string_view head);
int TakeIndex(std::span<const ColumnRule> header, std::string_view head);

// Whether the file header passes for the declared columns: no blank names on either side, and
// unless `anyLength` every declared name present, and unless `anyOrder` each at its own position.
// `validateCapacityOverride` (else ValidateHeaderCapacity) demands equal lengths.
bool Validate(std::span<const std::string> header, std::span<const ColumnRule> headerToValidate,
              std::optional<bool> validateCapacityOverride = std::nullopt, bool anyLength = false,
              bool anyOrder = false);

inline bool ValidateHeaderOrder = true;
inline bool ValidateHeaderCapacity = false;

}  // namespace orvik::config::ConfigValidationExtensions
