// Table-driven checks of LibXlWrapper operations against the recording fake
// "libxl.dll": each case makes one call and names the journal it must give.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/xl/fake_libxl.h"
#include "tests/xl/fatal_trap.h"
#include "xl/libxl_wrapper.h"

namespace wrapper_journal {

inline const XlHandle kBook = fake::handle(7);
inline const XlHandle kSheet = fake::handle(9);

struct Case {
    std::function<void(xl::LibXlWrapper&)> call;
    std::string journal;
};

// Each case from a fresh fake.
inline void ExpectJournals(xl::LibXlWrapper& wrapper, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.journal);
        fake::FakeReset();
        c.call(wrapper);
        EXPECT_EQ(fake::FakeJournal(), c.journal);
    }
}

// A call whose by-address arguments the fake fills: the values the caller's
// variables hold afterwards, in argument order. Unscripted, the fake writes
// 9000 + the argument's 1-based position (the handle is position 1).
struct OutCase {
    const char* name;
    std::function<std::vector<int>(xl::LibXlWrapper&)> call;
    std::vector<int> expected;
};

inline void ExpectOuts(xl::LibXlWrapper& wrapper, std::initializer_list<OutCase> cases) {
    for (const OutCase& c : cases) {
        SCOPED_TRACE(c.name);
        fake::FakeReset();
        EXPECT_EQ(c.call(wrapper), c.expected);
    }
}

// A text result, which must survive the fake's next call (it overwrites the
// texts it handed out); a null text gives "".
struct TextCase {
    const char* export_name;
    std::function<Text(xl::LibXlWrapper&)> call;
};

inline void ExpectTextsCopied(xl::LibXlWrapper& wrapper, std::initializer_list<TextCase> cases) {
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.export_name);
        fake::FakeReset();
        ASSERT_TRUE(fake::script(c.export_name, "甲乙 text"));
        Text text = c.call(wrapper);
        wrapper.sheet_last_row(kSheet);
        EXPECT_EQ(text, "甲乙 text");
        ASSERT_TRUE(fake::script(c.export_name, nullptr));
        EXPECT_EQ(c.call(wrapper), "");
    }
}

// A result as the operation gives it back, for a scripted export result
// (bools as 0 or 1, handles as their number).
struct ResultCase {
    const char* export_name;
    const char* scripted;
    std::function<double(xl::LibXlWrapper&)> call;
    double expected;
};

inline void ExpectResults(xl::LibXlWrapper& wrapper, std::initializer_list<ResultCase> cases) {
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(std::string(c.export_name) + " gives " + c.scripted);
        fake::FakeReset();
        ASSERT_TRUE(fake::script(c.export_name, c.scripted));
        EXPECT_EQ(c.call(wrapper), c.expected);
    }
}

inline double Number(XlHandle handle) { return static_cast<double>(reinterpret_cast<uintptr_t>(handle)); }

class WrapperJournalTest : public testing::Test {
protected:
    void SetUp() override { fake::FakeReset(); }

    xl::LibXlWrapper wrapper;
    FatalTrap trap;
};

}  // namespace wrapper_journal
