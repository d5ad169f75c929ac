#pragma once

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::local_server::testing {

// The trust table of docs/local_server.md ("Every route, what it reads and what bounds it"): a row a
// route of the game server and the backend, and a row a command of the match server, each naming
// who may send it, every field it reads with the field's kind, the rule that bounds it or why it stays
// on trust, how often one client may send it and its share of what clients share, and what sends the
// field's hostile values.
struct TrustField {
  std::string where;  // "body", "path", "query", "header" or, for a match command, "payload"
  std::string name;   // a body's dotted path, a path's group number, a query's or a header's name
  std::string kind;   // one of TrustKinds()
};

struct TrustRow {
  std::string method;   // as the route table has it, or "MATCH" for a match server's command
  std::string pattern;  // the route's pattern as it was added, or the command's name
  std::string who;      // one of TrustWhos()
  std::vector<TrustField> reads;
  std::string bound;
  std::string rate;  // how often one client may send it, and his share of a common resource, or "none"
  std::string attack;
  int line = 0;  // in the document, for the messages

  std::string Key() const { return method + " " + pattern; }
  // Whether the generic walk sends the fields' hostile values ("walk" in the attack cell); otherwise the
  // cell names the tests that do.
  bool Walked() const { return attack.find("walk") != std::string::npos; }
};

// The field kinds a row may name, each with the hostile values the walk makes of it.
inline const std::set<std::string>& TrustKinds() {
  static const std::set<std::string> kinds{"int",    "number", "string", "text", "bool",
                                           "object", "list",   "uid",    "guid", "bytes"};
  return kinds;
}
// Who may send a route: nobody in particular, the application's token, it and an auth token, an auth
// token of the game, one and the account's current session, the operator's token, a seated connection.
inline const std::set<std::string>& TrustWhos() {
  static const std::set<std::string> whos{"public",  "app",      "app+token", "token",
                                          "session", "operator", "seat"};
  return whos;
}

inline constexpr std::string_view kTrustTableHeading = "### Every route, what it reads and what bounds it";

namespace trust_detail {

inline std::string Trim(std::string_view text) {
  std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(" \t");
  return std::string(text.substr(begin, end - begin + 1));
}

// A table line's cells, split at every '|' that no backslash escapes, "\|" read as '|'.
inline std::vector<std::string> Cells(std::string_view line) {
  std::vector<std::string> cells;
  std::string cell;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
      cell += '|';
      ++i;
    } else if (line[i] == '|') {
      cells.push_back(Trim(cell));
      cell.clear();
    } else {
      cell += line[i];
    }
  }
  cells.push_back(Trim(cell));
  // The line begins and ends with '|': the first and last pieces are empty.
  if (!cells.empty() && cells.front().empty()) cells.erase(cells.begin());
  if (!cells.empty() && cells.back().empty()) cells.pop_back();
  return cells;
}

