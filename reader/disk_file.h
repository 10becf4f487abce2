// A regular file on disk, opened for reading: every whole-file read of the
// programs, the stand-ins and the tests goes through here. A name that the
// system maps to a device (com1.xls, aux.xls) opens the device, whose reads
// can block for good, so the type is looked at before anything is read.
// Portable C++17 (Win32, or POSIX for the host build of the reader).
#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace reader {

class DiskFile {
public:
    // Opens path (the platform's narrow encoding) for reading, shared with
    // readers and writers. What is not a regular file on disk is not kept
    // open.
    explicit DiskFile(const std::string& path);
#ifdef _WIN32
    explicit DiskFile(const std::wstring& path);
#endif
    ~DiskFile();
    DiskFile(const DiskFile&) = delete;
    DiskFile& operator=(const DiskFile&) = delete;

    bool is_open() const { return open_; }
    // The path opened, but not as a file on disk: the name stands for a
    // device (where the system has no devices: for anything but a regular
    // file). A path that does not open at all is no device.
    bool device() const { return device_; }

    enum class Whole { Read, NotOpen, TooLarge, Failed };
    // The whole file into room(size), which gives at least size writable
    // bytes (or throws); its length in size. TooLarge when it is longer than
    // max_size; Failed when its length cannot be told or it cannot be read
    // to its end.
    Whole read_whole(size_t max_size, const std::function<void*(size_t size)>& room, size_t& size);
    // Up to count bytes from the start of the file into bytes, read on after
    // short reads; how many there were (fewer at the end of the file or on
    // an error).
    size_t read_start(void* bytes, size_t count);

private:
    size_t read(void* bytes, size_t count);

#ifdef _WIN32
    void keep(void* handle);
    void* handle_ = nullptr;
#else
    int handle_ = -1;
#endif
    bool open_ = false;
    bool device_ = false;
    bool moved_ = false;  // read from: no longer at the start
};

}  // namespace reader
