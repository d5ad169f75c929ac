// The reader of the game's semicolon-separated tables, and the merging of a table split over
// several files. It returns rows of text cells; callers read row 0 as the header.
#pragma once

#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::generic {

using CsvRow = std::vector<std::string>;
using CsvTable = std::vector<CsvRow>;

class CsvUtils {
 public:
  static constexpr char CsvSeparator = ';';

  // Reads a table file. Lines end at CR or LF, and a second line-end byte right after the first
  // belongs to the same line end; the first empty line ends the table. A leading byte-order mark
  // is skipped and ill-formed UTF-8 becomes U+FFFD. With `skipEmptyFirstCellRows`, data rows whose
  // first cell is blank are dropped; the header row is always kept.
  static CsvTable LoadTable(std::string_view fileContents, bool skipEmptyFirstCellRows);
  // Reads text line by line (CR, LF or CR LF end a line); an empty line is a row of one empty cell
  // and does not end the table.
  static CsvTable LoadTextTable(std::string_view text);
  static CsvTable LoadTextTable(std::istream& reader);

  // The cells of one line. Cells are not trimmed. A double quote opens a quoted cell, whose text
  // starts after it and may hold the separator; a quote inside closes it only at the end of the
  // line or before a separator, and any other quote stays in the text. A line ending in the
  // separator has a final empty cell; an empty line is one empty cell.
  static CsvRow NewSplit(std::string_view line, char delimiter);

  // Joins tables that share one header: the header once, then every table's data rows in order.
  // Tables with a header only, or none, add no rows. Throws FormatError when a header differs
  // from the first one.
  static CsvTable MergeTables(std::span<const CsvTable> tables);
  // Joins tables whose headers differ onto the union of their columns, in order of first
  // appearance; cells a table lacks are empty. Throws std::out_of_range for a data row shorter
  // than its table's header.
  static CsvTable MergeDifferentTables(std::span<const CsvTable> tables);

 private:
  static void SplitInto(std::string_view line, char delimiter, CsvRow& cells);
};

}  // namespace orvik::generic
