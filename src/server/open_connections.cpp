/* open_connections.cpp: a list in the order of arrival, searched only when it is full. */
#include "server/open_connections.h"

// Keeps weak pointers to the connections under one mutex, so being listed keeps no connection
// alive. The iterator add() returns is the connection's ticket for remove(), to be used once.
// Before another is taken in, make_room() counts those still open and, at the limit, asks one to
// close.
t_open_connections::t_place t_open_connections::add(const std::shared_ptr<t_open_connection>& connection)
{
    const std::lock_guard lock(mutex_);
    return open_.insert(open_.end(), connection);
}

void t_open_connections::remove(t_place place)
{
    const std::lock_guard lock(mutex_);
    open_.erase(place);
}

std::size_t t_open_connections::count()
{
    const std::lock_guard lock(mutex_);
    std::size_t open = 0;
    for (const auto& weak : open_)
        if (const auto connection = weak.lock(); connection && connection->state() != t_connection_state::closing)
            ++open;
    return open;
}

bool t_open_connections::make_room()
{
    std::shared_ptr<t_open_connection> idle, reading;
    {
        const std::lock_guard lock(mutex_);
        // The list's size is never below the true count, so a short list settles it without
        // locking each pointer.
        if (open_.size() < most_)
            return true;
        std::size_t open = 0;
        for (const auto& weak : open_) {
            const auto connection = weak.lock();
            if (!connection)
                continue;
            const t_connection_state state = connection->state();
            open += state != t_connection_state::closing;
            if (state == t_connection_state::idle && (!idle || connection->since() < idle->since()))
                idle = connection;
            if (state == t_connection_state::reading && (!reading || connection->since() < reading->since()))
                reading = connection;
        }
        // Entries that are gone or closing take up the list but no room.
        if (open < most_)
            return true;
    }
    // An idle connection goes before one that is reading, however long either has waited; those
    // working or writing are never chosen.
    const std::shared_ptr<t_open_connection> least = idle ? idle : reading;
    if (!least)
        return false;
    least->close();
    return true;
}

void t_open_connections::close_all()
{
    const std::lock_guard lock(mutex_);
    for (const auto& weak : open_)
        if (const auto connection = weak.lock())
            connection->close();
}
