/* postgresql_database.cpp: PostgreSQL through libpq, every parameter bound and typed. */
#include "server/postgresql_database.h"

#include <libpq-fe.h>

#include <poll.h>

#include <cerrno>
#include <chrono>

namespace {

using t_clock = std::chrono::steady_clock;

// Bounds on every wait on the database, so that a database stopped, stalled or failing over
// costs a request a quick 503, never a hung worker. The server's own timeouts stop a statement
// it is running; the client's stop a wait on a server that no longer answers at all.
constexpr int connect_seconds = 2; // libpq's least
constexpr auto statement_ms = 3000, lock_ms = 1000, idle_in_transaction_ms = 10000;
constexpr auto answer_wait = std::chrono::milliseconds(statement_ms + 1000);
constexpr auto connection_wait = std::chrono::milliseconds(1000);
// A database that made a request wait out its time is not asked again for a while: the
// requests meanwhile are refused at once. One that refuses at once is asked again at once.
constexpr auto slow_failure = std::chrono::milliseconds(500);
constexpr auto quiet_after_slow_failure = std::chrono::seconds(2);

// A statement sent whole and its reply awaited until the deadline; false when either did not
// go through in time. The connection does not block: a large replay sent to a server that
// no longer reads would otherwise hold the worker for good.
bool await_reply(PGconn* connection, t_clock::time_point deadline)
{
    for (int flushed; (flushed = PQflush(connection)) != 0;) {
        if (flushed < 0)
            return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - t_clock::now()).count();
        if (left <= 0)
            return false;
        pollfd wait{PQsocket(connection), POLLIN | POLLOUT, 0};
        if (poll(&wait, 1, static_cast<int>(left)) < 0 && errno != EINTR)
            return true;
        if ((wait.revents & POLLIN) && !PQconsumeInput(connection))
            return true;
    }
    for (;;) {
        if (!PQconsumeInput(connection))
            return true; // the fault is read with the result
        if (!PQisBusy(connection))
            return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - t_clock::now()).count();
        if (left <= 0)
            return false;
        pollfd wait{PQsocket(connection), POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(left)) < 0 && errno != EINTR)
            return true;
    }
}

// The types of the parameters, as PostgreSQL numbers them.
constexpr Oid int8_type = 20, text_type = 25, bytea_type = 17;

// A connection lost, or the server going down, is worth a retry later; a refused statement is not.
bool connection_trouble(PGconn* connection, const PGresult* result)
{
    if (PQstatus(connection) == CONNECTION_BAD)
        return true;
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    if (!state)
        return result == nullptr;
    const std::string_view code(state);
    // 25006: a read-only transaction, as on a standby a failover left the connection on.
    return code.starts_with("08") || code.starts_with("57") || code == "53300" || code == "25006" || code == "55P03";
}

class t_postgresql_sql : public t_sql {
public:
    explicit t_postgresql_sql(PGconn* connection) : connection_(connection) {}

