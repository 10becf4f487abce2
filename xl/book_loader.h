// Loads the search's workbooks into the library's books, on a thread of its
// own for all but the quickest, so that a stop takes effect at once also in a
// load of many seconds.
#pragma once
#include <windows.h>

#include <cstdint>

#include "platform/text.h"
#include "platform/whole_file.h"
#include "xl/libxl_kinds.h"

namespace xl {

// A load runs on the loader thread while the UI thread waits for it,
// processing input. A load given up at a stop runs to its end on its own;
// its book is never read, and the next load waits for it in the same way, as
// the library's books are not to be loaded twice at once. One thread serves
// every load: under Wine a new thread per workbook costs more server calls
// than reading a small workbook. The hand-off is a lock and two condition
// variables, not events: under Wine they wait in the kernel, while every
// event signalled or waited on is a call to the server (five per workbook).
class BookLoader {
public:
    enum class Loaded { Yes, No, Stopped };

    // The program's one loader. Never destroyed: a load given up at a stop
    // may still run on its thread, in its buffer, when the program ends.
    static BookLoader& instance();

    // Whether a load given up at a stop has ended, waiting for it while
    // processing input; false at a stop (the load still given up). Nothing
    // below may be called before it has ended.
    bool given_up_load_ended();
    // Whether no load runs, waiting up to ms for one given up at a stop
    // (without processing input: for the program's end).
    bool settled(DWORD ms);
    // One open of path: whether it is a device, the bytes that choose the
    // book and, for all but very large files, the whole file for load().
    FileStart read(const Text& path, int count);
    // The file read last into book, from its bytes when read() took it whole,
    // else by its name; Stopped at a stop, the load then given up.
    Loaded load(XlHandle book, const Text& path);

private:
    struct Job {
        XlHandle book = nullptr;
        Text path;
        size_t size = 0;  // of the whole file in whole_, when read() took it; else loaded by name
        bool ok = false;
    };

    BookLoader() = default;
    static DWORD WINAPI thread_main(void* self);
    void serve();
    // The job's load, on the thread that runs it.
    bool run() const;
    bool thread_running();
    void post();
    // Whether the posted load has finished, waiting up to ms for it.
    bool finished(DWORD ms);
    // Waits for the posted load, processing input; false at a stop.
    bool wait_for_load();

    Job job_;  // one load at a time
    SRWLOCK lock_ = SRWLOCK_INIT;
    CONDITION_VARIABLE job_posted_ = CONDITION_VARIABLE_INIT;
    CONDITION_VARIABLE job_finished_ = CONDITION_VARIABLE_INIT;
    // Under lock_.
    bool posted_ = false;
    bool finished_ = true;
    // The UI thread's alone.
    HANDLE thread_ = nullptr;
    bool given_up_ = false;
    // Kept from file to file: no new pages per file.
    Text whole_;
    size_t whole_size_ = 0;
};

// Whether the size bytes of a whole file load so fast that the search loads
// them on its own thread: a small file, and unless the binary book reads it,
// a zip package whose parts unpack to little by its central directory.
bool QuickToLoad(const char* data, size_t size, bool binary);
// What the parts of a zip package unpack to by its central directory;
// UINT64_MAX when that is not told there (no end record, a ZIP64 one, damage).
std::uint64_t ZipUnpackedSize(const char* data, size_t size);

}  // namespace xl
