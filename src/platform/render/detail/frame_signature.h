// Engine-internal: a frame told by what is asked of its drawing, so that a frame asking exactly
// what the one before asked need not be drawn again. The pixels of a frame follow from the calls
// of its DrawContext alone (their pictures never change once made), so equal calls make equal
// pixels; the calls are mixed into 64 bits, where two different frames in a row agree by chance
// once in 2^64.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace lava {

class FrameSignature {
  public:
    template <typename T>
    void Add(const T& value) {
        AddBytes(&value, sizeof value);
    }
    template <typename T>
    void AddAll(std::span<const T> values) {
        Add(values.size());
        AddBytes(values.data(), values.size_bytes());
    }
    uint64_t Value() const { return hash_; }

  private:
    void AddBytes(const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; bytes >= 8; bytes -= 8, p += 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            Mix(word);
        }
        uint64_t rest = 0;
        std::memcpy(&rest, p, bytes);
        Mix(rest ^ uint64_t(bytes) << 56);
    }
    void Mix(uint64_t word) {
        hash_ = (hash_ ^ word) * 0x9e3779b97f4a7c15u;
        hash_ ^= hash_ >> 31;
    }

    uint64_t hash_ = 0xcbf29ce484222325u;
};

}  // namespace lava
