/* open_connections.h: the connections a server holds open, up to a most: past it the one
   that matters least is closed to make room, so that a crowd of idle or trickling
   connections cannot shut out a player who connects after them. */
#pragma once

#include <chrono>
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>

enum class t_connection_state { idle, reading, working, writing, closing };

class t_open_connection {
public:
    virtual ~t_open_connection() = default;
    virtual t_connection_state state() const = 0;
    // When it entered its state.
    virtual std::chrono::steady_clock::time_point since() const = 0;
    // From any thread; it closes on its own strand.
    virtual void close() = 0;
};

class t_open_connections {
public:
    using t_place = std::list<std::weak_ptr<t_open_connection>>::iterator;

    explicit t_open_connections(std::size_t most) : most_(most) {}

    t_place add(const std::shared_ptr<t_open_connection>& connection);
    void remove(t_place place);
    // Room for one more: the connection idle longest is closed, or else the one that has
    // been reading its request longest. False when every one is at work on a request.
    bool make_room();
    // Open and not closing.
    std::size_t count();
    void close_all();

private:
    std::size_t most_;
    std::mutex mutex_;
    std::list<std::weak_ptr<t_open_connection>> open_;
};
