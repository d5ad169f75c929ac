#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace orvik::local_server {

class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class StatementCache;

// A statement's text named once for the whole process, so that each connection finds the statement
// it prepared for it by a number, with no look-up by the text. Kept where it is used, for as long as
// the program runs: `static const StatementText kFind("SELECT ... WHERE uid = ?");`.
class StatementText {
 public:
  explicit StatementText(std::string_view sql);
  StatementText(const StatementText&) = delete;
  StatementText& operator=(const StatementText&) = delete;

  std::string_view Sql() const { return _sql; }
  std::size_t Number() const { return _number; }

 private:
  std::string_view _sql;
  std::size_t _number;
};

// One prepared statement; values are bound by position (from 1) and never pasted into the text.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  // A statement of the database's cache: prepared once for its text, and handed back reset, with its
  // values cleared, when this one goes.
  Statement(StatementCache& cache, std::string_view sql);
  Statement(StatementCache& cache, const StatementText& text);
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
  StatementCache* _cache = nullptr;
  std::vector<sqlite3_stmt*>* _idle = nullptr;  // where the cache keeps it once this one goes
};

// What a connection to the store may do: change it, or only read it (a write then fails, and the
// connection notes that one was tried).
enum class DatabaseUse : std::uint8_t { Writes, Reads };

// The server's SQLite file.
class Database {
 public:
  explicit Database(const std::filesystem::path& file, DatabaseUse use = DatabaseUse::Writes);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void Exec(std::string_view sql);
  // The statement of that text, parsed the first time it is asked for and kept for the next; a
  // statement of the same text still in use is never handed out twice.
  Statement Prepare(std::string_view sql) { return Statement(*_cache, sql); }
  // The same, found by the text's number: what the statements that every request runs use.
  Statement Prepare(const StatementText& text) { return Statement(*_cache, text); }
  std::int64_t Changes() const;
  // Whether a transaction is open: SQLite ends one itself after some failures.
  bool InTransaction() const;
  // Whether a statement tried to change a store opened only for reads since the last Clear; kept
  // even when the caller caught the failure, so that the request is known to need the writer.
  bool RefusedWrite() const;
  void ClearRefusedWrite();
  // Called before a change outside the store that goes with the request's writes (a match room taken
  // or opened): on a connection that only reads it fails as a write would, so that the request runs
  // again as a write before anything outside has changed.
  void WillWrite();
  // Called after each commit of this connection with the pages that the store's log then holds, in
  // place of SQLite's own checkpoint inside the commit; none gives that back.
  void OnCommit(std::function<void(std::int64_t logPages)> committed);
  // Copies what the log holds into the store as far as no reader still needs it, without waiting for
  // the writer or the readers; gives the log's pages that are now copied. `whole` tells whether the
  // whole log is copied, and with it synced to the disk with the store: then every commit made before
  // the call is on the disk.
  std::int64_t CheckpointLog(bool* whole = nullptr);
  // Copies the whole log into the store and empties its file, waiting (up to the busy timeout) for a
  // transaction that writes to end and holding the next one back meanwhile, and for the readers that
  // still read the log; false when they did not finish in that time, the log copied as far as it could be.
  bool EmptyLog();

 private:
  sqlite3* _db = nullptr;
  std::function<void(std::int64_t)> _committed;
  std::unique_ptr<StatementCache> _cache;
  DatabaseUse _use;
};

}  // namespace orvik::local_server