    t_sql_rows query(std::string_view statement, const std::vector<t_sql_value>& parameters) override
    {
        std::vector<Oid> types;
        std::vector<std::string> texts;
        std::vector<const char*> values;
        std::vector<int> lengths, formats;
        texts.reserve(parameters.size());
        for (const t_sql_value& p : parameters) {
            switch (p.kind) {
            case t_sql_value::t_kind::null:
                types.push_back(0);
                values.push_back(nullptr);
                lengths.push_back(0);
                formats.push_back(0);
                continue;
            case t_sql_value::t_kind::integer:
                types.push_back(int8_type);
                texts.push_back(std::to_string(p.integer));
                values.push_back(texts.back().c_str());
                lengths.push_back(0);
                formats.push_back(0);
                continue;
            case t_sql_value::t_kind::text:
                types.push_back(text_type);
                values.push_back(p.bytes.c_str());
                lengths.push_back(0);
                formats.push_back(0);
                continue;
            case t_sql_value::t_kind::blob:
                types.push_back(bytea_type);
                values.push_back(p.bytes.data());
                lengths.push_back(static_cast<int>(p.bytes.size()));
                formats.push_back(1);
                continue;
            }
        }
        ++statements;
        const std::string text(statement);
        const bool sent = PQsendQueryParams(connection_, text.c_str(), static_cast<int>(parameters.size()), types.data(),
                                            values.data(), lengths.data(), formats.data(), 0);
        PGresult* result = sent ? last_result() : nullptr;
        const std::unique_ptr<PGresult, void (*)(PGresult*)> owned(result, PQclear);
        const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
            fail(result);
        t_sql_rows rows;
        const int columns = PQnfields(result);
        for (int r = 0; r < PQntuples(result); ++r) {
            t_sql_row& row = rows.emplace_back();
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(result, r, c)) {
                    row.emplace_back();
                    continue;
                }
                const char* value = PQgetvalue(result, r, c);
                if (PQftype(result, c) != bytea_type) {
                    row.emplace_back(std::string(value, static_cast<std::size_t>(PQgetlength(result, r, c))));
                    continue;
                }
                std::size_t size = 0;
                unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(value), &size);
                if (!bytes)
                    throw t_database_error("the database: a blob that cannot be read");
                row.emplace_back(std::string(reinterpret_cast<const char*>(bytes), size));
                PQfreemem(bytes);
            }
        }
        return rows;
    }

    void script(std::string_view statements) override
    {
        ++this->statements;
        const std::string text(statements);
        PGresult* result = PQsendQuery(connection_, text.c_str()) ? last_result() : nullptr;
        const std::unique_ptr<PGresult, void (*)(PGresult*)> owned(result, PQclear);
        if (!result || PQresultStatus(result) != PGRES_COMMAND_OK)
            fail(result);
    }

    bool broken = false;
    bool unanswered = false; // the server stopped answering: the connection is of no more use
    int statements = 0; // sent so far

private:
    // The last of a statement's results (a script has one for each statement), or nullptr;
    // past the deadline the connection is given up.
    PGresult* last_result()
    {
        const t_clock::time_point deadline = t_clock::now() + answer_wait;
        PGresult* last = nullptr;
        for (;;) {
            if (!await_reply(connection_, deadline)) {
                PQclear(last);
                broken = unanswered = true;
                throw t_database_down("the database did not answer in time");
            }
            PGresult* next = PQgetResult(connection_);
            if (!next)
                return last;
            if (last && PQresultStatus(last) != PGRES_COMMAND_OK && PQresultStatus(last) != PGRES_TUPLES_OK) {
                PQclear(next); // the first fault is the one to tell
                continue;
            }
            PQclear(last);
            last = next;
        }
    }

    [[noreturn]] void fail(const PGresult* result)
    {
        const char* said = result ? PQresultErrorMessage(result) : "";
        std::string message = *said ? said : PQerrorMessage(connection_);
        while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
            message.pop_back();
        if (const auto line = message.find('\n'); line != std::string::npos)
            message.resize(line);
        if (connection_trouble(connection_, result)) {
            broken = true;
            throw t_database_down("the database: " + message);
        }
        throw t_database_error("the database: " + message);
    }

    PGconn* connection_;
};

} // namespace

t_postgresql_database::t_postgresql_database(std::string address, int connections)
    : address_(std::move(address)), most_(std::max(connections, 1))
{
    idle_.push_back(connect());
    open_ = 1;
}

t_postgresql_database::~t_postgresql_database()
{
    for (PGconn* connection : idle_)
        PQfinish(connection);
}

