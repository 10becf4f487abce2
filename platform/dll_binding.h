// Functions of a DLL bound by name on their first call, and the guarded call
// through them. The DLL is loaded by its full path in the program directory
// only: the system's DLL search would run any DLL of that name found on it.
// A library or function that cannot be bound, and a call that leaves the
// stack pointer moved, end the program through the fatal error box.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>

// One DLL in the program directory, loaded when its first function is bound
// and never unloaded.
class DllLibrary {
public:
    explicit constexpr DllLibrary(const char* file_name) : file_name_(file_name) {}
    DllLibrary(const DllLibrary&) = delete;
    DllLibrary& operator=(const DllLibrary&) = delete;

    const char* file_name() const { return file_name_; }
    // The module handle, or null when the file cannot be loaded.
    void* module();

private:
    const char* file_name_;
    void* module_ = nullptr;
};

// One exported function, looked up on its first call and kept.
class DllFunction {
public:
    constexpr DllFunction(DllLibrary& library, const char* name) : library_(library), name_(name) {}
    DllFunction(const DllFunction&) = delete;
    DllFunction& operator=(const DllFunction&) = delete;

    const char* name() const { return name_; }
    // Never null: a failed binding ends the program.
    void* address() { return address_ ? address_ : bind(); }

private:
    void* bind();

    DllLibrary& library_;
    const char* name_;
    void* address_ = nullptr;
};

// Seam: how an export is looked up in a loaded module (GetProcAddress when
// empty). Tests count lookups through it.
using ExportLookupSeam = std::function<void*(void* module, const char* name)>;
void set_export_lookup_seam(ExportLookupSeam seam);

namespace dll_call_detail {

// Ends the program with "调用DLL命令后发现堆栈错误" when the stack pointer moved.
void check_stack(std::ptrdiff_t moved);

#if defined(__i386__)
struct Outcome {
    uint32_t eax;
    uint32_t edx;
    int32_t moved;  // stack pointer after the call minus before it
    uint32_t unused;
    double st0;  // popped from the FPU stack for double results
};
// Copies the argument words onto the stack, calls fn and reports what it left.
extern "C" void cellhound_cdecl_call(void* fn, const uint32_t* words, uint32_t count, Outcome* outcome,
                                     int returns_double);

template <typename T>
constexpr std::size_t words_of() {
    static_assert(std::is_same_v<T, double> || std::is_pointer_v<T> || (std::is_integral_v<T> && sizeof(T) == 4),
                  "cdecl arguments are 32-bit ints, pointers or doubles");
    return sizeof(T) / 4;
}

template <typename T>
void put_word(uint32_t*& at, T value) {
    std::memcpy(at, &value, sizeof value);
    at += sizeof value / 4;
}
#endif

}  // namespace dll_call_detail

// Calls fn as a cdecl function R(A...). On 32-bit x86 the arguments are
// placed by hand so that the stack pointer can be compared before and after.
template <typename R, typename... A>
R call_cdecl_guarded(void* fn, A... args) {
#if defined(__i386__)
    using namespace dll_call_detail;
    constexpr std::size_t count = (words_of<A>() + ... + 0);
    uint32_t words[count > 0 ? count : 1];
    uint32_t* at = words;
    (put_word(at, args), ...);
    (void)at;
    Outcome outcome{};
    cellhound_cdecl_call(fn, words, count, &outcome, std::is_same_v<R, double>);
    check_stack(outcome.moved);
    if constexpr (std::is_same_v<R, double>) {
        return outcome.st0;
    } else if constexpr (!std::is_void_v<R>) {
        static_assert(sizeof(R) == 4, "cdecl results are 32-bit ints, pointers or doubles");
        R result;
        std::memcpy(&result, &outcome.eax, sizeof result);
        return result;
    }
#else
    // One calling convention on x64: nothing can unbalance the stack.
    return reinterpret_cast<R (*)(A...)>(fn)(args...);
#endif
}
