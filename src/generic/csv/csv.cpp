/*
 * Turns separated text into rows of cells and joins such tables. The two loaders differ in how
 * they find line ends and treat empty lines, but both cut a line into cells with the same
 * quote-aware splitter. The merges work on loaded tables: they take row 0 as the header, skip
 * tables without rows, and settle the common header before copying any data row.
 */
#include "generic/csv/csv.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "generic/debug/errors.h"
#include "generic/text/utf8.h"

namespace orvik::generic {
namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  });
}

// The next line of the byte form, or false at the end of the table: the end of the data or an
// empty line.
bool FindLine(std::string_view data, size_t& position, std::string_view& line) {
  // An empty line leaves position where it is and stops the caller's loop. Since any second
  // line-end byte is swallowed below, "a\n\nb" still gives both lines, while "a\r\n\r\nb" ends
  // after "a".
  size_t end = position;
  while (end < data.size() && !IsLineEnd(data[end])) ++end;
  if (end == position) return false;
  line = data.substr(position, end - position);
  position = end;
  if (position < data.size()) {
    ++position;
    if (position < data.size() && IsLineEnd(data[position])) ++position;
  }
  return true;
}

// Left in place, the mark would become part of the first header cell, and that name would no
// longer match.
std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(utf8::ByteOrderMark)) text.remove_prefix(utf8::ByteOrderMark.size());
  return text;
}

std::string Describe(const CsvRow& header) {
  std::string text;
  for (const std::string& cell : header) {
    if (!text.empty()) text += ';';
    text += cell;
  }
  return text;
}

}  // namespace

// Appends to cells without clearing them, so a caller that reuses the list must empty it first. In
// a;"b;c";d the quote moves start to 3, the separator at 4 is skipped, and the cell ending at 7
// loses its closing quote, leaving b;c.
void CsvUtils::SplitInto(std::string_view line, char delimiter, CsvRow& cells) {
  if (line.empty()) {
    cells.emplace_back();
    return;
  }
  size_t start = 0;
  bool inQuotes = false;
  bool closed = false;
  auto cell = [&](size_t end) {
    size_t length = end - start;
    if (closed && length > 0) --length;  // the closing quote
    cells.emplace_back(line.substr(start, length));
  };
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // Doubled quotes are not collapsed: "a""b" gives the cell a""b.
    if (c == '"') {
      if (!inQuotes) {
        // Whatever the cell held before the quote is dropped.
        inQuotes = true;
        start = i + 1;
      } else if (i + 1 == line.size() || line[i + 1] == delimiter) {
        inQuotes = false;
        closed = true;
      }
    } else if (c == delimiter && !inQuotes) {
      cell(i);
      closed = false;
      start = i + 1;
    }
  }
  // After a final separator start equals the line's size, so for "a;" the empty last cell comes
  // from the second statement.
  if (start < line.size()) cell(line.size());
  if (line.back() == delimiter) cells.emplace_back();
}

CsvRow CsvUtils::NewSplit(std::string_view line, char delimiter) {
  CsvRow cells;
  SplitInto(line, delimiter, cells);
  return cells;
}

CsvTable CsvUtils::LoadTable(std::string_view fileContents, bool skipEmptyFirstCellRows) {
  // One decoding buffer and one cell list a thread, reused for every line: only the rows and the
  // cells too long to be stored inline are allocated.
  thread_local std::string decoded;
  thread_local CsvRow tokens;
  const std::string_view data = WithoutByteOrderMark(fileContents);
  CsvTable table;
  size_t position = 0;
  std::string_view line;
  while (FindLine(data, position, line)) {
    decoded.clear();
    utf8::AppendRepaired(decoded, line);
    tokens.clear();
    SplitInto(decoded, CsvSeparator, tokens);
    // The header is exempt because the table is still empty when it arrives.
    if (!table.empty() && skipEmptyFirstCellRows && !tokens.empty() && IsBlank(tokens.front())) continue;
    // Moves the strings out but leaves the list's own storage for the next line.
    table.emplace_back(std::make_move_iterator(tokens.begin()), std::make_move_iterator(tokens.end()));
  }
  return table;
}

