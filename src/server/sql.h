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
#include <utility>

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

// A use of a kept statement: reset when the use ends, so no finished query holds its read
// transaction open (which would keep the connection reading an old snapshot of the file).
class Query {
  public:
    explicit Query(Statement& statement) : statement_(&statement) {}
    ~Query() {
        if (statement_) statement_->Reset();
    }
    Query(Query&& other) noexcept : statement_(std::exchange(other.statement_, nullptr)) {}
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    Query& operator=(Query&&) = delete;

    Query& Bind(int64_t value) {
        statement_->Bind(value);
        return *this;
    }
    Query& Bind(std::string_view text) {
        statement_->Bind(text);
        return *this;
    }
    Query& BindBlob(std::string_view bytes) {
        statement_->BindBlob(bytes);
        return *this;
    }
    Query& BindNull() {
        statement_->BindNull();
        return *this;
    }
    bool Step() { return statement_->Step(); }
    void Run() { statement_->Run(); }
    int64_t Int(int column) const { return statement_->Int(column); }
    std::string Text(int column) const { return statement_->Text(column); }
    bool IsNull(int column) const { return statement_->IsNull(column); }

  private:
    Statement* statement_;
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
    // statement has one use at a time: the connection belongs to one thread.
    lava::server::Query Query(const std::string& sql);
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