// The texts between backticks.
inline std::vector<std::string> Quoted(std::string_view cell) {
  std::vector<std::string> quoted;
  std::size_t at = 0;
  while ((at = cell.find('`', at)) != std::string_view::npos) {
    std::size_t end = cell.find('`', at + 1);
    if (end == std::string_view::npos) break;
    quoted.emplace_back(cell.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return quoted;
}

}  // namespace trust_detail

struct TrustTable {
  std::vector<TrustRow> rows;
  std::vector<std::string> errors;  // lines of the section that are no well-formed row
};

// Reads the trust table's section of the document: every line of a table in it is a row (but for each
// table's heading and rule), `| `METHOD pattern` | who | `where.name:kind`, ... | bound | rate | attack |`.
inline TrustTable ReadTrustTable(const std::filesystem::path& document) {
  using trust_detail::Cells;
  using trust_detail::Quoted;
  TrustTable table;
  std::ifstream in(document);
  if (!in) {
    table.errors.push_back("cannot read " + document.string());
    return table;
  }
  std::string line;
  int number = 0;
  bool inSection = false;
  bool sawSection = false;
  while (std::getline(in, line)) {
    ++number;
    // The section runs to the next heading of its level or above; its own sub-headings are within it.
    if (line.starts_with("#")) {
      if (line == kTrustTableHeading) {
        inSection = sawSection = true;
      } else if (!line.starts_with("####")) {
        inSection = false;
      }
      continue;
    }
    if (!inSection || !line.starts_with("|")) continue;
    std::vector<std::string> cells = Cells(line);
    const std::string where = "line " + std::to_string(number) + ": ";
    if (cells.size() != 6) {
      table.errors.push_back(where + "a row has six cells, this one " + std::to_string(cells.size()));
      continue;
    }
    if (cells[0] == "Route" || cells[0].starts_with("---")) continue;  // a table's heading and rule
    std::vector<std::string> route = Quoted(cells[0]);
    std::size_t space = route.size() == 1 ? route[0].find(' ') : std::string::npos;
    if (space == std::string::npos) {
      table.errors.push_back(where + "the route cell is `METHOD pattern`: " + cells[0]);
      continue;
    }
    TrustRow row;
    row.method = route[0].substr(0, space);
    row.pattern = route[0].substr(space + 1);
    row.who = cells[1];
    row.bound = cells[3];
    row.rate = cells[4];
    row.attack = cells[5];
    row.line = number;
    if (!TrustWhos().contains(row.who)) table.errors.push_back(where + "no such sender: " + row.who);
    for (const std::string& field : Quoted(cells[2])) {
      std::size_t dot = field.find('.');
      std::size_t colon = field.rfind(':');
      if (dot == std::string::npos || colon == std::string::npos || colon < dot) {
        table.errors.push_back(where + "a field is `where.name:kind`: " + field);
        continue;
      }
      TrustField read{field.substr(0, dot), field.substr(dot + 1, colon - dot - 1), field.substr(colon + 1)};
      static const std::set<std::string> places{"body", "path", "query", "header", "payload"};
      if (!places.contains(read.where)) table.errors.push_back(where + "no such place of a field: " + field);
      if (!TrustKinds().contains(read.kind))
        table.errors.push_back(where + "no such kind of a field: " + field);
      if (read.where == "path" && std::atoi(read.name.c_str()) < 1)
        table.errors.push_back(where + "a path's field is its group's number from 1: " + field);
      row.reads.push_back(read);
    }
    if (Quoted(cells[2]).empty() && cells[2] != "nothing")
      table.errors.push_back(where + "the reads cell names fields in backticks, or says \"nothing\"");
    if (row.bound.empty()) table.errors.push_back(where + "the bound cell is empty");
    if (row.rate.empty()) table.errors.push_back(where + "the rate cell is empty");
    if (row.attack.empty()) table.errors.push_back(where + "the attack cell is empty");
    table.rows.push_back(std::move(row));
  }
  if (!sawSection) table.errors.push_back("no section \"" + std::string(kTrustTableHeading) + "\"");
  return table;
}

// The tests an attack cell names: each `Suite.Name` in backticks.
inline std::vector<std::string> NamedTests(const TrustRow& row) {
  std::vector<std::string> tests;
  for (const std::string& quoted : trust_detail::Quoted(row.attack)) {
    static const std::regex kTestName("[A-Za-z_][A-Za-z0-9_]*\\.[A-Za-z_][A-Za-z0-9_/]*");
    if (std::regex_match(quoted, kTestName)) tests.push_back(quoted);
  }
  return tests;
}

// A path that the pattern matches: each capturing group takes the first of `values` that it matches,
// optional and repeated groups and an optional slash are left out. None when no such path is made.
// The position just past the parenthesis that closes the group opened at `open`, escapes skipped.
inline std::size_t PastGroup(const std::string& pattern, std::size_t open) {
  int depth = 1;
  std::size_t end = open + 1;
  for (; end < pattern.size() && depth > 0; ++end) {
    if (pattern[end] == '\\') {
      ++end;
    } else if (pattern[end] == '(') {
      ++depth;
    } else if (pattern[end] == ')') {
      --depth;
    }
  }
  return end;
}

inline std::optional<std::string> PathOf(const std::string& pattern, const std::vector<std::string>& values) {
  std::string path;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '(') {
      const std::size_t end = PastGroup(pattern, i);
      std::string inner = pattern.substr(i + 1, end - i - 2);
      char after = end < pattern.size() ? pattern[end] : '\0';
      if (inner.starts_with("?:")) {
        if (after != '?' && after != '*') return std::nullopt;
        i = end;  // past its quantifier
        continue;
      }
      std::regex group(inner);
      bool found = false;
      for (const std::string& value : values) {
        if (std::regex_match(value, group)) {
          path += value;
          found = true;
          break;
        }
      }
      if (!found) return std::nullopt;
      i = end - 1;
    } else if (c == '/' && i + 1 < pattern.size() && pattern[i + 1] == '?') {
      ++i;
    } else if (c == '.' && i + 1 < pattern.size() && pattern[i + 1] == '*') {
      path += path.empty() ? "/nowhere" : "nowhere";
      ++i;
    } else if (c == '\\' && i + 1 < pattern.size()) {
      path += pattern[++i];
    } else {
      path += c;
    }
  }
  if (!std::regex_match(path, std::regex(pattern))) return std::nullopt;
  return path;
}

// The pattern with capturing groups (from 1) given the values of `given` and the others as PathOf
// gives them; none when a value does not match its group (the route would not be reached).
inline std::optional<std::string> PathWith(const std::string& pattern,
                                           const std::map<int, std::string>& given,
                                           const std::vector<std::string>& values) {
  int group = 0;
  std::string marked;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '\\' && i + 1 < pattern.size()) {
      marked += pattern.substr(i, 2);
      ++i;
      continue;
    }
    if (pattern[i] == '(' && (i + 1 >= pattern.size() || pattern[i + 1] != '?')) {
      auto value = given.find(++group);
      if (value == given.end()) {
        marked += pattern[i];
        continue;
      }
      const std::size_t end = PastGroup(pattern, i);
      std::string inner = pattern.substr(i + 1, end - i - 2);
      if (!std::regex_match(value->second, std::regex(inner))) return std::nullopt;
      // The value, its regular expression's own characters escaped, stands in for the group.
      std::string literal;
      for (char c : value->second) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) literal += '\\';
        literal += c;
      }
      marked += literal;
      i = end - 1;
      continue;
    }
    marked += pattern[i];
  }
  return PathOf(marked, values);
}

// The pattern with its `index`th capturing group given `value`.
inline std::optional<std::string> PathWith(const std::string& pattern, int index, const std::string& value,
                                           const std::vector<std::string>& values) {
  return PathWith(pattern, std::map<int, std::string>{{index, value}}, values);
}

}  // namespace orvik::local_server::testing
