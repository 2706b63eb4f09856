/* sqlite_database.h: the store's database in one SQLite file, the default that needs nothing
   set up; one connection writes, taken in turn, and a few read beside it (the write-ahead
   log lets them). */
#pragma once

#include "server/database.h"

#include <condition_variable>
#include <mutex>
#include <vector>

struct sqlite3;

class t_sqlite_database : public t_database {
public:
    // Opens or creates the file; throws t_database_down when it cannot.
    explicit t_sqlite_database(const std::string& path, int readers = 4);
    ~t_sqlite_database() override;
    t_sqlite_database(const t_sqlite_database&) = delete;
    t_sqlite_database& operator=(const t_sqlite_database&) = delete;

    t_dialect dialect() const override { return t_dialect::sqlite; }
    void transaction(const std::function<void(t_sql&)>& work) override;
    void read(const std::function<void(t_sql&)>& work) override;

private:
    sqlite3* lend_reader();
    void give_back(sqlite3* reader);

    std::string path_;
    std::mutex mutex_; // the writer's
    sqlite3* db_ = nullptr;
    int most_readers_ = 1;
    int readers_open_ = 0;
    std::vector<sqlite3*> idle_readers_;
    std::mutex readers_mutex_;
    std::condition_variable reader_returned_;
};