PGconn* t_postgresql_database::connect()
{
    // The address's own connect_timeout, if it has one, comes after ours and wins.
    const std::string timeout = std::to_string(connect_seconds);
    const char* keys[] = {"connect_timeout", "dbname", nullptr};
    const char* values[] = {timeout.c_str(), address_.c_str(), nullptr};
    PGconn* connection = PQconnectdbParams(keys, values, 1);
    auto refuse = [&](std::string message) {
        PQfinish(connection);
        while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
            message.pop_back();
        if (const auto line = message.find('\n'); line != std::string::npos)
            message.resize(line);
        throw t_database_down("cannot reach the database: " + message);
    };
    if (PQstatus(connection) != CONNECTION_OK)
        refuse(PQerrorMessage(connection));
    PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
    PQsetnonblocking(connection, 1);
    // The server gives up a statement or a lock that takes too long, and a transaction left
    // open by a client gone astray.
    try {
        t_postgresql_sql(connection).script("SET statement_timeout = " + std::to_string(statement_ms) + "; SET lock_timeout = "
                                            + std::to_string(lock_ms) + "; SET idle_in_transaction_session_timeout = "
                                            + std::to_string(idle_in_transaction_ms));
    } catch (const std::exception& e) {
        refuse(e.what());
    }
    return connection;
}

PGconn* t_postgresql_database::lend(bool& fresh)
{
    std::unique_lock lock(mutex_);
    if (!returned_.wait_for(lock, connection_wait, [this] { return !idle_.empty() || open_ < most_; }))
        throw t_database_down("every connection to the database is busy");
    if (!idle_.empty()) {
        PGconn* connection = idle_.back();
        idle_.pop_back();
        fresh = false;
        return connection;
    }
    // While the database is out of reach, one request at a time finds out whether it is back;
    // the others are refused at once instead of each waiting to connect.
    if (down_ && (probing_ || t_clock::now() < quiet_until_))
        throw t_database_down("the database is out of reach");
    const bool probe = down_;
    probing_ = probing_ || probe;
    fresh = true;
    ++open_;
    lock.unlock();
    const t_clock::time_point began = t_clock::now();
    try {
        PGconn* connection = connect();
        lock.lock();
        probing_ = probing_ && !probe;
        down_ = false;
        return connection;
    } catch (...) {
        lock.lock();
        probing_ = probing_ && !probe;
        down_ = true;
        if (t_clock::now() - began > slow_failure)
            quiet_until_ = t_clock::now() + quiet_after_slow_failure;
        --open_;
        returned_.notify_one();
        throw;
    }
}

void t_postgresql_database::give_back(PGconn* connection, bool broken)
{
    const std::lock_guard lock(mutex_);
    if (broken) {
        // The others idle beside it most likely died with it.
        for (PGconn* idle : idle_)
            PQfinish(idle);
        open_ -= static_cast<int>(idle_.size());
        idle_.clear();
    }
    if (broken || PQstatus(connection) != CONNECTION_OK || PQtransactionStatus(connection) != PQTRANS_IDLE) {
        PQfinish(connection);
        --open_;
    } else {
        idle_.push_back(connection);
    }
    returned_.notify_one();
}

void t_postgresql_database::transaction(const std::function<void(t_sql&)>& work)
{
    on_a_connection([&](t_sql& sql) {
        sql.script("BEGIN");
        work(sql);
        sql.script("COMMIT");
    });
}

void t_postgresql_database::read(const std::function<void(t_sql&)>& work)
{
    on_a_connection(work);
}

void t_postgresql_database::on_a_connection(const std::function<void(t_sql&)>& work)
{
    // An idle connection may have died with a server restarted since it was last used: then
    // the work is tried once more on a fresh one, which either works or says the server is down.
    for (int attempt = 0;; ++attempt) {
        bool fresh = false;
        PGconn* connection = lend(fresh);
        t_postgresql_sql sql(connection);
        try {
            work(sql);
        } catch (const t_database_down&) {
            give_back(connection, true);
            if (sql.unanswered) {
                const std::lock_guard lock(mutex_);
                down_ = true;
                quiet_until_ = t_clock::now() + quiet_after_slow_failure;
            }
            if (fresh || attempt > 0 || sql.statements > 1 || sql.unanswered)
                throw;
            continue;
        } catch (...) {
            if (!sql.broken && PQtransactionStatus(connection) != PQTRANS_IDLE) {
                try {
                    sql.script("ROLLBACK");
                } catch (const std::exception&) {
                    sql.broken = true;
                }
            }
            give_back(connection, sql.broken);
            throw;
        }
        give_back(connection, false);
        return;
    }
}
