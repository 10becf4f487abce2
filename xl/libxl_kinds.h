// Argument and result kinds of the library's exports, as the export table
// (libxl_exports.inc) writes them. Shared by the wrapper, the recording fake
// and the stand-in library, so all three agree on every C signature.
// No Windows headers: the DLLs include it too.
#pragma once

// Books, sheets, formats, fonts, auto filters and filter columns: the
// library's own objects, pointer-sized on both architectures.
struct XlObject;
using XlHandle = XlObject*;

namespace libxl::kind {

enum class Id { None, Int, Bool, Double, Str, Handle, Bytes, IntOut, DoubleOut, StrOut, HandleOut, BytesOut };

// Results (Int, Double, Str and Handle are arguments too).
struct None {
    using CType = void;
    static constexpr Id id = Id::None;
};
struct Int {
    using CType = int;
    static constexpr Id id = Id::Int;
};
// An int: 1 or 0 as an argument; as a result true only when it is 1.
struct Bool {
    using CType = int;
    static constexpr Id id = Id::Bool;
};
struct Double {
    using CType = double;
    static constexpr Id id = Id::Double;
};
// Zero-terminated GBK text; may be null.
struct Str {
    using CType = const char*;
    static constexpr Id id = Id::Str;
};
struct Handle {
    using CType = XlHandle;
    static constexpr Id id = Id::Handle;
};

// Arguments only.
// A byte block's address; its size is the Int argument right after it.
struct Bytes {
    using CType = const char*;
    static constexpr Id id = Id::Bytes;
};
// Addresses of the caller's variables, which the export writes; may be null.
struct IntOut {
    using CType = int*;
    static constexpr Id id = Id::IntOut;
};
struct DoubleOut {
    using CType = double*;
    static constexpr Id id = Id::DoubleOut;
};
struct StrOut {
    using CType = const char**;
    static constexpr Id id = Id::StrOut;
};
struct HandleOut {
    using CType = XlHandle*;
    static constexpr Id id = Id::HandleOut;
};
// Receives the address of a byte block the library keeps; the IntOut right
// after it receives the block's size.
struct BytesOut {
    using CType = const char**;
    static constexpr Id id = Id::BytesOut;
};

// The C function type of a table row: result kind first, then the arguments.
template <typename Result, typename... Args>
using Function = typename Result::CType(typename Args::CType...);

}  // namespace libxl::kind
