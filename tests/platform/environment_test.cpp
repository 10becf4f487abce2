#include <windows.h>

#include <gtest/gtest.h>

#include "platform/text.h"

// Every text of the program is GBK: a wrong Wine locale must fail loudly.
TEST(Environment, AnsiCodePageIs936) { EXPECT_EQ(GetACP(), 936u); }

TEST(Environment, NarrowLiteralsAreGbk) { EXPECT_EQ(Text("搜索"), Text("\xCB\xD1\xCB\xF7")); }
