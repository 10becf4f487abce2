// What one benchmark run prints: one JSON line the driver script reads.
#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "platform/text.h"

struct BenchResult {
    std::string tool;
    long long files = 0, failed = 0, cells = 0;
    std::vector<std::string> hits;  // "relative path|sheet|address", UTF-8, one per sheet row
    long long result_rows = -1;     // hit rows the tool listed, when not one per sheet row
    double seconds = 0;
    double cpu_seconds = 0;  // the process's user + kernel time over the timed part
    unsigned long long peak_ws_kib = 0, peak_commit_kib = 0;
};

// User + kernel time of the process (all its threads) so far.
double process_cpu_seconds();

// The process's peak working set and peak committed memory so far, and the
// processor time since cpu_start, into the result: taken right after the
// timed part, before any counting pass. Processor time tells more than wall
// time on a busy machine.
void take_peak_memory(BenchResult& result, double cpu_start);

// GBK (the program's texts) to UTF-8 and back.
std::string gbk_to_utf8(const Text& text);
Text utf8_to_gbk(const std::string& text);

// Prints the result with the architecture;
// writes the hits, sorted, to hits_file when it is not empty.
void report(BenchResult& result, const std::string& hits_file);

class Stopwatch {
public:
    double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};
