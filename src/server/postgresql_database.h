/* postgresql_database.h: the store's database on a PostgreSQL server, which several server
   processes can share; a few connections, each lent to one piece of work at a time. */
#pragma once

#include "server/database.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

struct pg_conn;

class t_postgresql_database : public t_database {
public:
    // Connects once to see that the server is there; throws t_database_down when it is not.
    t_postgresql_database(std::string address, int connections);
    ~t_postgresql_database() override;
    t_postgresql_database(const t_postgresql_database&) = delete;
    t_postgresql_database& operator=(const t_postgresql_database&) = delete;

    t_dialect dialect() const override { return t_dialect::postgresql; }
    void transaction(const std::function<void(t_sql&)>& work) override;
    void read(const std::function<void(t_sql&)>& work) override;

private:
    pg_conn* connect();
    // An idle connection, or a new one (fresh) while fewer than the most are open; waits a
    // moment at most for one.
    pg_conn* lend(bool& fresh);
    void on_a_connection(const std::function<void(t_sql&)>& work);
    // A connection that failed is closed, not lent again: the next work connects afresh.
    void give_back(pg_conn* connection, bool broken);

    std::string address_;
    int most_ = 1;
    int open_ = 0;
    std::vector<pg_conn*> idle_;
    bool down_ = false;    // the last try to connect failed, or the server stopped answering
    bool probing_ = false; // a request is trying to connect while it is down
    std::chrono::steady_clock::time_point quiet_until_{}; // none tries before then
    std::mutex mutex_;
    std::condition_variable returned_;
};
