// A thin hold on SQLite: one connection, and statements prepared once with their values bound,
// never pasted into the text, so nothing a client sends can change what a statement does.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lava::server {

// Raised for a failure of the database itself (a full disk, a damaged file): the request that met
// it answers an error, the server goes on.
class SqlError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Each Bind takes the next parameter, from the first.
    Statement& Bind(int64_t value);
    Statement& Bind(std::string_view text);
    Statement& BindBlob(std::string_view bytes);
    Statement& BindNull();

    // The next row; false when there is none left.
    bool Step();
    // Runs a statement that answers no rows.
    void Run();
    // Ready to be bound and run again.
    void Reset();

    int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int next_ = 1;
};

class Database {
  public:
    // Opens (or creates) the file in WAL mode with synchronous writes: a commit is on the disk
    // before it returns. A connection serves one thread.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* Handle() const { return db_; }
    void Exec(std::string_view sql);
    // The statement for this text, prepared on its first use and kept, ready to be bound. A
    // statement is used by one caller at a time: the connection belongs to one thread.
    Statement& Query(const std::string& sql);
    int64_t Changes() const { return sqlite3_changes64(db_); }

  private:
    sqlite3* db_ = nullptr;
    std::map<std::string, std::unique_ptr<Statement>, std::less<>> statements_;
};

// BEGIN IMMEDIATE on construction, ROLLBACK unless Commit was called: a transaction that a thrown
// error leaves leaves nothing behind.
class Transaction {
  public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

  private:
    Database& db_;
    bool done_ = false;
};

}  // namespace lava::server
