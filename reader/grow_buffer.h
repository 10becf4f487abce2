// A byte buffer that only grows and is never cleared: whoever keeps one from
// use to use reads into pages that are already mapped. On Windows, from 1 MiB
// on, it grows in place, in address space it holds ahead, so that growing
// maps only the new pages.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

namespace reader::detail {

// Whether a buffer of which a process may hold many at once grows in place.
#ifdef _WIN32
constexpr bool kManyGrowInPlace = sizeof(void*) >= 8;
#else
constexpr bool kManyGrowInPlace = false;
#endif

class GrowBuffer {
public:
    // one_of_many: a buffer of which a process may hold many at once (one per
    // sheet), which holds no address space ahead in a 32-bit process.
    explicit GrowBuffer(bool one_of_many = false) : one_of_many_(one_of_many) {}
    ~GrowBuffer();
    GrowBuffer(const GrowBuffer&) = delete;
    GrowBuffer& operator=(const GrowBuffer&) = delete;
    GrowBuffer(GrowBuffer&& other) noexcept : one_of_many_(other.one_of_many_) { swap(other); }
    GrowBuffer& operator=(GrowBuffer&& other) noexcept {
        swap(other);
        return *this;
    }

    // Room for at least size bytes, left unset (the caller fills it); what
    // was in it may be lost when it grows. Throws std::bad_alloc.
    uint8_t* room(size_t size) {
        if (size > capacity_) grow(size, 0);
        return bytes_;
    }
    // The same, with the first keep bytes (up to capacity()) kept.
    uint8_t* room_keeping(size_t size, size_t keep) {
        if (size > capacity_) grow(size, keep);
        return bytes_;
    }
    uint8_t* data() const { return bytes_; }
    size_t capacity() const { return capacity_; }
    void swap(GrowBuffer& other) noexcept {
        std::swap(bytes_, other.bytes_);
        std::swap(capacity_, other.capacity_);
        std::swap(reserved_, other.reserved_);
        std::swap(one_of_many_, other.one_of_many_);
    }

private:
    void grow(size_t size, size_t keep);
    void release();

    uint8_t* bytes_ = nullptr;
    size_t capacity_ = 0;
    size_t reserved_ = 0;  // address space held for growing in place; 0 when allocated whole
    bool one_of_many_;
};

// One object kept process-wide from use to use, so that reading many
// workbooks one after another works in memory already mapped: a holder takes
// the kept object, or a new one while another holder has it, and gives it
// back when done; the larger of two is kept, and none whose capacity() is
// over max_kept. The kept object is never freed: see spare memory in
// cell_store. Each type T has its own.
template <class T, size_t max_kept>
class Kept {
public:
    Kept() : held_(take()) {}
    ~Kept() { give(std::move(held_)); }
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;
    T& operator*() const { return *held_; }
    T* operator->() const { return held_.get(); }

private:
    struct Slot {
        std::mutex lock;
        T* kept = nullptr;
    };
    static Slot& slot() {
        static Slot* s = new Slot;
        return *s;
    }
    static std::unique_ptr<T> take() {
        Slot& s = slot();
        std::lock_guard<std::mutex> hold(s.lock);
        std::unique_ptr<T> t(s.kept ? s.kept : new T);
        s.kept = nullptr;
        return t;
    }
    static void give(std::unique_ptr<T> t) {
        if (t->capacity() > max_kept) return;
        Slot& s = slot();
        std::lock_guard<std::mutex> hold(s.lock);
        if (!s.kept || s.kept->capacity() < t->capacity()) {
            delete s.kept;
            s.kept = t.release();
        }
    }

    std::unique_ptr<T> held_;
};

}  // namespace reader::detail
