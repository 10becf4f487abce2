#include "xl/book_loader.h"

#include "app/pump.h"
#include "app/stop.h"
#include "reader/zip_directory.h"
#include "xl/edition.h"

namespace xl {

namespace {

// A load of this little work runs on the UI thread: it ends within a few
// milliseconds, and the hand-off to the loader thread and back (two thread
// switches) costs more than that. File bytes, and for a zip package what its
// parts unpack to, as a few kilobytes may unpack to many megabytes.
const size_t kQuickFileBytes = size_t(256) << 10;
const std::uint64_t kQuickUnpackedBytes = std::uint64_t(2) << 20;

// Files up to this size are read by the search and handed to the library
// as bytes; larger ones the library reads itself, so that the search keeps
// no buffer of hundreds of megabytes after one large file.
const size_t kMaxBytesLoaded = size_t(64) << 20;

}  // namespace

std::uint64_t ZipUnpackedSize(const char* bytes, size_t size) {
    using reader::detail::le16;
    using reader::detail::le32;
    using reader::detail::ZipDirectory;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes);
    const std::uint64_t unknown = UINT64_MAX;
    const size_t kEntry = 46;
    ZipDirectory dir = reader::detail::find_zip_directory(data, size);
    if (dir.status != ZipDirectory::Found) return unknown;
    std::uint64_t total = 0;
    size_t p = dir.offset, end = size_t(dir.offset) + dir.size;
    for (std::uint32_t i = 0; i < dir.entries; ++i) {
        if (end - p < kEntry || le32(data + p) != 0x02014B50) return unknown;
        std::uint32_t unpacked = le32(data + p + 24);
        if (unpacked == 0xFFFFFFFF) return unknown;
        total += unpacked;
        size_t next = p + kEntry + le16(data + p + 28) + le16(data + p + 30) + le16(data + p + 32);
        if (next > end) return unknown;
        p = next;
    }
    return total;
}

bool QuickToLoad(const char* data, size_t size, bool binary) {
    if (size == 0 || size > kQuickFileBytes) return false;
    return binary || ZipUnpackedSize(data, size) <= kQuickUnpackedBytes;
}

BookLoader& BookLoader::instance() {
    static BookLoader* loader = new BookLoader;
    return *loader;
}

bool BookLoader::run() const {
    LibXlWrapper& xl = *GlobalLibXl;
    return job_.size > 0 ? xl.book_load_raw(job_.book, whole_, static_cast<int>(job_.size))
                         : xl.book_load(job_.book, job_.path);
}

DWORD WINAPI BookLoader::thread_main(void* self) {
    static_cast<BookLoader*>(self)->serve();
    return 0;
}

void BookLoader::serve() {
    AcquireSRWLockExclusive(&lock_);
    for (;;) {
        while (!posted_) SleepConditionVariableSRW(&job_posted_, &lock_, INFINITE, 0);
        posted_ = false;
        ReleaseSRWLockExclusive(&lock_);
        bool ok = run();
        AcquireSRWLockExclusive(&lock_);
        job_.ok = ok;
        finished_ = true;
        WakeAllConditionVariable(&job_finished_);
    }
}

bool BookLoader::thread_running() {
    if (!thread_) thread_ = CreateThread(nullptr, 0, thread_main, this, 0, nullptr);
    return thread_ != nullptr;
}

void BookLoader::post() {
    AcquireSRWLockExclusive(&lock_);
    finished_ = false;
    posted_ = true;
    ReleaseSRWLockExclusive(&lock_);
    WakeConditionVariable(&job_posted_);
}

bool BookLoader::finished(DWORD ms) {
    AcquireSRWLockExclusive(&lock_);
    if (!finished_) SleepConditionVariableSRW(&job_finished_, &lock_, ms, 0);
    bool done = finished_;
    ReleaseSRWLockExclusive(&lock_);
    return done;
}

bool BookLoader::wait_for_load() {
    // Between looks the wait wakes for nothing, input included: it looks at
    // the stop flag and (by the clock) at waiting input every kInputCheckMs.
    while (!finished(kInputCheckMs)) {
        if (StopFlag != 0) return false;
        PumpWhileBusy();
    }
    return true;
}

bool BookLoader::given_up_load_ended() {
    if (!given_up_) return true;
    if (!wait_for_load()) return false;
    given_up_ = false;
    return true;
}

bool BookLoader::settled(DWORD ms) {
    if (!given_up_) return true;
    for (DWORD start = GetTickCount(), waited = 0; !finished(ms - waited);) {
        waited = GetTickCount() - start;
        if (waited >= ms) return false;
    }
    given_up_ = false;
    return true;
}

FileStart BookLoader::read(const Text& path, int count) {
    // Under Wine every open is several calls to the server, which cost more
    // than reading a small workbook: one open gives all. A 64-bit process
    // has address space to spare: room for the largest file taken at once,
    // its pages mapped only as files fill them, instead of fresh pages at
    // every growth.
    if (sizeof(void*) >= 8 && whole_.capacity() < kMaxBytesLoaded) whole_.reserve(kMaxBytesLoaded);
    whole_size_ = 0;
    return file_start_whole(path, count, kMaxBytesLoaded, whole_, whole_size_);
}

BookLoader::Loaded BookLoader::load(XlHandle book, const Text& path) {
    job_.book = book;
    job_.path = path;
    job_.size = whole_size_;
    job_.ok = false;
    // Else no thread to spare: the load runs here too.
    if (QuickToLoad(whole_.data(), whole_size_, book == BinaryBookHandle) || !thread_running()) {
        return run() ? Loaded::Yes : Loaded::No;
    }
    post();
    if (!wait_for_load()) {
        given_up_ = true;
        return Loaded::Stopped;
    }
    return job_.ok ? Loaded::Yes : Loaded::No;
}

}  // namespace xl
