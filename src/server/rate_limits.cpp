/*
 * Refills buckets only when they are looked at: Allow works out what has accrued since the
 * client's last request, under one mutex, so no timer is needed.
 */
#include "server/rate_limits.h"

#include <algorithm>

namespace lava::server {

RateLimiter::RateLimiter(RateRule rule, size_t maxClients) : rule_(rule), maxClients_(maxClients) {}

// At 2 per second with a burst of 30, an empty bucket holds 3 after 1.5 s and is full after 15 s.
double RateLimiter::Level(const Bucket& bucket, int64_t nowMs) const {
    const double refill =
        double(std::max<int64_t>(nowMs - bucket.atMs, 0)) / 1000 * rule_.perSecond;
    return std::min(rule_.burst, bucket.tokens + refill);
}

bool RateLimiter::Allow(const std::string& client, int64_t nowMs) {
    const std::lock_guard lock(mutex_);
    auto found = buckets_.find(client);
    if (found == buckets_.end()) {
        if (buckets_.size() >= maxClients_ && nowMs - sweptAtMs_ >= 1000) {
            sweptAtMs_ = nowMs;
            // A full bucket is the same as a newcomer's, so dropping it forgets nothing.
            std::erase_if(buckets_, [&](const auto& entry) {
                return Level(entry.second, nowMs) >= rule_.burst;
            });
        }
        if (buckets_.size() >= maxClients_) return false;
        found = buckets_.emplace(client, Bucket{rule_.burst, nowMs}).first;
    }
    Bucket& bucket = found->second;
    bucket.tokens = Level(bucket, nowMs);
    bucket.atMs = nowMs;
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}

}  // namespace lava::server
