#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace orvik::local_server {

class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One prepared statement; values are bound by position (from 1) and never pasted into the text.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, std::string_view value);
  Statement& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }
  Statement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
  Statement& Bind(int index, const std::optional<std::string>& value);
  Statement& BindNull(int index);
  // A floating-point value, named apart so that integers never bind as one.
  Statement& BindDouble(int index, double value);
  // True while a row is there to read.
  bool Step();
  // Runs to the end.
  void Run();
  // Makes the statement ready to run again, keeping its bound values until they are bound anew.
  Statement& Reset();

  std::int64_t Int(int column) const;
  std::string Text(int column) const;
  std::optional<std::string> OptText(int column) const;
  bool IsNull(int column) const;

 private:
  sqlite3* _db;
  sqlite3_stmt* _statement = nullptr;
};

// The server's SQLite file.
class Database {
 public:
  explicit Database(const std::filesystem::path& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void Exec(std::string_view sql);
  Statement Prepare(std::string_view sql) { return Statement(_db, sql); }
  std::int64_t Changes() const;

 private:
  sqlite3* _db = nullptr;
};

}  // namespace orvik::local_server
