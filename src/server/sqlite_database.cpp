/* sqlite_database.cpp: SQLite through its C interface, every parameter bound. */
#include "server/sqlite_database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>

namespace {

// Runs the store's statements on SQLite, with one connection for writing and a small pool for
// reading. A transaction holds the writer's mutex from BEGIN to COMMIT; a read borrows a pooled
// connection and gives it back however the work ends. Both wrap their connection in a short-lived
// t_sqlite_sql, which turns SQLite's error codes into the two database exceptions. The connections
// are opened without SQLite's own locking, so no two threads may use one at the same time: the
// mutex and the lending see to that.
class t_sqlite_sql : public t_sql {
public:
    explicit t_sqlite_sql(sqlite3* db) : db_(db) {}

    t_sql_rows query(std::string_view statement, const std::vector<t_sql_value>& parameters) override
    {
        sqlite3_stmt* stmt = nullptr;
        // Only the first statement in the text is compiled, as the tail is not asked for; several
        // at once go through script.
        if (sqlite3_prepare_v2(db_, statement.data(), static_cast<int>(statement.size()), &stmt, nullptr) != SQLITE_OK)
            fail();
        // Finalizes the statement on every way out, also when fail throws while binding or
        // stepping.
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(stmt, sqlite3_finalize);
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            const t_sql_value& p = parameters[i];
            // SQLite numbers its parameters from 1, so parameters[0] is bound at index 1.
            const int index = static_cast<int>(i) + 1;
            int rc = SQLITE_OK;
            switch (p.kind) {
            case t_sql_value::t_kind::null:
                rc = sqlite3_bind_null(stmt, index);
                break;
            case t_sql_value::t_kind::integer:
                rc = sqlite3_bind_int64(stmt, index, p.integer);
                break;
            case t_sql_value::t_kind::text:
                rc = sqlite3_bind_text64(stmt, index, p.bytes.data(), p.bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            case t_sql_value::t_kind::blob:
                rc = sqlite3_bind_blob64(stmt, index, p.bytes.data(), p.bytes.size(), SQLITE_TRANSIENT);
                break;
            }
            if (rc != SQLITE_OK)
                fail();
        }
        t_sql_rows rows;
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW)
                fail();
            t_sql_row& row = rows.emplace_back();
            const int columns = sqlite3_column_count(stmt);
            for (int c = 0; c < columns; ++c) {
                // The type is asked for before the value is fetched, since fetching may convert
                // it. A NULL becomes a default-made entry, which keeps the later columns in their
                // places.
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
                    row.emplace_back();
                    continue;
                }
                // Every value comes back as bytes: the integer 42 arrives as the text "42". The
                // size is asked for after the blob, so that it is the size of the converted value.
                const void* data = sqlite3_column_blob(stmt, c);
                const int size = sqlite3_column_bytes(stmt, c);
                row.emplace_back(std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)));
            }
        }
        return rows;
    }

    void script(std::string_view statements) override
    {
        // sqlite3_exec reads up to a zero byte, which a string_view need not have at its end;
        // hence the copy.
        const std::string text(statements);
        if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }

private:
    [[noreturn]] void fail()
    {
        const int code = sqlite3_errcode(db_);
        const std::string message = sqlite3_errmsg(db_);
        // These codes mean that the file cannot be reached, written or locked for now, and are
        // told apart from an error in the statement or its data.
        if (code == SQLITE_CANTOPEN || code == SQLITE_IOERR || code == SQLITE_FULL || code == SQLITE_BUSY
            || code == SQLITE_LOCKED)
            throw t_database_down("the database: " + message);
        throw t_database_error("the database: " + message);
    }

    sqlite3* db_;
};

} // namespace

namespace {

sqlite3* open_connection(const std::string& path, int flags)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        // A failed open can still leave a handle that must be closed, and its message has to be
        // copied first. Closing a null handle does nothing.
        sqlite3_close(db);
        throw t_database_down("cannot open the database " + path + ": " + message);
    }
    sqlite3_busy_timeout(db, 5000);
    return db;
}

