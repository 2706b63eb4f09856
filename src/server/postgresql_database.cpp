/* postgresql_database.cpp: PostgreSQL through libpq, every parameter bound and typed. */
#include "server/postgresql_database.h"

#include <libpq-fe.h>

namespace {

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
    return code.starts_with("08") || code.starts_with("57") || code == "53300";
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
        PGresult* result = PQexecParams(connection_, text.c_str(), static_cast<int>(parameters.size()), types.data(),
                                        values.data(), lengths.data(), formats.data(), 0);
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
        PGresult* result = PQexec(connection_, text.c_str());
        const std::unique_ptr<PGresult, void (*)(PGresult*)> owned(result, PQclear);
        if (!result || PQresultStatus(result) != PGRES_COMMAND_OK)
            fail(result);
    }

    bool broken = false;
    int statements = 0; // sent so far

private:
    [[noreturn]] void fail(const PGresult* result)
    {
        std::string message = PQerrorMessage(connection_);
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
    PGconn* connection = PQconnectdb(address_.c_str());
    if (PQstatus(connection) != CONNECTION_OK) {
        std::string message = PQerrorMessage(connection);
        PQfinish(connection);
        while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
            message.pop_back();
        if (const auto line = message.find('\n'); line != std::string::npos)
            message.resize(line);
        throw t_database_down("cannot reach the database: " + message);
    }
    PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
    return connection;
}

PGconn* t_postgresql_database::lend(bool& fresh)
{
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [this] { return !idle_.empty() || open_ < most_; });
    if (!idle_.empty()) {
        PGconn* connection = idle_.back();
        idle_.pop_back();
        fresh = false;
        return connection;
    }
    fresh = true;
    ++open_;
    lock.unlock();
    try {
        return connect();
    } catch (...) {
        lock.lock();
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
            if (fresh || attempt > 0 || sql.statements > 1)
                throw;
            continue;
        } catch (...) {
            if (!sql.broken && PQtransactionStatus(connection) != PQTRANS_IDLE)
                PQclear(PQexec(connection, "ROLLBACK"));
            give_back(connection, sql.broken);
            throw;
        }
        give_back(connection, false);
        return;
    }
}
