/* database.cpp: the parameters' kinds, and the database an option names. */
#include "server/database.h"

#include "server/postgresql_database.h"
#include "server/sqlite_database.h"

// Builds bound parameters by kind, and picks the database behind the t_database interface from the
// form of the option's text.
t_sql_value sql_integer(std::int64_t value)
{
    t_sql_value v;
    v.kind = t_sql_value::t_kind::integer;
    v.integer = value;
    return v;
}

t_sql_value sql_text(std::string value)
{
    t_sql_value v;
    v.kind = t_sql_value::t_kind::text;
    v.bytes = std::move(value);
    return v;
}

t_sql_value sql_blob(std::string value)
{
    t_sql_value v;
    v.kind = t_sql_value::t_kind::blob;
    // Text and blob share the bytes field, so only the kind tells them apart.
    v.bytes = std::move(value);
    return v;
}

bool is_postgresql_address(std::string_view where)
{
    // Case counts, and only the start is looked at: any other text is taken as a SQLite path.
    return where.starts_with("postgresql://") || where.starts_with("postgres://");
}

std::unique_ptr<t_database> open_database(const std::string& where, int connections)
{
    if (is_postgresql_address(where))
        return std::make_unique<t_postgresql_database>(where, connections);
    return std::make_unique<t_sqlite_database>(where);
}
