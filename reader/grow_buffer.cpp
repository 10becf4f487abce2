#include "grow_buffer.h"

#include <cstring>
#include <new>

#ifdef _WIN32
#include <windows.h>
#endif

namespace reader::detail {

namespace {

#ifdef _WIN32
// A fresh page costs a fault on first touch, and a buffer that moves touches
// all its pages again: from kHoldFrom on, a buffer holds kHeld bytes of
// address space and commits them as it grows. Less, and only for buffers
// kept one at a time, in a 32-bit process, whose address space is scarce.
constexpr bool kWide = sizeof(void*) >= 8;
constexpr size_t kHoldFrom = size_t(1) << 20;
constexpr size_t kHeld = kWide ? size_t(512) << 20 : size_t(32) << 20;
// Committed in steps of this, so that a run of slightly larger files does
// not commit for each one.
constexpr size_t kCommitStep = size_t(1) << 20;

size_t commit_size(size_t size) { return std::min((size + kCommitStep - 1) / kCommitStep * kCommitStep, kHeld); }
#endif
// Otherwise a buffer grows to twice its size at least (up to this), so that
// a run of ever larger files does not take fresh pages for each one.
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

void GrowBuffer::grow(size_t size, size_t keep) {
    keep = std::min(keep, capacity_);
#ifdef _WIN32
    if (reserved_ && size <= reserved_) {
        size_t want = commit_size(size);
        if (!VirtualAlloc(bytes_ + capacity_, want - capacity_, MEM_COMMIT, PAGE_READWRITE)) throw std::bad_alloc();
        capacity_ = want;
        return;
    }
    if (!reserved_ && size >= kHoldFrom && size <= kHeld && (kManyGrowInPlace || !one_of_many_)) {
        if (void* at = VirtualAlloc(nullptr, kHeld, MEM_RESERVE, PAGE_NOACCESS)) {
            size_t want = commit_size(size);
            if (!VirtualAlloc(at, want, MEM_COMMIT, PAGE_READWRITE)) {
                VirtualFree(at, 0, MEM_RELEASE);
                throw std::bad_alloc();
            }
            if (keep) std::memcpy(at, bytes_, keep);
            release();
            bytes_ = static_cast<uint8_t*>(at);
            capacity_ = want;
            reserved_ = kHeld;
            return;
        }
    }
#endif
    size_t grown = std::max(size, std::min(2 * capacity_, kDoubledUpTo));
    uint8_t* fresh = new uint8_t[grown];
    if (keep) std::memcpy(fresh, bytes_, keep);
    release();
    bytes_ = fresh;
    capacity_ = grown;
}

}  // namespace reader::detail
