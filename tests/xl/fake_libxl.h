// Scripting and reading the recording fake "libxl.dll" (fake_libxl.cpp) from
// a test, through the same binder the wrapper uses.
#pragma once
#include <cstdint>

#include "xl/libxl_exports.h"

namespace fake {

inline libxl::BoundExport<libxl::kind::None> FakeReset{libxl::Library, "FakeReset"};
inline libxl::BoundExport<libxl::kind::Int, libxl::kind::Str, libxl::kind::Int, libxl::kind::Str, libxl::kind::Int>
    FakeScript{libxl::Library, "FakeScript"};
inline libxl::BoundExport<libxl::kind::Str> FakeJournal{libxl::Library, "FakeJournal"};

// The result of export `name` from now on; null scripts a null text.
inline bool script(const char* name, const char* value) { return FakeScript(name, 0, value, -1) == 1; }
// What `name` writes through its by-address argument at 1-based position.
inline bool script_out(const char* name, int position, const char* value) {
    return FakeScript(name, position, value, -1) == 1;
}

inline XlHandle handle(uintptr_t value) { return reinterpret_cast<XlHandle>(value); }

}  // namespace fake
