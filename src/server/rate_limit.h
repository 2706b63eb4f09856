/* rate_limit.h: how often one address or one token may submit: a bucket of submissions that
   fills again at a steady pace. */
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

class t_rate_limit {
public:
    // per_minute 0: no limit.
    explicit t_rate_limit(int per_minute) : per_minute_(per_minute) {}

    // True, and one taken from the key's bucket, when it has one left at the time.
    bool take(const std::string& key, std::chrono::steady_clock::time_point now);

private:
    struct t_bucket {
        double left = 0;
        std::chrono::steady_clock::time_point filled;
    };
    int per_minute_;
    std::mutex mutex_;
    std::unordered_map<std::string, t_bucket> buckets_;
    std::chrono::steady_clock::time_point last_sweep_{};
};
