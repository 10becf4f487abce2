// Reader benchmark (not a test): opens each workbook given and reads every
// cell of every sheet's used area, as the stand-ins do; prints cells/s and
// the peak heap taken through operator new.
#include "processor_time.h"
#include "workbook_reader.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#endif

namespace {

// Bytes now held through the replaced operator new, and the most that count has reached since main
// last reset it; atomics keep both consistent whichever thread allocates.
std::atomic<size_t> heap_now{0}, heap_peak{0};

// Each block starts with a 16-byte header that records the requested size, so give can subtract
// the same amount; the 16-byte offset keeps the alignment malloc gave.
void* take(size_t size) {
    void* p = std::malloc(size + 16);
    if (!p) throw std::bad_alloc();
    *static_cast<size_t*>(p) = size;
    size_t now = heap_now += size;
    // Raises heap_peak to now unless it already holds as much; on failure compare_exchange_weak
    // reloads peak, so the loop ends once the store succeeds or peak is at least now.
    for (size_t peak = heap_peak; now > peak && !heap_peak.compare_exchange_weak(peak, now);) {
    }
    return static_cast<char*>(p) + 16;
}

void give(void* p) {
    if (!p) return;
    // Steps back over the header that take wrote, to reach the recorded size and the pointer
    // malloc returned.
    char* block = static_cast<char*>(p) - 16;
    heap_now -= *reinterpret_cast<size_t*>(block);
    std::free(block);
}

}  // namespace

// Every plain and array form of new and delete goes through take and give, so each block counts;
// the sized deletes ignore their size argument and use the header.
void* operator new(size_t size) { return take(size); }
void* operator new[](size_t size) { return take(size); }
void operator delete(void* p) noexcept { give(p); }
void operator delete[](void* p) noexcept { give(p); }
void operator delete(void* p, size_t) noexcept { give(p); }
void operator delete[](void* p, size_t) noexcept { give(p); }

int main(int argc, char** argv) {
    std::vector<std::string> paths;
    int rounds = 3;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // "-n" takes the next argument as the round count; any other argument is a workbook path.
        if (arg == "-n" && i + 1 < argc) rounds = std::atoi(argv[++i]);
        else paths.push_back(arg);
    }
    if (paths.empty()) {
        std::fprintf(stderr, "usage: bench_reader workbook... [-n rounds]\n");
        return 2;
    }
    struct Result {
        double best = 1e30, open = 0, wall = 0;
        size_t cells = 0, present = 0, peak = 0;
    };
    std::vector<Result> results(paths.size());
    // Rounds go over all workbooks, so many small ones are timed as a whole too.
    double best_round = 1e30;
    for (int round = 0; round < rounds; ++round) {
        double round_start = ProcessorSeconds();
        for (size_t i = 0; i < paths.size(); ++i) {
            Result& result = results[i];
            // Sets the peak back to the current level, so heap_peak - base below holds only what
            // this workbook's open, read and close added.
            heap_peak = heap_now.load();
            size_t base = heap_now;
            auto start = std::chrono::steady_clock::now();
            double processor_start = ProcessorSeconds();
            std::string error;
            auto book = reader::open_workbook(paths[i], error);
            if (!book) {
                std::fprintf(stderr, "%s: %s\n", paths[i].c_str(), error.c_str());
                return 1;
            }
            // Processor time for opening alone; it is kept only with the best round's figures.
            double opened = ProcessorSeconds() - processor_start;
            size_t cells = 0, present = 0;
            double sum = 0;
            for (size_t s = 0; s < book->sheet_count(); ++s) {
                const reader::Sheet& sheet = book->sheet(s);
                // An empty sheet has no used area, so its row and column bounds are not read.
                if (sheet.empty()) continue;
                for (int r = sheet.first_row(); r <= sheet.last_row(); ++r)
                    for (int c = sheet.first_col(); c <= sheet.last_col(); ++c) {
                        reader::Cell cell = sheet.cell(r, c);
                        ++cells;
                        present += cell.type != reader::CellType::Empty;
                        // Every value goes into sum, so the compiler must keep the reads; a string
                        // adds its length in bytes.
                        sum += cell.type == reader::CellType::String ? double(cell.text.size()) : cell.number;
                    }
            }
            // Closing comes before the clock is read, so freeing the workbook counts in seconds.
            book.reset();
            double seconds = ProcessorSeconds() - processor_start;
            // Open and wall times are kept from the same round as the best processor time, so the
            // printed figures belong together.
            if (seconds < result.best) {
                result.best = seconds;
                result.open = opened;
                result.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
            result.cells = cells;
            result.present = present;
            result.peak = std::max(result.peak, heap_peak - base);  // the first round: later ones reuse its memory
            if (sum == -1) std::puts("");                           // keeps the loop's reads
        }
        // This round's time covers all workbooks together; the least over all rounds is printed at
        // the end.
        best_round = std::min(best_round, ProcessorSeconds() - round_start);
    }
    size_t all_cells = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        const Result& r = results[i];
        all_cells += r.cells;
        // The rate uses the best time: 2,000,000 cells in 0.5 s gives 4.00 M cells/s; dividing by
        // 1048576 turns bytes into MiB.
        std::printf(
            "%s: %zu cells (%zu with values) in %.3f s processor time (open %.3f s; wall %.3f s) = "
            "%.2f M cells/s, peak heap %.1f MiB\n",
            paths[i].c_str(), r.cells, r.present, r.best, r.open, r.wall, r.cells / r.best / 1e6, r.peak / 1048576.0);
    }
#ifdef _WIN32
    // What the process took from the system at its most, buffers the heap
    // does not see included.
    PROCESS_MEMORY_COUNTERS memory{};
    if (GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory))
        std::printf("process peak: %.1f MiB committed, %.1f MiB working set\n", memory.PeakPagefileUsage / 1048576.0,
                    memory.PeakWorkingSetSize / 1048576.0);
#endif
    // The combined line is printed only when there is more than one workbook.
    if (paths.size() > 1)
        std::printf("all %zu workbooks: %zu cells in %.3f s processor time (best round of %d)\n", paths.size(),
                    all_cells, best_round, rounds);
    return 0;
}
