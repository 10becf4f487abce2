// Reader benchmark (not a test): opens each workbook given and reads every
// cell of every sheet's used area, as the stand-ins do; prints cells/s and
// the peak heap taken through operator new.
#include "workbook_reader.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> heap_now{0}, heap_peak{0};

void* take(size_t size) {
    void* p = std::malloc(size + 16);
    if (!p)
        throw std::bad_alloc();
    *static_cast<size_t*>(p) = size;
    size_t now = heap_now += size;
    for (size_t peak = heap_peak; now > peak && !heap_peak.compare_exchange_weak(peak, now);) {
    }
    return static_cast<char*>(p) + 16;
}

void give(void* p) {
    if (!p)
        return;
    char* block = static_cast<char*>(p) - 16;
    heap_now -= *reinterpret_cast<size_t*>(block);
    std::free(block);
}

}  // namespace

void* operator new(size_t size) { return take(size); }
void* operator new[](size_t size) { return take(size); }
void operator delete(void* p) noexcept { give(p); }
void operator delete[](void* p) noexcept { give(p); }
void operator delete(void* p, size_t) noexcept { give(p); }
void operator delete[](void* p, size_t) noexcept { give(p); }

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_reader workbook... [-n rounds]\n");
        return 2;
    }
    int rounds = 3;
    for (int i = 1; i < argc; ++i) {
        std::string path = argv[i];
        if (path == "-n" && i + 1 < argc) {
            rounds = std::atoi(argv[++i]);
            continue;
        }
        double best = 1e30, best_open = 0;
        size_t cells = 0, present = 0, peak = 0;
        for (int round = 0; round < rounds; ++round) {
            heap_peak = heap_now.load();
            size_t base = heap_now;
            auto start = std::chrono::steady_clock::now();
            std::string error;
            auto book = reader::open_workbook(path, error);
            if (!book) {
                std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
                return 1;
            }
            double opened = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            cells = present = 0;
            double sum = 0;
            for (size_t s = 0; s < book->sheet_count(); ++s) {
                const reader::Sheet& sheet = book->sheet(s);
                if (sheet.empty())
                    continue;
                for (int r = sheet.first_row(); r <= sheet.last_row(); ++r)
                    for (int c = sheet.first_col(); c <= sheet.last_col(); ++c) {
                        reader::Cell cell = sheet.cell(r, c);
                        ++cells;
                        present += cell.type != reader::CellType::Empty;
                        sum += cell.type == reader::CellType::String ? double(cell.text.size()) : cell.number;
                    }
            }
            book.reset();
            double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (seconds < best) {
                best = seconds;
                best_open = opened;
            }
            peak = std::max(peak, heap_peak - base);  // the first round: later ones reuse its memory
            if (sum == -1)
                std::puts("");  // keeps the loop's reads
        }
        std::printf("%s: %zu cells (%zu with values) in %.3f s (open %.3f s) = %.2f M cells/s, "
                    "peak heap %.1f MiB\n",
                    path.c_str(), cells, present, best, best_open, cells / best / 1e6, peak / 1048576.0);
    }
    return 0;
}
