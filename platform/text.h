// GBK (code page 936) text routines. Texts are byte strings; positions and
// lengths count bytes from 1. Matches never begin or end inside a double-byte
// character, while taking the first or last n bytes ignores boundaries.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

using Text = std::string;

// A lead byte of a double-byte GBK character.
inline bool is_gbk_lead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

int text_length(std::string_view text);
Text text_left(std::string_view text, int n);
Text text_right(std::string_view text, int n);
// n < 0 means "to the end".
Text text_mid(std::string_view text, int start, int n = -1);

// 1-based position of the first (last) occurrence at or after (at or before)
// start, or -1. ignore_case folds ASCII letters only, never a trail byte.
int find_text(std::string_view text, std::string_view sought, int start = 1, bool ignore_case = false);
int find_text_reverse(std::string_view text, std::string_view sought, int start = -1, bool ignore_case = false);
// Whether a zero-ended text holds sought, ASCII letters in either case:
// find_text(text, sought, 1, true) != -1, in one pass that also finds the
// text's end (the search tests every cell's text where the library keeps it).
bool text_holds(const char* text, std::string_view sought);

// Replaces occurrences from start on (count < 0: all). An empty sought text
// changes nothing.
Text replace_subtext(std::string_view text, std::string_view sought, std::string_view replacement, int start = 1,
                     int count = -1, bool case_sensitive = true);

std::vector<Text> split_text(std::string_view text, std::string_view delimiter);
// Without ASCII blanks and full-width blanks.
Text remove_all_spaces(std::string_view text);
bool text_starts_with(std::string_view text, std::string_view prefix);

Text to_text(int value);
Text to_text(double value);  // "%.13g"
Text to_text(bool value);    // "真" / "假"
Text to_text(const char* value);
Text to_text(std::string_view value);

// The leading number after optional blanks and a sign; full-width digits and
// signs count as ASCII; 0 when there is none.
double to_number(std::string_view text);
int to_int(std::string_view text);
int to_int(double value);  // truncated toward zero, saturated to int's range

// One argument of format_text, rendered by its type.
class FormatArg {
public:
    FormatArg(int v) : text_(to_text(v)) {}
    FormatArg(double v) : text_(to_text(v)) {}
    FormatArg(bool v) : text_(to_text(v)) {}
    FormatArg(const char* v) : text_(to_text(v)) {}
    FormatArg(std::string_view v) : text_(v) {}
    FormatArg(const Text& v) : text_(v) {}
    const Text& text() const { return text_; }

private:
    Text text_;
};

// A backtick becomes a double quote; each "%s" takes the next argument.
Text format_text(std::string_view format, std::initializer_list<FormatArg> args = {});
