// The wrapper's table of lazily bound library functions: one object per row
// of libxl_exports.inc, named like the export, e.g. libxl::xlBookLoadA.
// Calling one binds the export on its first call, calls it through the call
// guard and converts at the border: a bool argument goes as 1 or 0, a Bool
// result is true only for 1, a Str result is copied at once ("" for null).
#pragma once
#include "platform/dll_binding.h"
#include "platform/text.h"
#include "xl/libxl_kinds.h"

namespace libxl {

// What the wrapper's callers hand over for an argument kind.
template <typename K>
struct Argument {
    using Type = typename K::CType;
    static Type pass(Type value) { return value; }
};
template <>
struct Argument<kind::Bool> {
    using Type = bool;
    static int pass(bool value) { return value ? 1 : 0; }
};

// What the wrapper's callers get back for a result kind.
template <typename K>
struct Result {
    using Type = typename K::CType;
    static Type take(Type value) { return value; }
};
template <>
struct Result<kind::None> {
    using Type = void;
};
template <>
struct Result<kind::Bool> {
    using Type = bool;
    static bool take(int value) { return value == 1; }
};
template <>
struct Result<kind::Str> {
    using Type = Text;
    static Text take(const char* value) { return value ? Text(value) : Text(); }
};

template <typename R, typename... A>
class BoundExport {
public:
    constexpr BoundExport(DllLibrary& library, const char* name) : function_(library, name) {}

    typename Result<R>::Type operator()(typename Argument<A>::Type... args) {
        if constexpr (std::is_void_v<typename R::CType>) raw(args...);
        else return Result<R>::take(raw(args...));
    }

    // The export's result as it comes: a Str result is the library's own
    // pointer, possibly null, valid until the library's next call.
    typename R::CType raw(typename Argument<A>::Type... args) {
        return call_cdecl_guarded<typename R::CType, typename A::CType...>(function_.address(),
                                                                           Argument<A>::pass(args)...);
    }

private:
    DllFunction function_;
};

inline DllLibrary Library{"libxl.dll"};

using namespace kind;
#define XL_EXPORT(name, ...) inline BoundExport<__VA_ARGS__> name{Library, #name};
#include "xl/libxl_exports.inc"
#undef XL_EXPORT

}  // namespace libxl
