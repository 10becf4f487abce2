#include "bench/bench_report.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>

namespace {

std::string convert(const std::string& text, UINT from, UINT to) {
    if (text.empty()) return {};
    int n = MultiByteToWideChar(from, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(size_t(n), L'\0');
    MultiByteToWideChar(from, 0, text.data(), int(text.size()), wide.data(), n);
    int m = WideCharToMultiByte(to, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
    std::string out(size_t(m), '\0');
    WideCharToMultiByte(to, 0, wide.data(), n, out.data(), m, nullptr, nullptr);
    return out;
}

std::string json_text(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string gbk_to_utf8(const Text& text) { return convert(text, 936, CP_UTF8); }
Text utf8_to_gbk(const std::string& text) { return convert(text, CP_UTF8, 936); }

double process_cpu_seconds() {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    auto seconds = [](const FILETIME& t) {
        return double((unsigned long long)t.dwHighDateTime << 32 | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

void take_peak_memory(BenchResult& result, double cpu_start) {
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    result.peak_ws_kib = memory.PeakWorkingSetSize / 1024;
    result.peak_commit_kib = memory.PeakPagefileUsage / 1024;
    result.cpu_seconds = process_cpu_seconds() - cpu_start;
}

void report(BenchResult& result, const std::string& hits_file) {
#if defined(__x86_64__)
    const char* arch = "x86_64";
#else
    const char* arch = "i686";
#endif
    if (!hits_file.empty()) {
        std::sort(result.hits.begin(), result.hits.end());
        if (std::FILE* f = std::fopen(hits_file.c_str(), "wb")) {
            for (const std::string& hit : result.hits) std::fprintf(f, "%s\n", hit.c_str());
            std::fclose(f);
        }
    }
    std::printf(
        "{\"tool\": %s, \"arch\": \"%s\", \"files\": %lld, \"failed\": %lld, \"cells\": %lld, "
        "\"hits\": %lld, \"seconds\": %.3f, \"cpu_seconds\": %.3f, \"peak_ws_kib\": %llu, \"peak_commit_kib\": %llu}\n",
        json_text(result.tool).c_str(), arch, result.files, result.failed, result.cells,
        result.result_rows >= 0 ? result.result_rows : (long long)result.hits.size(), result.seconds,
        result.cpu_seconds, result.peak_ws_kib, result.peak_commit_kib);
    std::fflush(stdout);
}
