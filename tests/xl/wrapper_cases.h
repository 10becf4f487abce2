// Tables of wrapper calls run against the recording fake "libxl.dll": the
// journal each call must give, and the result each must return for a
// scripted export result.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "tests/xl/fake_libxl.h"
#include "tests/xl/fatal_trap.h"
#include "xl/libxl_wrapper.h"

struct JournalCase {
    std::function<void(xl::LibXlWrapper&)> call;
    const char* journal;
};

// export_name returns `scripted`; the call must give `expected` (a handle as
// its number, a bool as 1 or 0).
struct ResultCase {
    const char* export_name;
    const char* scripted;
    std::function<long long(xl::LibXlWrapper&)> call;
    long long expected;
};

inline long long handle_number(XlHandle handle) { return static_cast<long long>(reinterpret_cast<uintptr_t>(handle)); }

class WrapperTest : public testing::Test {
protected:
    void SetUp() override { fake::FakeReset(); }

    void expect_journals(const std::vector<JournalCase>& cases) {
        for (const JournalCase& c : cases) {
            SCOPED_TRACE(c.journal);
            fake::FakeReset();
            c.call(wrapper);
            EXPECT_EQ(fake::FakeJournal(), std::string(c.journal));
        }
    }

    void expect_results(const std::vector<ResultCase>& cases) {
        for (const ResultCase& c : cases) {
            SCOPED_TRACE(std::string(c.export_name) + " returning " + c.scripted);
            fake::FakeReset();
            ASSERT_TRUE(fake::script(c.export_name, c.scripted));
            EXPECT_EQ(c.call(wrapper), c.expected);
        }
    }

    xl::LibXlWrapper wrapper;
    FatalTrap trap;
};
