// Processor time of the whole process, steadier than the clock on a busy
// machine; for the reader's timed tests and its benchmark.
#pragma once
#include <ctime>

#ifdef _WIN32
#include <windows.h>
#endif

inline double ProcessorSeconds() {
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto seconds = [](FILETIME t) { return (double(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 1e7; };
    return seconds(kernel) + seconds(user);
#else
    return double(std::clock()) / CLOCKS_PER_SEC;
#endif
}