// A line end at the very end adds no row: "a\n" is one row, "a\n\nb" three. The bytes are taken as
// they are, without UTF-8 repair.
CsvTable CsvUtils::LoadTextTable(std::string_view text) {
  text = WithoutByteOrderMark(text);
  CsvTable table;
  size_t position = 0;
  while (position < text.size()) {
    size_t end = position;
    while (end < text.size() && !IsLineEnd(text[end])) ++end;
    table.push_back(NewSplit(text.substr(position, end - position), CsvSeparator));
    position = end;
    if (position < text.size()) {
      // CR LF is one line end; any other pair is two.
      if (text[position] == '\r' && position + 1 < text.size() && text[position + 1] == '\n') ++position;
      ++position;
    }
  }
  return table;
}

// An empty stream sets the fail bit on contents, not on reader, so it gives an empty table instead
// of an error.
CsvTable CsvUtils::LoadTextTable(std::istream& reader) {
  std::ostringstream contents;
  contents << reader.rdbuf();
  if (reader.bad()) throw std::runtime_error("The table could not be read");
  return LoadTextTable(contents.view());
}

// Headers must match exactly, in cell order too. All are checked before anything is copied, and
// the table numbers in the error count from 0 with empty tables included.
CsvTable CsvUtils::MergeTables(std::span<const CsvTable> tables) {
  const CsvRow* header = nullptr;
  size_t headerTable = 0;
  for (size_t t = 0; t < tables.size(); ++t) {
    if (tables[t].empty()) continue;
    if (header == nullptr) {
      header = &tables[t].front();
      headerTable = t;
    } else if (tables[t].front() != *header) {
      throw FormatError("Table " + std::to_string(t) + " has the header '" + Describe(tables[t].front()) +
                        "', table " + std::to_string(headerTable) + " has '" + Describe(*header) + "'");
    }
  }
  if (header == nullptr) return {};
  CsvTable merged;
  merged.push_back(*header);
  for (const CsvTable& table : tables) {
    for (size_t r = 1; r < table.size(); ++r) merged.push_back(table[r]);
  }
  return merged;
}

// Builds the union header first, then maps each table's columns onto it. With headers id;name and
// id;price the union is id;name;price, the second table's positions are 0 and 2, and its row 7;9
// becomes 7;;9.
CsvTable CsvUtils::MergeDifferentTables(std::span<const CsvTable> tables) {
  CsvRow header;
  bool anyHeader = false;
  for (const CsvTable& table : tables) {
    if (table.empty()) continue;
    if (!anyHeader) {
      // The first header is kept as it stands, repeats included.
      header = table.front();
      anyHeader = true;
      continue;
    }
    for (const std::string& name : table.front()) {
      if (std::find(header.begin(), header.end(), name) == header.end()) header.push_back(name);
    }
  }
  if (!anyHeader) return {};
  CsvTable merged;
  merged.push_back(header);
  std::vector<size_t> positions;
  for (const CsvTable& table : tables) {
    if (table.empty()) continue;
    const CsvRow& own = table.front();
    positions.clear();
    for (const std::string& name : own) {
      positions.push_back(
          static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin()));
    }
    for (size_t r = 1; r < table.size(); ++r) {
      const CsvRow& row = table[r];
      // Guards the reads of row[c] below. An empty line kept by LoadTextTable is a one-cell row,
      // so it throws here under a header of two or more columns.
      if (row.size() < own.size()) {
        throw std::out_of_range("Row " + std::to_string(r) + " has " + std::to_string(row.size()) +
                                " cells, fewer than its header's " + std::to_string(own.size()));
      }
      CsvRow laid(header.size());
      // Cells beyond the table's own header have no column and are left out.
      for (size_t c = 0; c < own.size(); ++c) laid[positions[c]] = row[c];
      merged.push_back(std::move(laid));
    }
  }
  return merged;
}

}  // namespace orvik::generic
