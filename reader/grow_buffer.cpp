#include "grow_buffer.h"

#include <new>

#ifdef _WIN32
#include <windows.h>
#endif

namespace reader::detail {

namespace {

#ifdef _WIN32
// Address space held by each buffer for growing in place: a fresh page costs
// a fault on first touch, and the pages of a buffer that moved would all be
// touched again. Less in a 32-bit process, whose address space is scarce.
constexpr size_t kReserved = sizeof(void*) >= 8 ? size_t(256) << 20 : size_t(32) << 20;
// Committed in steps of this, so that a run of slightly larger files does
// not commit for each one.
constexpr size_t kCommitStep = size_t(1) << 20;
#endif
// Outside the reserved space a buffer grows to twice its size at least (up
// to this), so that a run of ever larger files does not take fresh pages for
// each one.
constexpr size_t kDoubledUpTo = size_t(64) << 20;

}  // namespace

GrowBuffer::~GrowBuffer() { release(); }

void GrowBuffer::release() {
#ifdef _WIN32
    if (reserved_) {
        VirtualFree(bytes_, 0, MEM_RELEASE);
        bytes_ = nullptr;
        capacity_ = reserved_ = 0;
        return;
    }
#endif
    delete[] bytes_;
    bytes_ = nullptr;
    capacity_ = 0;
}

void GrowBuffer::grow(size_t size) {
#ifdef _WIN32
    if (!bytes_ && size <= kReserved) {
        if (void* at = VirtualAlloc(nullptr, kReserved, MEM_RESERVE, PAGE_NOACCESS)) {
            bytes_ = static_cast<uint8_t*>(at);
            reserved_ = kReserved;
        }
    }
    if (reserved_ && size <= reserved_) {
        size_t want = std::min((size + kCommitStep - 1) / kCommitStep * kCommitStep, reserved_);
        if (!VirtualAlloc(bytes_ + capacity_, want - capacity_, MEM_COMMIT, PAGE_READWRITE))
            throw std::bad_alloc();
        capacity_ = want;
        return;
    }
#endif
    size_t grown = std::max(size, std::min(2 * capacity_, kDoubledUpTo));
    release();
    bytes_ = new uint8_t[grown];
    capacity_ = grown;
}

}  // namespace reader::detail
