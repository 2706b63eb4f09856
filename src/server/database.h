/* database.h: the little the store asks of a SQL database, so that one store runs on SQLite
   and on PostgreSQL: statements with bound parameters, one connection for a piece of work. */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A parameter, always bound, never spliced into the text. Statements number their
// parameters $1, $2, ... in the order they first appear: both databases read that.
struct t_sql_value {
    enum class t_kind { null, integer, text, blob } kind = t_kind::null;
    std::int64_t integer = 0;
    std::string bytes; // text or blob
};
t_sql_value sql_integer(std::int64_t value);
t_sql_value sql_text(std::string value);
t_sql_value sql_blob(std::string value);

// Every column as its bytes (integers as decimal text), a NULL as nothing.
using t_sql_row = std::vector<std::optional<std::string>>;
using t_sql_rows = std::vector<t_sql_row>;

// The database cannot be reached, or its connection was lost: worth trying again later.
class t_database_down : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// The database refused a statement.
class t_database_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class t_dialect { sqlite, postgresql };

class t_sql {
public:
    virtual ~t_sql() = default;
    virtual t_sql_rows query(std::string_view statement, const std::vector<t_sql_value>& parameters = {}) = 0;
    // Statements of the schema, several at once, without parameters.
    virtual void script(std::string_view statements) = 0;
};

class t_database {
public:
    virtual ~t_database() = default;
    virtual t_dialect dialect() const = 0;
    // The work on one connection, inside one transaction: committed when it returns, rolled
    // back when it throws.
    virtual void transaction(const std::function<void(t_sql&)>& work) = 0;
    // Reads, on one connection, without a transaction of their own.
    virtual void read(const std::function<void(t_sql&)>& work) = 0;
};

// A database by the --db option: a postgresql:// address, or else the path of a SQLite file.
// Throws t_database_down when it cannot be opened or reached.
std::unique_ptr<t_database> open_database(const std::string& where, int connections);

bool is_postgresql_address(std::string_view where);
