// Rate limits: a bucket per client (an address, a token's digest) that fills at a steady rate
// up to a burst, and a request takes one from it. The buckets are bounded in number: when the
// table is full, buckets that have filled up again (clients that went quiet) are dropped, and
// when none has, the newcomer is refused, so no flood of addresses grows the server's memory.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace lava::server {

struct RateRule {
    double perSecond = 1;
    double burst = 10;
};

class RateLimiter {
  public:
    RateLimiter(RateRule rule, size_t maxClients);

    // Takes one from the client's bucket; false when it is empty.
    bool Allow(const std::string& client, int64_t nowMs);

  private:
    struct Bucket {
        double tokens = 0;
        int64_t atMs = 0;
    };
    double Level(const Bucket& bucket, int64_t nowMs) const;

    RateRule rule_;
    size_t maxClients_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    int64_t sweptAtMs_ = 0;  // the full table is swept at most once a second
};

}  // namespace lava::server
