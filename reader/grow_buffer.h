// A byte buffer that only grows and is never cleared: whoever keeps one from
// use to use reads into pages that are already mapped.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace reader::detail {

class GrowBuffer {
public:
    // Room for at least size bytes; what was in it is lost when it grows.
    uint8_t* room(size_t size) {
        if (size > capacity_) {
            bytes_.reset();
            capacity_ = 0;
            bytes_.reset(new uint8_t[size]);  // left unset: the caller fills it
            capacity_ = size;
        }
        return bytes_.get();
    }
    size_t capacity() const { return capacity_; }

private:
    std::unique_ptr<uint8_t[]> bytes_;
    size_t capacity_ = 0;
};

}  // namespace reader::detail
