// The one validator of every table: the header check its definition names, then each cell's check.
#pragma once

#include <functional>
#include <string_view>

namespace orvik::config {

class ConfigTable;

// Throws ConfigValidationException at the first failure, or, for a table of the reporting form,
// reports it through ValidationFailed and returns false.
bool ValidateTable(const ConfigTable& table);

// Header checks a definition's hooks call. Each throws ConfigValidationException (row and column -1).
// Every declared name occurs: "Headers are not valid! Missing value {0}!".
void ValidateHeader(const ConfigTable& table);
// Each declared position holds its name: "Header order is not valid! Expected ...".
void ValidateHeaderInOrder(const ConfigTable& table);
// Calls `accepts` with (declared position, cell) for every cell of a declared column; false throws for
// that cell.
void ValidateByHeaderIndex(const ConfigTable& table,
                           const std::function<bool(int, std::string_view)>& accepts);

}  // namespace orvik::config
