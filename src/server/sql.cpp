/*
 * Wraps an SQLite connection, its kept statements and its transactions, turning error codes into
 * SqlError. Database prepares a statement at the first use of its text and hands it out reset; the
 * caller binds values in order, steps through rows and reads columns. Transaction brackets several
 * such uses and rolls back in its destructor if Commit did not succeed.
 */
#include "server/sql.h"

namespace lava::server {
namespace {

// The message is that of the connection's latest call, so this must run before another call on it.
[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    throw SqlError(std::string(what) + ": " + sqlite3_errmsg(db));
}

}  // namespace

// If this throws, the destructor does not run, but a failed prepare leaves stmt_ null, so nothing
// is lost.
Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &stmt_, nullptr) != SQLITE_OK)
        Fail(db, "a statement could not be prepared");
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

// SQLite numbers parameters from 1, which is where next_ starts.
Statement& Statement::Bind(int64_t value) {
    if (sqlite3_bind_int64(stmt_, next_++, value) != SQLITE_OK) Fail(db_, "a value");
    return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may be gone before Step.
Statement& Statement::Bind(std::string_view text) {
    if (sqlite3_bind_text64(stmt_, next_++, text.data(), text.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8) != SQLITE_OK)
        Fail(db_, "a text");
    return *this;
}

Statement& Statement::BindBlob(std::string_view bytes) {
    if (sqlite3_bind_blob64(stmt_, next_++, bytes.data(), bytes.size(), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        Fail(db_, "a blob");
    return *this;
}

Statement& Statement::BindNull() {
    if (sqlite3_bind_null(stmt_, next_++) != SQLITE_OK) Fail(db_, "a null");
    return *this;
}

bool Statement::Step() {
    const int result = sqlite3_step(stmt_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    Fail(db_, "a statement failed");
}

void Statement::Run() {
    while (Step()) {
    }
}

// sqlite3_reset keeps the old bindings, so they are cleared separately; next_ returns to the first
// parameter.
void Statement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    next_ = 1;
}

int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

// Read as a blob with its byte count, so embedded zeros are kept. NULL and empty values both give
// an empty string; IsNull tells them apart.
std::string Statement::Text(int column) const {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(stmt_, column))) : std::string();
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

Database::Database(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle, which holds the message and has to be closed;
        // the text is copied before that.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw SqlError("the database " + path + " could not be opened: " + why);
    }
    // Writers from several threads wait for each other instead of failing at once.
    sqlite3_busy_timeout(db_, 10000);
    // Set after the busy timeout, so these wait for a lock too. The foreign_keys setting belongs
    // to the connection, not the file, and without it the REFERENCES clauses are not enforced.
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=FULL");
    Exec("PRAGMA foreign_keys=ON");
}

Database::~Database() {
    // Statements must be finalized first: sqlite3_close refuses to close a connection that still
    // has some.
    statements_.clear();
    sqlite3_close(db_);
}

// The map owns each statement through a pointer, so its address holds as the map grows. Asking for
// the same text while an earlier Query is live would reset that one mid-use.
Query Database::Query(const std::string& sql) {
    auto found = statements_.find(sql);
    if (found == statements_.end())
        found = statements_.emplace(sql, std::make_unique<Statement>(db_, sql)).first;
    found->second->Reset();
    return lava::server::Query(*found->second);
}

// Runs several statements separated by semicolons, which the schema steps rely on. The copy
// supplies the terminating zero a string_view may lack.
void Database::Exec(std::string_view sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string why = message ? message : "unknown";
        sqlite3_free(message);
        throw SqlError(why);
    }
}

Transaction::Transaction(Database& db) : db_(db) {
    db_.Exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    // Calls SQLite directly because Exec can throw, which a destructor must not do.
    if (!done_) sqlite3_exec(db_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
    // If COMMIT fails, Exec throws with done_ still false, so the destructor rolls back.
    db_.Exec("COMMIT");
    done_ = true;
}

}  // namespace lava::server
