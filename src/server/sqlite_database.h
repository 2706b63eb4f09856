/* sqlite_database.h: the store's database in one SQLite file, the default that needs nothing
   set up; one connection, taken in turn. */
#pragma once

#include "server/database.h"

#include <mutex>

struct sqlite3;

class t_sqlite_database : public t_database {
public:
    // Opens or creates the file; throws t_database_down when it cannot.
    explicit t_sqlite_database(const std::string& path);
    ~t_sqlite_database() override;
    t_sqlite_database(const t_sqlite_database&) = delete;
    t_sqlite_database& operator=(const t_sqlite_database&) = delete;

    t_dialect dialect() const override { return t_dialect::sqlite; }
    void transaction(const std::function<void(t_sql&)>& work) override;
    void read(const std::function<void(t_sql&)>& work) override;

private:
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};