// The salted hashes of the players' tokens are in there: for the server's user alone, even
// where the file was made before the server's umask said so.
void owner_only(const std::string& path)
{
    // The log and its index hold the same data as the main file, so all three are narrowed: mode
    // 0644 becomes 0600. A file that is not there is skipped.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string file = path + suffix;
        struct stat status {};
        if (::stat(file.c_str(), &status) == 0 && (status.st_mode & 077) != 0)
            ::chmod(file.c_str(), status.st_mode & 0700);
    }
}

} // namespace

// At least one reader is allowed, since with none lend_reader would wait for ever.
t_sqlite_database::t_sqlite_database(const std::string& path, int readers)
    : path_(path), most_readers_(std::max(readers, 1))
{
    db_ = open_connection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // The write-ahead log lets the readers read while a submission is written; FULL syncs
    // each commit, so that a row is on disc before its 201 goes out and a machine that
    // loses its power loses nothing that was answered.
    t_sqlite_sql sql(db_);
    try {
        sql.query("PRAGMA journal_mode=WAL", {});
        sql.script("PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
    } catch (const std::exception& e) {
        // The destructor does not run when a constructor throws, so the connection is closed here.
        sqlite3_close(db_);
        db_ = nullptr;
        throw t_database_down("cannot use the database " + path + ": " + e.what());
    }
    owner_only(path);
}

// Closes the writer and the idle readers only, so no read may still be running.
t_sqlite_database::~t_sqlite_database()
{
    for (sqlite3* reader : idle_readers_)
        sqlite3_close(reader);
    sqlite3_close(db_);
}

// The work must not call transaction again: the mutex is held throughout and is not recursive.
void t_sqlite_database::transaction(const std::function<void(t_sql&)>& work)
{
    const std::lock_guard lock(mutex_);
    t_sqlite_sql sql(db_);
    // IMMEDIATE takes the write lock at the start, so a wait for another process comes before the
    // work and not halfway through it.
    sql.script("BEGIN IMMEDIATE");
    try {
        work(sql);
        sql.script("COMMIT");
    } catch (...) {
        // Called directly because script would throw if the rollback failed, and hide the
        // exception being passed on.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

sqlite3* t_sqlite_database::lend_reader()
{
    std::unique_lock lock(readers_mutex_);
    reader_returned_.wait(lock, [this] { return !idle_readers_.empty() || readers_open_ < most_readers_; });
    if (!idle_readers_.empty()) {
        sqlite3* reader = idle_readers_.back();
        idle_readers_.pop_back();
        return reader;
    }
    // The place is counted before the lock is let go, so that others can borrow while this
    // connection opens and the pool still never passes its limit.
    ++readers_open_;
    lock.unlock();
    try {
        sqlite3* reader = open_connection(path_, SQLITE_OPEN_READWRITE);
        sqlite3_exec(reader, "PRAGMA query_only=ON", nullptr, nullptr, nullptr);
        return reader;
    } catch (...) {
        lock.lock();
        --readers_open_;
        // The place is free again, so one waiting thread may try to open a connection itself.
        reader_returned_.notify_one();
        throw;
    }
}

void t_sqlite_database::give_back(sqlite3* reader)
{
    const std::lock_guard lock(readers_mutex_);
    idle_readers_.push_back(reader);
    reader_returned_.notify_one();
}

void t_sqlite_database::read(const std::function<void(t_sql&)>& work)
{
    sqlite3* reader = lend_reader();
    try {
        t_sqlite_sql sql(reader);
        // One snapshot for all the reads of one piece of work, so that a board's runs and
        // its count agree.
        sql.script("BEGIN");
        work(sql);
        sql.script("COMMIT");
    } catch (...) {
        // Ends the transaction before the reader goes back, or the next BEGIN on it would fail.
        sqlite3_exec(reader, "ROLLBACK", nullptr, nullptr, nullptr);
        give_back(reader);
        throw;
    }
    give_back(reader);
}
