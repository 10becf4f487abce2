// Whole-file operations: existence, the first bytes, and a write that leaves
// either the complete new file or none at all.
#pragma once
#include <cstddef>
#include <string_view>

#include "platform/text.h"

// True when a directory search for the exact path finds any entry, a folder
// of that name included.
bool file_exists(const Text& path);

// What one open tells of path (each open costs a system call, and a search
// asks this of every file):
// - device: path opens, but not as a regular file on disk. A name the system
//   maps to a device (com1.xls, aux.xls, ...) opens the device, whose reads
//   can block for good. A path that does not open at all is no device.
// - bytes: up to count bytes from the start of the file; fewer (or none) when
//   it is shorter, cannot be read or is no file on disk.
struct FileStart {
    bool device = false;
    Text bytes;
};
FileStart file_start(const Text& path, int count);

// The same from the same one open, and when path is a regular disk file of 1
// to max_whole bytes, the whole file in buffer[0, whole_size) (whole_size is
// 0 otherwise, also when it could not be read to its end). The buffer only
// grows: kept from call to call, later files land in memory already mapped.
FileStart file_start_whole(const Text& path, int count, size_t max_whole, Text& buffer, size_t& whole_size);

// The whole file; empty when it cannot be read or is no regular file on
// disk (a device is not read).
Text read_file(const Text& path);

// Writes bytes as the whole content of a new file at path, which must not
// exist yet. The bytes go to a temporary file in the same folder first; only
// when all of them are on disk is it renamed to path. On any failure nothing
// is left behind and the result is false.
bool write_file(const Text& path, std::string_view bytes);
