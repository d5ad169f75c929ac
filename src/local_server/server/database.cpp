#include "local_server/server/database.h"

#include <sqlite3.h>

namespace orvik::local_server {

namespace {

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
  throw DatabaseError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : _db(db) {
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &_statement, nullptr) != SQLITE_OK) {
    Fail(db, "Can't prepare a statement");
  }
}

Statement::~Statement() { sqlite3_finalize(_statement); }

Statement& Statement::Bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(_statement, index, value) != SQLITE_OK) Fail(_db, "Can't bind");
  return *this;
}

Statement& Statement::BindDouble(int index, double value) {
  if (sqlite3_bind_double(_statement, index, value) != SQLITE_OK) Fail(_db, "Can't bind");
  return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
  if (sqlite3_bind_text(_statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
      SQLITE_OK) {
    Fail(_db, "Can't bind");
  }
  return *this;
}

Statement& Statement::Bind(int index, const std::optional<std::string>& value) {
  return value ? Bind(index, std::string_view(*value)) : BindNull(index);
}

Statement& Statement::BindNull(int index) {
  if (sqlite3_bind_null(_statement, index) != SQLITE_OK) Fail(_db, "Can't bind");
  return *this;
}

bool Statement::Step() {
  int result = sqlite3_step(_statement);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  Fail(_db, "Can't run a statement");
}

void Statement::Run() {
  while (Step()) {
  }
}

Statement& Statement::Reset() {
  sqlite3_reset(_statement);
  return *this;
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(_statement, column); }

std::string Statement::Text(int column) const {
  const unsigned char* text = sqlite3_column_text(_statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(_statement, column))
              : std::string();
}

std::optional<std::string> Statement::OptText(int column) const {
  if (IsNull(column)) return std::nullopt;
  return Text(column);
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(_statement, column) == SQLITE_NULL; }

Database::Database(const std::filesystem::path& file) {
  if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    std::string message = "Can't open " + file.string();
    sqlite3_close(_db);
    _db = nullptr;
    throw DatabaseError(message);
  }
  // Another connection to the same store (a tool, a test, a second server's thread) may hold the write
  // lock for a moment: wait for it rather than fail the request at once.
  sqlite3_busy_timeout(_db, 5000);
  Exec("PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON;");
}

Database::~Database() { sqlite3_close(_db); }

void Database::Exec(std::string_view sql) {
  std::string text(sql);
  char* error = nullptr;
  if (sqlite3_exec(_db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw DatabaseError("Can't run SQL: " + message);
  }
}

std::int64_t Database::Changes() const { return sqlite3_changes(_db); }

}  // namespace orvik::local_server
