#include "generic/csv/csv.h"

#include <sstream>

#include <gtest/gtest.h>

#include "generic/debug/errors.h"

namespace orvik::generic {
namespace {

CsvTable Bytes(std::string_view data, bool skip = false) { return CsvUtils::LoadTable(data, skip); }

TEST(CsvReader, LineFramingOfTheByteForm) {
  struct Case {
    std::string_view data;
    CsvTable rows;
  };
  for (const Case& c : {
           Case{"a;b\nc;d", {{"a", "b"}, {"c", "d"}}},
           Case{"a;b\nc;d\n", {{"a", "b"}, {"c", "d"}}},
           Case{"a;b\r\nc;d\r\n", {{"a", "b"}, {"c", "d"}}},
           Case{"h\n\nx", {{"h"}, {"x"}}},  // LF LF is one line end
           Case{"h\r\n\r\nx", {{"h"}}},     // a blank line ends the table
           Case{"h\n\n\nx", {{"h"}}},
           Case{"h\n\rx", {{"h"}, {"x"}}},
           Case{"", {}},
           Case{"\nh", {}},
           Case{"h", {{"h"}}},
       }) {
    EXPECT_EQ(Bytes(c.data), c.rows) << c.data;
  }
}

TEST(CsvReader, CellSplitting) {
  struct Case {
    std::string_view line;
    CsvRow cells;
  };
  for (const Case& c : {
           Case{"a;;b", {"a", "", "b"}},
           Case{"a;", {"a", ""}},
           Case{";", {"", ""}},
           Case{" a ; b ", {" a ", " b "}},
           Case{"\"x;y\";z", {"x;y", "z"}},
           Case{"\"\";z", {"", "z"}},
           Case{"\"a\"\"b\"", {"a\"\"b"}},
           Case{"ab\"cd\";e", {"cd", "e"}},
           Case{"ab\"c;d", {"c;d"}},
           Case{"a;\"", {"a"}},
           Case{"", {""}},
       }) {
    EXPECT_EQ(CsvUtils::NewSplit(c.line, ';'), c.cells) << c.line;
    EXPECT_EQ(Bytes(c.line.empty() ? "x" : c.line).front(), c.line.empty() ? CsvRow{"x"} : c.cells) << c.line;
  }
  EXPECT_EQ(CsvUtils::NewSplit("a,b", ','), (CsvRow{"a", "b"}));
}

TEST(CsvReader, ByteOrderMarkIsNotPartOfTheHeader) {
  EXPECT_EQ(Bytes("\xEF\xBB\xBFid;v\n1;2"), (CsvTable{{"id", "v"}, {"1", "2"}}));
  EXPECT_EQ(CsvUtils::LoadTextTable("\xEF\xBB\xBFid"), (CsvTable{{"id"}}));
  // A mark later in the text is ordinary content.
  EXPECT_EQ(Bytes("id;\xEF\xBB\xBFv").front()[1], "\xEF\xBB\xBFv");
}

TEST(CsvReader, IllFormedUtf8BecomesReplacementCharacters) {
  EXPECT_EQ(Bytes("a\xFF;\xC3\xA9\xE2\x82").front(), (CsvRow{"a\xEF\xBF\xBD", "\xC3\xA9\xEF\xBF\xBD"}));
}

TEST(CsvReader, SkippingRowsWithABlankFirstCell) {
  EXPECT_EQ(Bytes(" ;h\n ;x\ny;z\n;w", true), (CsvTable{{" ", "h"}, {"y", "z"}}));
  EXPECT_EQ(Bytes(" ;h\n ;x", false).size(), 2u);
}

TEST(CsvReader, TextFormKeepsEmptyLines) {
  EXPECT_EQ(CsvUtils::LoadTextTable("h\r\n\r\nx\n\ny\r"), (CsvTable{{"h"}, {""}, {"x"}, {""}, {"y"}}));
  EXPECT_EQ(CsvUtils::LoadTextTable("a\n"), (CsvTable{{"a"}}));
  EXPECT_EQ(CsvUtils::LoadTextTable(""), CsvTable{});
  std::istringstream stream("k;v\n\nx;1");
  EXPECT_EQ(CsvUtils::LoadTextTable(stream), (CsvTable{{"k", "v"}, {""}, {"x", "1"}}));
}

TEST(CsvMerge, TablesWithOneHeader) {
  CsvTable first{{"id", "v"}, {"1", "a"}, {"2", "b"}};
  CsvTable second{{"id", "v"}, {"3", "c", "extra"}};
  CsvTable headerOnly{{"id", "v"}};
  std::vector<CsvTable> tables{first, headerOnly, second, {}};
  EXPECT_EQ(CsvUtils::MergeTables(tables),
            (CsvTable{{"id", "v"}, {"1", "a"}, {"2", "b"}, {"3", "c", "extra"}}));
  std::vector<CsvTable> onlyHeaders{headerOnly, headerOnly};
  EXPECT_EQ(CsvUtils::MergeTables(onlyHeaders), headerOnly);
  EXPECT_EQ(CsvUtils::MergeTables({}), CsvTable{});
}

TEST(CsvMerge, DifferingHeadersAreReported) {
  std::vector<CsvTable> tables{{{"id", "v"}, {"1", "a"}}, {{"id", "w"}, {"2", "b"}}};
  EXPECT_THROW(CsvUtils::MergeTables(tables), FormatError);
  std::vector<CsvTable> longer{{{"id"}, {"1"}}, {{"id", "v"}, {"2", "b"}}};
  EXPECT_THROW(CsvUtils::MergeTables(longer), FormatError);
}

TEST(CsvMerge, DifferentHeadersAreLaidOntoTheirUnion) {
  std::vector<CsvTable> tables{{{"id", "a"}, {"1", "x"}}, {{"id"}}, {{"b", "id"}, {"y", "2", "ignored"}}};
  EXPECT_EQ(CsvUtils::MergeDifferentTables(tables),
            (CsvTable{{"id", "a", "b"}, {"1", "x", ""}, {"2", "", "y"}}));
  // A repeated name: the later column wins.
  std::vector<CsvTable> repeats{{{"id", "id"}, {"1", "2"}}};
  EXPECT_EQ(CsvUtils::MergeDifferentTables(repeats), (CsvTable{{"id", "id"}, {"2", ""}}));
  std::vector<CsvTable> shortRow{{{"id", "a"}, {"1"}}};
  EXPECT_THROW(CsvUtils::MergeDifferentTables(shortRow), std::out_of_range);
}

}  // namespace
}  // namespace orvik::generic
