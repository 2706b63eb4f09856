/* rate_limit.cpp: buckets kept only while they are not full, so that a flood of addresses
   does not grow the table for ever. */
#include "server/rate_limit.h"

#include <algorithm>
#include <iterator>

bool t_rate_limit::take(const std::string& key, std::chrono::steady_clock::time_point now)
{
    if (per_minute_ <= 0)
        return true;
    const double capacity = per_minute_;
    const double per_second = capacity / 60.0;
    const std::lock_guard lock(mutex_);
    auto refill = [&](t_bucket& bucket) {
        const double seconds = std::chrono::duration<double>(now - bucket.filled).count();
        bucket.left = std::min(capacity, bucket.left + seconds * per_second);
        bucket.filled = now;
    };
    if (now - last_sweep_ > std::chrono::minutes(1)) {
        last_sweep_ = now;
        for (auto at = buckets_.begin(); at != buckets_.end();) {
            refill(at->second);
            at = at->second.left >= capacity ? buckets_.erase(at) : std::next(at);
        }
    }
    auto [at, fresh] = buckets_.try_emplace(key, t_bucket{capacity, now});
    t_bucket& bucket = at->second;
    if (!fresh)
        refill(bucket);
    if (bucket.left < 1)
        return false;
    bucket.left -= 1;
    return true;
}
