// A few worker threads decode pictures' files ahead of their first draw.
#include <SDL.h>

#include <algorithm>
#include <deque>
#include <thread>

#include "platform/render/detail/picture_decoding.h"

namespace lava {

namespace {

// Few: they share the processor with the frames being drawn, and with the rest of the machine.
unsigned WorkerCount() {
    return std::clamp(std::thread::hardware_concurrency() / 4, 1u, 3u);
}

class Workers {
  public:
    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    void Add(std::weak_ptr<PictureDecode> decode) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(decode));
            if (threads_.empty()) {
                for (unsigned i = 0; i < WorkerCount(); ++i)
                    threads_.emplace_back([this] { Work(); });
            }
        }
        wake_.notify_one();
    }

  private:
    void Work() {
        for (;;) {
            std::weak_ptr<PictureDecode> next;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) break;
                next = std::move(queue_.front());
                queue_.pop_front();
            }
            // A picture gone before its turn is not decoded.
            if (std::shared_ptr<PictureDecode> decode = next.lock()) decode->Run();
        }
        // SDL keeps per-thread state (its error text) that only its own threads free.
        SDL_TLSCleanup();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::weak_ptr<PictureDecode>> queue_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace

void HandToWorkers(std::weak_ptr<PictureDecode> decode) {
    static Workers workers;
    workers.Add(std::move(decode));
}

}  // namespace lava
