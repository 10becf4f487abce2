// A recording "libxl.dll" made from the table of exports, for the wrapper's
// tests. Every export is cdecl and appends one line to a journal:
//   name(arg,arg,...)
// handles and ints in decimal, doubles in their shortest exact form, texts
// quoted, a null text as null, a byte block as the quoted bytes of the size
// that follows it, a by-address argument as & (or null). It then writes
// through its by-address arguments (a scripted value, else a sentinel) and
// returns its scripted result (else 0 or null).
//
// Texts it hands out live in one buffer that the next call overwrites, so a
// caller that keeps the pointer instead of copying at once reads garbage.
//
// Extra exports, not in the table: FakeReset, FakeScript, FakeJournal, and
// FakeStdcallA, which is stdcall on 32-bit x86 to trip the call guard.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "xl/libxl_kinds.h"

using namespace libxl::kind;

namespace {

// Sentinels written through unscripted by-address arguments at position k.
constexpr int kIntSentinel = 9000;        // + k
constexpr double kDoubleSentinel = 0.25;  // + k

struct Script {
    bool null = false;
    std::string value;
};

struct State {
    std::string journal;
    std::map<std::pair<std::string, int>, Script> scripts;
    std::map<std::string, std::vector<Id>> kinds;  // result first
};

State& state() {
    static State s;
    return s;
}

// Texts handed out by the current call.
char text_buffer[1 << 16];
size_t text_used = 0;

void overwrite_texts() {
    std::memset(text_buffer, '#', sizeof text_buffer - 1);
    text_buffer[sizeof text_buffer - 1] = '\0';
    text_used = 0;
}

const char* hand_out(const std::string& bytes) {
    if (text_used + bytes.size() + 1 > sizeof text_buffer) std::abort();
    char* at = text_buffer + text_used;
    std::memcpy(at, bytes.data(), bytes.size());
    at[bytes.size()] = '\0';
    text_used += bytes.size() + 1;
    return at;
}

const Script* scripted(const char* name, int position) {
    auto it = state().scripts.find({name, position});
    return it == state().scripts.end() ? nullptr : &it->second;
}

std::string shortest(double value) {
    char text[40];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

// One argument as the export received it.
struct Slot {
    Id id;
    long long integer = 0;
    double number = 0;
    const void* pointer = nullptr;
};

Slot slot(Id id, int value) { return Slot{id, value}; }
Slot slot(Id id, double value) { return Slot{id, 0, value}; }
template <typename T>
Slot slot(Id id, T* value) {
    return Slot{id, 0, 0, value};
}

std::string render(const std::vector<Slot>& args, size_t i) {
    const Slot& a = args[i];
    bool null = a.pointer == nullptr;
    switch (a.id) {
    case Id::Int:
    case Id::Bool: return std::to_string(a.integer);
    case Id::Double: return shortest(a.number);
    case Id::Handle: return std::to_string(reinterpret_cast<uintptr_t>(a.pointer));
    case Id::Str: return null ? "null" : "\"" + std::string(static_cast<const char*>(a.pointer)) + "\"";
    case Id::Bytes: {
        if (null) return "null";
        long long size = i + 1 < args.size() && args[i + 1].id == Id::Int ? args[i + 1].integer : 0;
        if (size < 0) size = 0;
        return "\"" + std::string(static_cast<const char*>(a.pointer), static_cast<size_t>(size)) + "\"";
    }
    default: return null ? "null" : "&";
    }
}

void write_out(const char* name, const std::vector<Slot>& args, size_t i, size_t& block_size) {
    const Slot& a = args[i];
    if (!a.pointer) return;
    int k = static_cast<int>(i) + 1;
    const Script* s = scripted(name, k);
    if (s && s->null && a.id != Id::StrOut && a.id != Id::BytesOut) return;  // writes nothing
    void* at = const_cast<void*>(a.pointer);
    switch (a.id) {
    case Id::IntOut: {
        int value = s ? std::atoi(s->value.c_str()) : kIntSentinel + k;
        if (!s && i > 0 && args[i - 1].id == Id::BytesOut) value = static_cast<int>(block_size);
        *static_cast<int*>(at) = value;
        break;
    }
    case Id::DoubleOut:
        *static_cast<double*>(at) = s ? std::strtod(s->value.c_str(), nullptr) : kDoubleSentinel + k;
        break;
    case Id::HandleOut:
        *static_cast<XlHandle*>(at) = reinterpret_cast<XlHandle>(
            static_cast<uintptr_t>(s ? std::strtoull(s->value.c_str(), nullptr, 10) : kIntSentinel + k));
        break;
    case Id::StrOut:
        *static_cast<const char**>(at) = s && s->null ? nullptr : hand_out(s ? s->value : "out" + std::to_string(k));
        break;
    case Id::BytesOut: {
        if (s && s->null) {
            *static_cast<const char**>(at) = nullptr;
            break;
        }
        std::string bytes = s ? s->value : "bytes" + std::to_string(k);
        block_size = bytes.size();
        *static_cast<const char**>(at) = hand_out(bytes);
        break;
    }
    default: break;
    }
}

template <typename R>
typename R::CType result(const char* name) {
    const Script* s = scripted(name, 0);
    if constexpr (R::id == Id::None) {
        return;
    } else if constexpr (R::id == Id::Int || R::id == Id::Bool) {
        return s ? std::atoi(s->value.c_str()) : 0;
    } else if constexpr (R::id == Id::Double) {
        return s ? std::strtod(s->value.c_str(), nullptr) : 0.0;
    } else if constexpr (R::id == Id::Handle) {
        return reinterpret_cast<XlHandle>(static_cast<uintptr_t>(s ? std::strtoull(s->value.c_str(), nullptr, 10) : 0));
    } else {
        return !s || s->null ? nullptr : hand_out(s->value);
    }
}

template <typename R, typename... A>
typename R::CType Fake(const char* name, typename A::CType... values) {
    overwrite_texts();
    std::vector<Slot> args{slot(A::id, values)...};
    std::string line = std::string(name) + "(";
    for (size_t i = 0; i < args.size(); ++i) line += (i ? "," : "") + render(args, i);
    state().journal += line + ")\n";
    size_t block_size = 0;
    for (size_t i = 0; i < args.size(); ++i) write_out(name, args, i, block_size);
    return result<R>(name);
}

template <typename... K>
std::vector<Id> ids() {
    return {K::id...};
}

}  // namespace

// Numbered parameters for up to 20 arguments: a1, a2, ...
#define FAKE_P1(k, ...) k::CType a1 __VA_OPT__(, FAKE_P2(__VA_ARGS__))
#define FAKE_P2(k, ...) k::CType a2 __VA_OPT__(, FAKE_P3(__VA_ARGS__))
#define FAKE_P3(k, ...) k::CType a3 __VA_OPT__(, FAKE_P4(__VA_ARGS__))
#define FAKE_P4(k, ...) k::CType a4 __VA_OPT__(, FAKE_P5(__VA_ARGS__))
#define FAKE_P5(k, ...) k::CType a5 __VA_OPT__(, FAKE_P6(__VA_ARGS__))
#define FAKE_P6(k, ...) k::CType a6 __VA_OPT__(, FAKE_P7(__VA_ARGS__))
#define FAKE_P7(k, ...) k::CType a7 __VA_OPT__(, FAKE_P8(__VA_ARGS__))
#define FAKE_P8(k, ...) k::CType a8 __VA_OPT__(, FAKE_P9(__VA_ARGS__))
#define FAKE_P9(k, ...) k::CType a9 __VA_OPT__(, FAKE_P10(__VA_ARGS__))
#define FAKE_P10(k, ...) k::CType a10 __VA_OPT__(, FAKE_P11(__VA_ARGS__))
#define FAKE_P11(k, ...) k::CType a11 __VA_OPT__(, FAKE_P12(__VA_ARGS__))
#define FAKE_P12(k, ...) k::CType a12 __VA_OPT__(, FAKE_P13(__VA_ARGS__))
#define FAKE_P13(k, ...) k::CType a13 __VA_OPT__(, FAKE_P14(__VA_ARGS__))
#define FAKE_P14(k, ...) k::CType a14 __VA_OPT__(, FAKE_P15(__VA_ARGS__))
#define FAKE_P15(k, ...) k::CType a15 __VA_OPT__(, FAKE_P16(__VA_ARGS__))
#define FAKE_P16(k, ...) k::CType a16 __VA_OPT__(, FAKE_P17(__VA_ARGS__))
#define FAKE_P17(k, ...) k::CType a17 __VA_OPT__(, FAKE_P18(__VA_ARGS__))
#define FAKE_P18(k, ...) k::CType a18 __VA_OPT__(, FAKE_P19(__VA_ARGS__))
#define FAKE_P19(k, ...) k::CType a19 __VA_OPT__(, FAKE_P20(__VA_ARGS__))
#define FAKE_P20(k) k::CType a20
#define FAKE_N1(k, ...) a1 __VA_OPT__(, FAKE_N2(__VA_ARGS__))
#define FAKE_N2(k, ...) a2 __VA_OPT__(, FAKE_N3(__VA_ARGS__))
#define FAKE_N3(k, ...) a3 __VA_OPT__(, FAKE_N4(__VA_ARGS__))
#define FAKE_N4(k, ...) a4 __VA_OPT__(, FAKE_N5(__VA_ARGS__))
#define FAKE_N5(k, ...) a5 __VA_OPT__(, FAKE_N6(__VA_ARGS__))
#define FAKE_N6(k, ...) a6 __VA_OPT__(, FAKE_N7(__VA_ARGS__))
#define FAKE_N7(k, ...) a7 __VA_OPT__(, FAKE_N8(__VA_ARGS__))
#define FAKE_N8(k, ...) a8 __VA_OPT__(, FAKE_N9(__VA_ARGS__))
#define FAKE_N9(k, ...) a9 __VA_OPT__(, FAKE_N10(__VA_ARGS__))
#define FAKE_N10(k, ...) a10 __VA_OPT__(, FAKE_N11(__VA_ARGS__))
#define FAKE_N11(k, ...) a11 __VA_OPT__(, FAKE_N12(__VA_ARGS__))
#define FAKE_N12(k, ...) a12 __VA_OPT__(, FAKE_N13(__VA_ARGS__))
#define FAKE_N13(k, ...) a13 __VA_OPT__(, FAKE_N14(__VA_ARGS__))
#define FAKE_N14(k, ...) a14 __VA_OPT__(, FAKE_N15(__VA_ARGS__))
#define FAKE_N15(k, ...) a15 __VA_OPT__(, FAKE_N16(__VA_ARGS__))
#define FAKE_N16(k, ...) a16 __VA_OPT__(, FAKE_N17(__VA_ARGS__))
#define FAKE_N17(k, ...) a17 __VA_OPT__(, FAKE_N18(__VA_ARGS__))
#define FAKE_N18(k, ...) a18 __VA_OPT__(, FAKE_N19(__VA_ARGS__))
#define FAKE_N19(k, ...) a19 __VA_OPT__(, FAKE_N20(__VA_ARGS__))
#define FAKE_N20(k) a20

#define XL_EXPORT(name, result, ...)                                                             \
    extern "C" result::CType name(__VA_OPT__(FAKE_P1(__VA_ARGS__))) {                            \
        return Fake<result __VA_OPT__(, __VA_ARGS__)>(#name __VA_OPT__(, FAKE_N1(__VA_ARGS__))); \
    }
#include "xl/libxl_exports.inc"
#undef XL_EXPORT

namespace {

const std::map<std::string, std::vector<Id>>& kinds() {
    auto& k = state().kinds;
    if (k.empty()) {
#define XL_EXPORT(name, ...) k[#name] = ids<__VA_ARGS__>();
#include "xl/libxl_exports.inc"
#undef XL_EXPORT
    }
    return k;
}

}  // namespace

// Forgets the journal and every script.
extern "C" void FakeReset() {
    state().journal.clear();
    state().scripts.clear();
}

// Scripts what export `name` gives from now on: its result (position 0) or
// what it writes through its by-address argument at position 1, 2, ...
// value is read by that position's kind; a null value scripts a null text
// or block, or for another by-address argument that nothing is written
// through it. The size written after a byte block is the block's, unless
// scripted. size counts the bytes of value, -1 for up to its zero. 1 when
// scripted, 0 for an unknown export or a position that takes no script.
extern "C" int FakeScript(const char* name, int position, const char* value, int size) {
    auto it = kinds().find(name ? name : "");
    if (it == kinds().end() || position < 0 || position >= static_cast<int>(it->second.size())) return 0;
    Id id = it->second[position];
    bool text = id == Id::Str || id == Id::StrOut;
    bool scriptable = position == 0 ? id != Id::None
                                    : id == Id::IntOut || id == Id::DoubleOut || id == Id::HandleOut ||
                                          id == Id::StrOut || id == Id::BytesOut;
    if (!scriptable || (!value && position == 0 && !text)) return 0;
    Script s;
    s.null = value == nullptr;
    if (value) s.value.assign(value, size < 0 ? std::strlen(value) : static_cast<size_t>(size));
    state().scripts[{name, position}] = s;
    return 1;
}

// The journal so far, one line per call.
extern "C" const char* FakeJournal() { return state().journal.c_str(); }

// Callee-cleaned on 32-bit x86, where the caller's stack check must see it.
extern "C" int __stdcall FakeStdcallA(XlHandle handle, int value) {
    state().journal +=
        "FakeStdcallA(" + std::to_string(reinterpret_cast<uintptr_t>(handle)) + "," + std::to_string(value) + ")\n";
    return value;
}
