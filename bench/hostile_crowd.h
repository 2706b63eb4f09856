/* hostile_crowd.h: clients of the load run that are no players: connections trickling their
   headers a byte a second, opened again whenever the server cuts one off, and a flood of
   header lines that never end, spread over the run. */
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

struct t_crowd_target {
    std::string host;
    int port = 0;
};

class t_hostile_crowd {
public:
    // SLOW connections held open, FLOOD_BYTES of header lines sent over SECONDS.
    t_hostile_crowd(std::vector<t_crowd_target> servers, int slow, std::size_t flood_bytes, int seconds);
    ~t_hostile_crowd();

    void stop();
    // "1000 slow connections (312 opened again after the server cut them off); 10.0 MB of
    // header lines on 4 connections, 4 answered 431"
    std::string report() const;

private:
    void trickle();
    void flood();

    std::vector<t_crowd_target> servers_;
    int slow_;
    std::size_t flood_bytes_;
    int seconds_;
    std::atomic<bool> stopping_{false};
    std::atomic<long> reopened_{0}, least_open_{0};
    std::atomic<std::size_t> flooded_{0};
    std::atomic<long> flood_connections_{0}, refused_431_{0};
    std::thread trickler_, flooder_;
};
