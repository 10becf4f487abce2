/*
 * Turns an Excel number format code into up to four sections of tokens and shows numbers, dates
 * and text through them. The constructor splits the code at semicolons, read_section tokenises
 * each section, and settle_section gives the tokens their roles (minutes, fraction parts, grouping
 * and scaling commas). A code that fails any step leaves no sections, and everything then shows as
 * General. number_text picks a section with section_for, then fills it in date_section or in
 * number_section, which splits into decimal_section and fraction_section, and can recast the
 * digits as Chinese numerals. All rounding is half up on Decimal, a 15-digit decimal copy of the
 * double.
 */
#include "standins/excel/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "reader/civil_date.h"
#include "standins/excel/display.h"

namespace excel_standin {
namespace {

// A positive number as decimal digits d1 d2 ... with value 0.d1d2... * 10^(point).
struct Decimal {
    // Most significant digit first. A nonzero value never starts with '0' and an empty string is
    // zero; trailing zeros from to_decimal stay until round_to strips them.
    std::string digits;
    int point = 0;
};

// Example: 0.1 + 0.2 prints as 3.00000000000000e-01, giving digits "300000000000000" and point 0,
// that is 0.3; keeping 15 significant digits drops the binary tail.
Decimal to_decimal(double value) {  // 15 significant digits, as stored
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    Decimal d;
    for (const char* p = buf; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    // The printed mantissa has one digit before its point, hence the exponent plus one: 1234.5
    // prints e+03 and gets point 4.
    d.point = std::atoi(std::strchr(buf, 'e') + 1) + 1;
    return d;
}

// Rounds half up to `keep` significant digits (keep may be 0 or negative:
// the number then rounds to 0 or to one unit at that position).
Decimal round_to(Decimal d, int keep) {
    // With no more digits than keep, d comes back as is, trailing zeros included.
    if (keep >= static_cast<int>(d.digits.size())) return d;
    // Only the first dropped digit decides: 9.995 to two decimals keeps 3 digits of "9995..." and
    // rounds up on the 5.
    bool up = keep >= 0 && d.digits[keep] >= '5';
    if (keep < 0) keep = 0;
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        // The carry runs through nines: in the 9.995 example "999" becomes "000" and runs off the
        // front.
        for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // All digits were nines, so a leading 1 and one more point with the length kept: "000"
            // becomes "100" with point 2, that is 10. Rounding 0.6 to no decimals (keep 0) ends
            // here with "1" and point 1.
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            if (d.digits.empty()) d.digits = "1";
            ++d.point;
        }
    } else if (keep == 0 && keep < static_cast<int>(d.digits.size())) {
        d.digits.clear();
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// The characters General may use for a number, the sign not counted.
const int kWidth = 11;

// Example: digits "12345" with point 4 give "1234.5"; digits "5" with point -1 give "0.05", the
// zero after the point coming from the negative point.
std::wstring fixed_text(const Decimal& d) {
    std::wstring out;
    if (d.point <= 0) {
        out = L"0";
    } else {
        for (int i = 0; i < d.point; ++i) out += i < static_cast<int>(d.digits.size()) ? d.digits[i] : L'0';
    }
    std::wstring frac;
    for (int i = d.point < 0 ? d.point : 0; i < 0; ++i) frac += L'0';
    for (size_t i = d.point > 0 ? d.point : 0; i < d.digits.size(); ++i) frac += d.digits[i];
    if (!frac.empty()) out += L"." + frac;
    return out;
}

// Example: 123456789012 has exponent 11. "E+11" takes 4 of the 11 characters, so 6 significant
// digits remain and it shows as 1.23457E+11.
std::wstring scientific_text(const Decimal& exact) {
    int exponent = exact.point - 1;
    Decimal d = exact;
    // When rounding reaches the next power, the exponent is recomputed and the exact value, not
    // the rounded one, is rounded again with the new width.
    for (int pass = 0; pass < 2; ++pass) {                // rounding may lengthen the exponent
        int exp_len = std::abs(exponent) >= 100 ? 5 : 4;  // "E+12", "E+100"
        d = round_to(exact, kWidth - exp_len - 1);
        if (d.point - 1 == exponent) break;
        exponent = d.point - 1;
    }
    std::wstring out(1, d.digits.empty() ? L'0' : d.digits[0]);
    if (d.digits.size() > 1) out += L"." + std::wstring(d.digits.begin() + 1, d.digits.end());
    wchar_t exp[16];
    std::swprintf(exp, 16, L"E%c%02d", exponent < 0 ? L'-' : L'+', std::abs(exponent));
    return out + exp;
}

// ---------------------------------------------------------------- reading a code

bool starts_with_nocase(std::wstring_view s, size_t at, std::wstring_view word) {
    // word must be lowercase; only A-Z in s are folded, so any other letter must match exactly.
    if (s.size() - at < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        wchar_t a = s[at + i], b = word[i];
        if (a >= L'A' && a <= L'Z') a = static_cast<wchar_t>(a + 32);
        if (a != b) return false;
    }
    return true;
}

using Token = NumberFormat::Token;
using Section = NumberFormat::Section;

void add_literal(Section& s, std::wstring_view text) {
    // Adjacent literals merge into one token, except onto an unsettled comma (count -1), which
    // must stay alone for settle_commas. Merging also makes "16" a single literal, which
    // take_fixed_denominator depends on.
    if (!s.tokens.empty() && s.tokens.back().kind == Token::Literal && s.tokens.back().count != -1) {
        s.tokens.back().text += text;
        return;
    }
    Token t{Token::Literal};
    t.text = text;
    s.tokens.push_back(t);
}

void add(Section& s, Token::Kind kind, int count = 0) {
    Token t{kind};
    t.count = count;
    s.tokens.push_back(t);
}

// A bracketed part: colour, condition, locale or currency tag, elapsed time.
bool read_bracket(std::wstring_view body, Section& s) {
    if (body.empty()) return false;
    // Example: body "$€-407" keeps "€"; without a hyphen everything after the dollar sign shows.
    if (body[0] == L'$') {  // [$€-407]: the symbol shows, the locale is ignored
        add_literal(s,
                    body.substr(1, body.find(L'-') == std::wstring_view::npos ? body.size() - 1 : body.find(L'-') - 1));
        return true;
    }
    if (body[0] == L'<' || body[0] == L'>' || body[0] == L'=') {
        // Two-character operators are stored as one letter: <= as 'l', >= as 'g', <> as 'n'.
        // Example: "<=100" sets op 'l' and operand 100.
        size_t n = 1;
        s.op = body[0];
        if (body.size() > 1 && body[1] == L'=') {
            s.op = body[0] == L'<' ? 'l' : body[0] == L'>' ? 'g' : '=';
            n = 2;
        } else if (body[0] == L'<' && body.size() > 1 && body[1] == L'>') {
            s.op = 'n';
            n = 2;
        }
        std::wstring number(body.substr(n));
        wchar_t* end = nullptr;
        s.operand = std::wcstod(number.c_str(), &end);
        // A condition with no number, or one wcstod cannot read, makes the whole code invalid.
        if (number.empty() || end == number.c_str()) return false;
        s.has_condition = true;
        return true;
    }
    wchar_t c = body[0] >= L'A' && body[0] <= L'Z' ? static_cast<wchar_t>(body[0] + 32) : body[0];
    // Only a body of one letter repeated is elapsed time, so [Magenta] starts like minutes but is
    // ignored. [mm] gives ElapsedMinutes with count 2, the width it is padded to.
    if (c == L'h' || c == L'm' || c == L's') {
        for (wchar_t k : body)
            if (k != body[0]) return true;  // not elapsed time: ignored like a colour
        add(s,
            c == L'h'   ? Token::ElapsedHours
            : c == L'm' ? Token::ElapsedMinutes
                        : Token::ElapsedSeconds,
            static_cast<int>(body.size()));
        return true;
    }
    // [DBNum1] to [DBNum3] choose the numeral set; any other digit falls through and is ignored.
    if (body.size() == 6 && starts_with_nocase(body, 0, L"dbnum") && body[5] >= L'1' && body[5] <= L'3') {
        s.dbnum = body[5] - L'0';
        return true;
    }
    return true;  // colours and the like
}

// Splits a section's text into tokens; false for what Excel would refuse.
bool read_section(std::wstring_view code, Section& s) {
    for (size_t i = 0; i < code.size();) {
        wchar_t c = code[i];
        wchar_t lower = c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
        // OR-ing 0x20 folds ASCII capitals to lowercase, so "MMM" and "mmm" are both a run of
        // three.
        auto run = [&](wchar_t letter) {  // length of a run of one letter, any case
            size_t n = 0;
            while (i + n < code.size() && (code[i + n] | 0x20) == letter) ++n;
            return static_cast<int>(n);
        };
        // Quoted text shows as written; a missing closing quote rejects the code.
        if (c == L'"') {
            size_t end = code.find(L'"', i + 1);
            if (end == std::wstring_view::npos) return false;
            add_literal(s, code.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == L'\\') {
            if (i + 1 >= code.size()) return false;
            add_literal(s, code.substr(i + 1, 1));
            i += 2;
        } else if (c == L'_') {  // room of the next character's width
            if (i + 1 >= code.size()) return false;
            add_literal(s, L" ");
            i += 2;
        } else if (c == L'*') {  // fills the column: no characters of its own
            if (i + 1 >= code.size()) return false;
            i += 2;
        } else if (c == L'[') {
            size_t end = code.find(L']', i);
            if (end == std::wstring_view::npos || !read_bracket(code.substr(i + 1, end - i - 1), s)) return false;
            i = end + 1;
        } else if (c == L'0' || c == L'#' || c == L'?') {
            Token t{Token::Digit};
            t.digit = c;
            s.tokens.push_back(t);
            ++i;
        } else if (c == L'.') {
            add(s, Token::Point);
            ++i;
        } else if (c == L'%') {
            add(s, Token::Percent);
            add_literal(s, L"%");
            ++i;
        } else if (lower == L'e' && i + 1 < code.size() && (code[i + 1] == L'+' || code[i + 1] == L'-')) {
            add(s, Token::Exponent, code[i + 1] == L'+');
            s.tokens.back().text = std::wstring(1, c);
            i += 2;
        } else if (c == L'/') {
            add(s, Token::Slash);
            ++i;
        } else if (c == L'@') {
            add(s, Token::TextAt);
            ++i;
        } else if (starts_with_nocase(code, i, L"general")) {
            add(s, Token::General);
            i += 7;
        } else if (starts_with_nocase(code, i, L"am/pm") || starts_with_nocase(code, i, L"a/p")) {
            size_t n = starts_with_nocase(code, i, L"am/pm") ? 5 : 3;
            add(s, Token::AmPm);
            s.tokens.back().text = code.substr(i, n);
            i += n;
        } else if (code.substr(i, 5) == L"上午/下午") {
            add(s, Token::AmPm);
            s.tokens.back().text = L"上午/下午";
            i += 5;
        } else if (lower == L'y') {
            int n = run(L'y');
            add(s, n <= 2 ? Token::Year2 : Token::Year4);
            i += n;
        } else if (lower == L'm') {
            int n = run(L'm');
            add(s, n == 1   ? Token::Month
                   : n == 2 ? Token::Month2
                   : n == 3 ? Token::MonthAbbr
                   : n == 4 ? Token::MonthFull
                            : Token::MonthLetter);
            i += n;
        } else if (lower == L'd') {
            int n = run(L'd');
            add(s, n == 1 ? Token::Day : n == 2 ? Token::Day2 : n == 3 ? Token::DayAbbr : Token::DayFull);
            i += n;
        } else if (lower == L'a' && run(L'a') >= 3) {
            int n = run(L'a');
            add(s, n == 3 ? Token::WeekdayCn : Token::WeekdayCnFull);
            i += n;
        } else if (lower == L'h') {
            int n = run(L'h');
            add(s, n == 1 ? Token::Hour : Token::Hour2);
            i += n;
        } else if (lower == L's') {
            int n = run(L's');
            add(s, n == 1 ? Token::Second : Token::Second2);
            i += n;
        } else if (lower == L'b' && i + 1 < code.size() && (code[i + 1] == L'1' || code[i + 1] == L'2')) {
            i += 2;  // calendar switch: the Gregorian one is kept
        } else if (c == L',') {
            Token comma{Token::Literal};  // sorted out later: grouping, scaling or a comma
            comma.text = L",";
            comma.count = -1;
            s.tokens.push_back(comma);
            ++i;
        } else {
            add_literal(s, code.substr(i, 1));
            ++i;
        }
    }
    return true;
}

// Relies on the order of Token::Kind: every kind declared from Year2 on counts as a date token.
bool is_date_token(Token::Kind k) { return k >= Token::Year2; }
bool is_hour(Token::Kind k) { return k == Token::Hour || k == Token::Hour2 || k == Token::ElapsedHours; }
bool is_second(Token::Kind k) { return k == Token::Second || k == Token::Second2 || k == Token::ElapsedSeconds; }

// What kinds of section the tokens make.
void note_kinds(Section& s) {
    // Any single date token makes the whole section a date section.
    for (const Token& k : s.tokens) {
        s.date |= is_date_token(k.kind);
        s.text_at |= k.kind == Token::TextAt;
        s.general |= k.kind == Token::General;
        s.twelve_hour |= k.kind == Token::AmPm;
    }
}

// An "m" or "mm" right after an hour or right before a second is a minute.
void settle_minutes(std::vector<Token>& t) {
    // Examples: in "h:mm" the nearest date token before mm is an hour, so it is a minute. In
    // "mm:ss" none comes before it and the next one is a second. In "yyyy-mm-dd" it stays a month.
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind != Token::Month && t[i].kind != Token::Month2) continue;
        bool minute = false;
        for (size_t k = i; k-- > 0;) {
            if (!is_date_token(t[k].kind)) continue;
            minute = is_hour(t[k].kind);
            break;
        }
        for (size_t k = i + 1; k < t.size() && !minute; ++k) {
            if (!is_date_token(t[k].kind)) continue;
            minute = is_second(t[k].kind);
            break;
        }
        if (minute) t[i].kind = t[i].kind == Token::Month ? Token::Minute : Token::Minute2;
    }
}

// A point and zeros after seconds are their fraction; other number
// characters of a date show as themselves.
void settle_date_numbers(std::vector<Token>& t) {
    std::vector<Token> out;
    for (size_t i = 0; i < t.size(); ++i) {
        // Example: "ss.00" becomes Second2 plus one SubSecond with count 2; at most three zeros
        // are taken, and any further ones show as literal zeros.
        if (t[i].kind == Token::Point && i > 0 && is_second(t[i - 1].kind) && i + 1 < t.size() &&
            t[i + 1].kind == Token::Digit && t[i + 1].digit == L'0') {
            int n = 0;
            while (i + 1 + n < t.size() && t[i + 1 + n].kind == Token::Digit && t[i + 1 + n].digit == L'0' && n < 3)
                ++n;
            Token sub{Token::SubSecond};
            sub.count = n;
            out.push_back(sub);
            i += n;
        } else if (t[i].kind == Token::Digit || t[i].kind == Token::Point || t[i].kind == Token::Slash) {
            Token lit{Token::Literal};
            lit.text = t[i].kind == Token::Digit   ? std::wstring(1, t[i].digit)
                       : t[i].kind == Token::Point ? L"."
                                                   : L"/";
            out.push_back(lit);
        } else {
            out.push_back(t[i]);
        }
    }
    t = out;
}

// A fixed denominator that starts with the literal at t[i]: its zeros read
// as digit placeholders ("?/10", "?/100"), so it runs on through them. Its
// tokens become one Denominator token.
void take_fixed_denominator(std::vector<Token>& t, size_t i) {
    // Example: "?/16" arrives as Digit '?', Slash, Literal "16"; the literal holds only digits, so
    // "16" becomes a Denominator with count 16. For "?/10" the literal "1" and then the Digit '0'
    // give 10. A literal "4 kg" keeps " kg" and stops the scan.
    std::wstring number;
    size_t end = i;
    for (; end < t.size(); ++end) {
        if (t[end].kind == Token::Digit && t[end].digit == L'0') {
            number += L'0';
            continue;
        }
        if (t[end].kind != Token::Literal || t[end].count == -1) break;
        size_t n = 0;
        while (n < t[end].text.size() && t[end].text[n] >= L'0' && t[end].text[n] <= L'9') ++n;
        number += t[end].text.substr(0, n);
        if (n < t[end].text.size()) {
            t[end].text.erase(0, n);
            break;
        }
    }
    Token den{Token::Denominator};
    // More than nine digits would overflow the int count, so such denominators are capped at
    // 999999999.
    den.count = number.size() > 9 ? 999999999 : static_cast<int>(std::wcstol(number.c_str(), nullptr, 10));
    t.erase(t.begin() + static_cast<long>(i), t.begin() + static_cast<long>(end));
    t.insert(t.begin() + static_cast<long>(i), den);
}

// A fraction's parts around its (last) slash. The digits right before the
// slash are the numerator, those before them (apart by something else) the
// whole part; after it the denominator's digits or its number.
void settle_fraction(Section& s) {
    auto& t = s.tokens;
    size_t slash = t.size();
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].kind == Token::Slash) slash = i;
    if (slash == t.size()) return;
    size_t k = slash;
    while (k > 0 && t[k - 1].kind == Token::Digit) t[--k].part = Token::Num;
    bool has_num = k < slash;
    bool has_den = false;
    for (size_t i = slash + 1; i < t.size(); ++i) {
        if (t[i].kind == Token::Digit) {
            t[i].part = Token::Den;
            has_den = true;
        } else if (t[i].kind == Token::Literal && !has_den && !t[i].text.empty() && t[i].text[0] >= L'1' &&
                   t[i].text[0] <= L'9') {
            take_fixed_denominator(t, i);
            has_den = true;
            break;
        } else if (has_den) {
            break;
        }
    }
    // Without digits on both sides the slash is plain text: "0/" shows a slash after the number.
    if (has_num && has_den) {
        s.fraction = true;
    } else {  // no fraction after all: the slash shows
        for (Token& x : t)
            if (x.part == Token::Num || x.part == Token::Den) x.part = Token::Int;
        t[slash].kind = Token::Literal;
        t[slash].text = L"/";
    }
}

// Parts of a number: integer, decimals, exponent (a fraction's are set).
void settle_number_parts(Section& s) {
    Token::Part part = Token::Int;
    bool seen_point = false;
    for (Token& x : s.tokens) {
        if (x.kind == Token::Point) {
            // Only the first point before any exponent is the decimal point; a second one, or one
            // in the exponent, shows as a dot.
            if (seen_point || part != Token::Int) {
                x.kind = Token::Literal;
                x.text = L".";
            }
            seen_point = true;
            part = Token::Frac;
        } else if (x.kind == Token::Exponent) {
            part = Token::Exp;
            s.exponent = true;
        } else if (x.kind == Token::Digit) {
            s.digits = true;
            // Fraction placeholders keep Num and Den; every other digit takes the part it stands
            // in.
            if (!s.fraction || (x.part != Token::Num && x.part != Token::Den)) x.part = part;
        } else if (x.kind == Token::Percent) {
            ++s.percent;
        }
    }
    // A section with both an exponent and a slash is filled as scientific.
    if (s.exponent && s.fraction) s.fraction = false;
}

// Commas: between integer digits they group thousands; right after the
// last digit before the point (or the end) each divides by 1000. Either way
// they show nothing.
void settle_commas(Section& s) {
    // Example: "#,##0,," has a comma between integer digits, which sets grouping, and two after
    // the last digit, each dividing by 1000, so 1234567890 shows as "1,235". A comma with no digit
    // before it, as in ",0", stays a shown comma.
    auto& t = s.tokens;
    for (size_t i = 0; i < t.size(); ++i) {
        if (!(t[i].kind == Token::Literal && t[i].count == -1)) continue;
        t[i].count = 0;
        bool digit_before = false, int_digit_after = false;
        for (size_t k = i; k-- > 0;) {
            // Looking back skips the commas of the same run; those already settled have empty
            // text.
            if (t[k].kind == Token::Literal && (t[k].text == L"," || t[k].text.empty())) continue;  // commas
            digit_before = t[k].kind == Token::Digit;
            break;
        }
        for (size_t k = i + 1; k < t.size(); ++k) {
            if (t[k].kind == Token::Digit && t[k].part == Token::Int) {
                int_digit_after = true;
                break;
            }
            if (t[k].kind == Token::Point || t[k].kind == Token::Exponent || t[k].kind == Token::Slash) break;
        }
        if (digit_before && int_digit_after) {
            s.grouping = true;
            t[i].text.clear();
        } else if (digit_before) {
            ++s.scale;
            t[i].text.clear();
        }
    }
    // Settled commas, now empty literals, are dropped so no later step sees them.
    std::vector<Token> kept;
    for (Token& x : t)
        if (!(x.kind == Token::Literal && x.text.empty())) kept.push_back(x);
    t = kept;
}

// Gives the tokens their roles: minutes among months, digits of a date's
// seconds, the parts of a number, grouping and scaling commas.
void settle_section(Section& s) {
    // Date sections skip the number passes, since their digits, points and slashes are already
    // literals.
    note_kinds(s);
    if (s.date) {
        settle_minutes(s.tokens);
        settle_date_numbers(s.tokens);
        return;
    }
    settle_fraction(s);
    settle_number_parts(s);
    settle_commas(s);
}

// ---------------------------------------------------------------- numbers

// What each placeholder of one part shows of an integer given as decimal
// digits ("" for zero): right-aligned, the first placeholder taking any
// extra digits, with a comma after every third digit from the right when
// grouping.
std::vector<std::wstring> integer_slots(const std::vector<Token>& t, Token::Part part, const std::string& digits,
                                        bool grouping) {
    // Example: "#,##0" with digits "1234567" and grouping has four places. The first slot takes
    // "1,234," and the others "5", "6" and "7", giving "1,234,567". With digits "" (zero) only the
    // '0' slot shows, as "0".
    int places = 0;
    for (const Token& x : t)
        if (x.kind == Token::Digit && x.part == part) ++places;
    std::vector<std::wstring> slots(static_cast<size_t>(places));
    int n = static_cast<int>(digits.size());
    auto emit = [&](std::wstring& out, wchar_t ch, int position) {  // position: digits to its right
        out += ch;
        if (grouping && position > 0 && position % 3 == 0) out += L',';
    };
    int slot = 0;
    for (const Token& x : t) {
        if (x.kind != Token::Digit || x.part != part) continue;
        std::wstring& out = slots[static_cast<size_t>(slot)];
        // Negative when the number has fewer digits than placeholders: "000" with "5" gives -2 and
        // -1 for the first two slots, which show padding zeros, so "005".
        int first_digit = n - (places - slot);  // the digit this placeholder shows
        if (slot == 0)
            for (int k = 0; k < first_digit; ++k) emit(out, static_cast<wchar_t>(digits[k]), n - 1 - k);
        if (first_digit >= 0) emit(out, static_cast<wchar_t>(digits[first_digit]), n - 1 - first_digit);
        else if (x.digit == L'0') emit(out, L'0', places - 1 - slot);
        else if (x.digit == L'?') out += L' ';
        ++slot;
    }
    return slots;
}

// A value below 1 (point 0 or less) gives "", and the placeholders then decide what shows.
std::string integer_digits(const Decimal& d) {
    std::string s;
    for (int i = 0; i < d.point; ++i) s += i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
    return s;
}

// Example: digits "125" with point 1 and count 3 give "250"; with point -1 they give "012".
std::string fraction_digits(const Decimal& d, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        int at = d.point + i;
        s += at >= 0 && at < static_cast<int>(d.digits.size()) ? d.digits[at] : '0';
    }
    return s;
}

int count_digits(const std::vector<Token>& t, Token::Part part) {
    int n = 0;
    for (const Token& x : t)
        if (x.kind == Token::Digit && x.part == part) ++n;
    return n;
}

// The fraction nearest to rest (0 <= rest < 1): over the section's fixed
// denominator, or the closest one whose denominator has at most as many
// digits as its placeholders.
void nearest_fraction(const std::vector<Token>& t, double rest, long long& num, long long& den) {
    den = 1;
    num = 0;
    const Token* fixed = nullptr;
    for (const Token& k : t)
        if (k.kind == Token::Denominator) fixed = &k;
    // With a fixed denominator the numerator is rounded and may equal it: 0.99 over 4 gives 4/4.
    if (fixed) {
        den = fixed->count;
        num = std::llround(rest * static_cast<double>(den));
        return;
    }
    int places = count_digits(t, Token::Den);
    long long most = 1;
    // Denominators run up to 10^places - 1, but growth stops at 100000, so at most 99999 are
    // tried.
    for (int i = 0; i < places && most < 100000; ++i) most *= 10;
    double best = 2;
    for (long long d = 1; d < most; ++d) {
        long long n = std::llround(rest * static_cast<double>(d));
        double error = std::fabs(rest - static_cast<double>(n) / static_cast<double>(d));
        if (error < best - 1e-12) {
            best = error;
            den = d;
            num = n;
        }
    }
}

// Fills the tokens of a fraction section with x (scaled, not negative).
std::wstring fraction_section(const Section& s, double x) {
    const auto& t = s.tokens;
    bool whole_part = count_digits(t, Token::Int) > 0;
    double whole = whole_part ? std::floor(x) : 0;
    long long num, den;
    nearest_fraction(t, x - whole, num, den);
    // Rounding can reach a whole: 2.99 with "# ?/?" picks 1/1, which carries into 3 with no
    // fraction.
    if (whole_part && num == den) {
        whole += 1;
        num = 0;
    }
    std::string whole_digits = whole >= 1 ? std::to_string(static_cast<long long>(whole)) : "";
    // A whole number keeps the fraction's room: "# ?/?" shows 3 as "3" followed by spaces where
    // the numerator, slash and denominator would be.
    bool blank = num == 0 && whole_part;  // a whole number: room where the fraction goes
    if (blank && whole_digits.empty()) whole_digits = "0";
    auto ints = integer_slots(t, Token::Int, whole_digits, s.grouping);
    auto nums = integer_slots(t, Token::Num, num ? std::to_string(num) : "", false);
    // The denominator is left-aligned: its room goes after the digits.
    std::string den_digits = std::to_string(den);
    std::vector<std::wstring> dens;
    for (const Token& k : t) {
        if (k.kind != Token::Digit || k.part != Token::Den) continue;
        size_t i = dens.size();
        dens.push_back(i < den_digits.size() ? std::wstring(1, static_cast<wchar_t>(den_digits[i]))
                       : k.digit == L'?'     ? L" "
                                             : L"");
    }
    if (!dens.empty() && den_digits.size() > dens.size())
        dens.back() += std::wstring(den_digits.begin() + static_cast<long>(dens.size()), den_digits.end());
    auto hide = [&](const std::wstring& w) { return blank ? std::wstring(w.size(), L' ') : w; };
    std::wstring out;
    size_t int_at = 0, num_at = 0, den_at = 0;
    for (const Token& k : t) {
        if (k.kind == Token::Digit && k.part == Token::Int) out += ints[int_at++];
        else if (k.kind == Token::Digit && k.part == Token::Num) out += hide(nums[num_at++]);
        else if (k.kind == Token::Digit && k.part == Token::Den) out += hide(dens[den_at++]);
        else if (k.kind == Token::Slash) out += blank ? L" " : L"/";
        else if (k.kind == Token::Denominator) out += hide(std::to_wstring(k.count));
        else if (k.kind == Token::Literal) out += k.text;
        else if (k.kind == Token::General) out += general_text(x);
    }
    return out;
}

// x rounded to the section's decimals; in a scientific section its mantissa,
// with the exponent in exponent: a multiple of the integer placeholders'
// count when there are several (engineering notation).
Decimal rounded(const Section& s, double x, int decimals, int& exponent) {
    // Example: "##0.0E+0" has three integer places, so 12345 (e10 4) takes exponent 3 and mantissa
    // 12.345, rounded to 12.3, showing as "12.3E+3".
    exponent = 0;
    Decimal d = x == 0 ? Decimal{} : to_decimal(x);
    if (s.exponent && x != 0) {
        int places = std::max(1, count_digits(s.tokens, Token::Int));
        int e10 = d.point - 1;
        auto pick = [&](int e) {
            // floor keeps negative exponents on multiples too: e10 of -1 with three places gives
            // -3, not 0.
            if (places > 1) return static_cast<int>(std::floor(static_cast<double>(e) / places)) * places;
            return e;
        };
        exponent = pick(e10);
        Decimal m = d;
        m.point -= exponent;
        Decimal r = round_to(m, m.point + decimals);
        // Example with "0.0E+0": 999.96 first gets exponent 2 and mantissa 9.9996, which rounds to
        // 10.0. The exponent moves to 3 and the exact value is rounded again to 1.0, giving
        // "1.0E+3".
        if (!r.digits.empty() && r.point - 1 + exponent != e10 && pick(r.point - 1 + exponent) != exponent) {
            exponent = pick(r.point - 1 + exponent);  // rounding reached the next power
            m = d;
            m.point -= exponent;
            r = round_to(m, m.point + decimals);
        }
        d = r;
    } else {
        d = round_to(d, d.point + decimals);
    }
    // A value that rounds to nothing gets point 0, so integer_digits and fraction_digits read it
    // as zero.
    if (d.digits.empty()) d.point = 0;
    return d;
}

// Fills the tokens of a plain or scientific section with x (scaled, not
// negative).
std::wstring decimal_section(const Section& s, double x) {
    // Example: "#,##0.00" with 1234567.891 rounds to digits "123456789" with point 7. That gives
    // integer "1234567" and decimals "89", shown as "1,234,567.89".
    const auto& t = s.tokens;
    int decimals = count_digits(t, Token::Frac);
    int exponent = 0;
    Decimal d = rounded(s, x, decimals, exponent);
    std::string int_digits = integer_digits(d);
    std::string frac = fraction_digits(d, decimals);
    size_t significant = frac.find_last_not_of('0');
    significant = significant == std::string::npos ? 0 : significant + 1;
    std::string exp_digits = exponent == 0 ? "" : std::to_string(std::abs(exponent));
    auto ints = integer_slots(t, Token::Int, int_digits, s.grouping);
    auto exps = integer_slots(t, Token::Exp, exp_digits, false);
    // With exponent 0 the digits are "", so a last exponent slot of '#' would show nothing; it is
    // forced to "0" so the text reads E+0.
    if (s.exponent && exp_digits.empty() && !exps.empty() && exps.back().empty()) exps.back() = L"0";
    std::wstring out;
    size_t int_at = 0, exp_at = 0;
    int frac_seen = 0;
    for (const Token& k : t) {
        if (k.kind == Token::Digit && k.part == Token::Int) {
            out += ints[int_at++];
        } else if (k.kind == Token::Digit && k.part == Token::Frac) {
            int i = frac_seen++;
            // Places past the last nonzero decimal show '0' as a zero, '?' as a space and '#' as
            // nothing: "0.0#" shows 1.5 as "1.5".
            if (i < static_cast<int>(significant) || k.digit == L'0') out += static_cast<wchar_t>(frac[i]);
            else if (k.digit == L'?') out += L' ';
        } else if (k.kind == Token::Point) {
            // Without integer placeholders the whole digits still show, right
            // before the point (".0" shows 45.6 as "45.6", 0.6 as ".6").
            if (ints.empty()) out += std::wstring(int_digits.begin(), int_digits.end());
            out += L'.';
        } else if (k.kind == Token::Exponent) {
            out += k.text;
            if (exponent < 0) out += L'-';
            else if (k.count) out += L'+';
        } else if (k.kind == Token::Digit && k.part == Token::Exp) {
            out += exps[exp_at++];
        } else if (k.kind == Token::Literal) {
            out += k.text;
        } else if (k.kind == Token::General) {
            out += general_text(x);
        }
    }
    return out;
}

// Fills the tokens of a plain, scientific or fraction number section.
std::wstring number_section(const Section& s, double value) {
    // Examples: "0.0%" with 0.1234 gives x = 12.34, and "0," with 2500 gives x = 2.5, shown as
    // "3". The sign is left out here and added by number_text.
    double x = std::fabs(value) * std::pow(100.0, s.percent) / std::pow(1000.0, s.scale);
    if (!std::isfinite(x) || (s.fraction && x >= 1e15)) return L"########";  // wider than any column
    return s.fraction ? fraction_section(s, x) : decimal_section(s, x);
}

// ---------------------------------------------------------------- Chinese numerals

struct Numerals {
    const wchar_t* digits;  // 0-9 as counted ("一千零一")
    wchar_t plain_zero;     // a zero read digit by digit (decimals, leading zeros)
    const wchar_t* units;   // tens, hundreds, thousands
    bool short_ten;         // "十二" rather than "一十二"
};

// Indexed by dbnum - 1, so dbnum must be 1 to 3, as read_bracket allows.
const Numerals kNumerals[] = {
    {L"零一二三四五六七八九", L'○', L"十百千", true},
    {L"零壹贰叁肆伍陆柒捌玖", L'零', L"拾佰仟", false},
    {L"０１２３４５６７８９", L'０', L"十百千", false},
};

// An integer without leading zeros in counted form: groups of four digits
// under 万, 亿, 万亿 ..., one zero for any run of zeros between digits.
std::wstring counted(const std::string& digits, const Numerals& n) {
    // Example with the first set: "10020" has groups "1" and "0020". The first gives 一 and 万; the
    // second skips its zeros, then gives 零二十, so the result is 一万零二十. Zeros at the end of a group
    // are never written.
    std::wstring out;
    int len = static_cast<int>(digits.size());
    int groups = (len + 3) / 4;
    bool zero = false;
    for (int g = groups - 1; g >= 0; --g) {
        int end = len - 4 * g, start = std::max(0, end - 4);
        bool any = false;
        for (int i = start; i < end; ++i) {
            int d = digits[static_cast<size_t>(i)] - '0', place = end - 1 - i;
            if (d == 0) {
                // A zero only counts once something has been written, so leading zeros never show.
                // The flag carries across groups: "10001" gives 一万零一.
                zero = !out.empty();
                continue;
            }
            if (zero) out += n.digits[0];
            zero = false;
            // With short_ten a leading 1 in the tens is left out: "12" gives 十二 in the first set
            // but 壹拾贰 in the second.
            if (!(n.short_ten && out.empty() && d == 1 && place == 1)) out += n.digits[d];
            if (place > 0) out += n.units[place - 1];
            any = true;
        }
        if (any) {
            // Odd groups add 万 and every two groups add one 亿, so g = 3 gives 万亿; a group of all
            // zeros adds no unit.
            if (g % 2) out += L'万';
            for (int k = 0; k < g / 2; ++k) out += L'亿';
        }
    }
    return out;
}

// The digits of a shown number in Chinese numerals: whole numbers counted,
// decimals and exponents digit by digit. Grouping commas go with counting.
std::wstring chinese_numerals(const std::wstring& text, int dbnum, bool grouped, bool one_by_one = false) {
    // Each run of ASCII digits is converted; other characters pass through unchanged.
    const Numerals& n = kNumerals[dbnum - 1];
    auto is_digit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
    std::wstring out;
    for (size_t i = 0; i < text.size();) {
        if (!is_digit(text[i])) {
            out += text[i++];
            continue;
        }
        auto exponent_at = [&](size_t k) { return text[k] == L'E' || text[k] == L'e'; };
        // Digits after a point, or after E, E+ or E- of an exponent, are read one by one, as are
        // all digits when one_by_one is set for years.
        bool plain =
            one_by_one || (i > 0 && (text[i - 1] == L'.' || exponent_at(i - 1) ||
                                     ((text[i - 1] == L'+' || text[i - 1] == L'-') && i > 1 && exponent_at(i - 2))));
        std::string run;
        size_t j = i;
        for (; j < text.size(); ++j) {
            if (is_digit(text[j])) run += static_cast<char>(text[j]);
            else if (!(grouped && text[j] == L',' && j + 1 < text.size() && is_digit(text[j + 1]))) break;
        }
        // Leading zeros of a counted run are spelled with plain_zero: "0.5" becomes ○.五.
        size_t lead = plain ? run.size() : std::min(run.find_first_not_of('0'), run.size());
        for (size_t k = 0; k < lead; ++k) out += run[k] == '0' ? n.plain_zero : n.digits[run[k] - '0'];
        if (lead < run.size()) out += counted(run.substr(lead), n);
        i = j;
    }
    return out;
}

// ---------------------------------------------------------------- dates

struct DateParts {
    int year, month, day, weekday;   // weekday 0 Sunday
    long long hour, minute, second;  // of the day
    long long sub;                   // fraction of the second, in units of 10^-sub_digits
    double serial;
};

using reader::civil_from_days;  // days since 1970-01-01

const wchar_t* const kMonths[] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                  L"July",    L"August",   L"September", L"October", L"November", L"December"};
const wchar_t* const kDays[] = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday"};
const wchar_t* const kDaysCn = L"日一二三四五六";

// Pads with leading zeros up to width; longer values are not cut.
std::wstring padded(long long v, int width) {
    std::wstring s = std::to_wstring(v);
    while (static_cast<int>(s.size()) < width) s.insert(s.begin(), L'0');
    return s;
}

std::wstring date_section(const Section& s, double value, bool date1904) {
    // Beyond 31 December 9999 or before the first day Excel shows hashes.
    double last = date1904 ? 2957003 : 2958465;
    // last is the serial of the last day the system can show; a value from the day after it on, or
    // below 0, shows hashes.
    if (value < 0 || value >= last + 1) return L"########";
    int sub_digits = 0;
    for (const Token& k : s.tokens)
        if (k.kind == Token::SubSecond) sub_digits = std::max(sub_digits, k.count);
    long long unit = 1;
    for (int i = 0; i < sub_digits; ++i) unit *= 10;
    // The time rounds to the smallest unit shown; the fields then truncate.
    long long total = std::llround(value * 86400.0 * static_cast<double>(unit));
    long long days = total / (86400 * unit);
    long long in_day = total % (86400 * unit);
    int y, m, d;
    // In the 1904 system serial 0 maps to civil day -24107, and every serial is a plain offset
    // from it.
    if (date1904) {
        civil_from_days(days - 24107, y, m, d);
    } else if (days == 0) {
        y = 1900, m = 1, d = 0;
    } else if (days == 60) {
        y = 1900, m = 2, d = 29;
    } else {
        civil_from_days(days - (days < 60 ? 25568 : 25569), y, m, d);
    }
    // Example: serial 61 gives (61 + 6) % 7 = 4, Thursday in kDays.
    int weekday = static_cast<int>((days + (date1904 ? 5 : 6)) % 7);
    long long seconds = in_day / unit, sub = in_day % unit;
    long long hour = seconds / 3600, minute = seconds / 60 % 60, second = seconds % 60;
    long long all_seconds = total / unit;
    std::wstring out;
    bool am = hour < 12;
    // Chinese numerals: years digit by digit (二○一六), the rest counted (十二月).
    auto cn = [&](std::wstring digits, bool year = false) {
        return s.dbnum ? chinese_numerals(digits, s.dbnum, false, year) : digits;
    };
    for (const Token& k : s.tokens) {
        switch (k.kind) {
        case Token::Literal: out += k.text; break;
        case Token::Year2: out += cn(padded(y % 100, 2), true); break;
        case Token::Year4: out += cn(padded(y, 4), true); break;
        case Token::Month: out += cn(std::to_wstring(m)); break;
        case Token::Month2: out += cn(padded(m, 2)); break;
        case Token::MonthAbbr: out += std::wstring(kMonths[m - 1]).substr(0, 3); break;
        case Token::MonthFull: out += kMonths[m - 1]; break;
        case Token::MonthLetter: out += kMonths[m - 1][0]; break;
        case Token::Day: out += cn(std::to_wstring(d)); break;
        case Token::Day2: out += cn(padded(d, 2)); break;
        case Token::DayAbbr: out += std::wstring(kDays[weekday]).substr(0, 3); break;
        case Token::DayFull: out += kDays[weekday]; break;
        case Token::WeekdayCn: out += kDaysCn[weekday]; break;
        case Token::WeekdayCnFull: out += std::wstring(L"星期") + kDaysCn[weekday]; break;
        case Token::Hour:
        case Token::Hour2: {
            // With AM/PM anywhere in the section, hours 0 and 12 show as 12, and hour 13 shows as
            // 1.
            long long h = s.twelve_hour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
            out += cn(k.kind == Token::Hour ? std::to_wstring(h) : padded(h, 2));
            break;
        }
        case Token::Minute: out += cn(std::to_wstring(minute)); break;
        case Token::Minute2: out += cn(padded(minute, 2)); break;
        case Token::Second: out += cn(std::to_wstring(second)); break;
        case Token::Second2: out += cn(padded(second, 2)); break;
        // Each SubSecond shows the first count digits of a fraction rounded to the most digits any
        // of them asks for.
        case Token::SubSecond: out += L"." + padded(sub, sub_digits).substr(0, static_cast<size_t>(k.count)); break;
        case Token::AmPm: {
            const std::wstring& w = k.text;
            // AM/PM and A/P keep the case written: "am/pm" gives "am" or "pm", and "A/P" gives "A"
            // or "P".
            if (w == L"上午/下午") out += am ? L"上午" : L"下午";
            else if (w.size() == 5) out += am ? w.substr(0, 2) : w.substr(3, 2);
            else out += am ? w.substr(0, 1) : w.substr(2, 1);
            break;
        }
        // Elapsed fields count from serial 0, not within a day: [h] shows 1.5 as 36, padded to the
        // bracket's letter count.
        case Token::ElapsedHours: out += padded(all_seconds / 3600, k.count); break;
        case Token::ElapsedMinutes: out += padded(all_seconds / 60, k.count); break;
        case Token::ElapsedSeconds: out += padded(all_seconds, k.count); break;
        case Token::General: out += general_text(value); break;
        default: break;
        }
    }
    return out;
}

// A section without a condition holds for every value.
bool holds(const Section& s, double v) {
    switch (s.op) {
    case '<': return v < s.operand;
    case '>': return v > s.operand;
    case '=': return v == s.operand;
    case 'l': return v <= s.operand;
    case 'g': return v >= s.operand;
    case 'n': return v != s.operand;
    default: return true;
    }
}

}  // namespace

NumberFormat::NumberFormat(std::wstring_view code) {
    // Sections split at semicolons outside quotes, escapes and brackets.
    std::vector<std::wstring_view> parts;
    size_t start = 0;
    bool quoted = false, bracket = false;
    for (size_t i = 0; i < code.size(); ++i) {
        wchar_t c = code[i];
        if (quoted) {
            quoted = c != L'"';
        } else if (bracket) {
            bracket = c != L']';
        } else if (c == L'"') {
            quoted = true;
        } else if (c == L'[') {
            bracket = true;
        } else if (c == L'\\' || c == L'_' || c == L'*') {
            ++i;
        } else if (c == L';') {
            parts.push_back(code.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(code.substr(start));
    // Returning here leaves sections_ empty, the General behaviour. That happens for an empty
    // code, more than four sections, or an open quote or bracket.
    if (code.empty() || parts.size() > 4 || quoted || bracket) return;
    // A code of just General, in any case, is left empty too.
    if (parts.size() == 1 && starts_with_nocase(parts[0], 0, L"general") && parts[0].size() == 7) return;
    std::vector<Section> sections(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        // One bad section rejects the whole code, since sections_ is set only after all have been
        // read.
        if (!read_section(parts[i], sections[i])) return;
        settle_section(sections[i]);
    }
    sections_ = std::move(sections);
}

bool NumberFormat::is_date() const { return !sections_.empty() && sections_[0].date; }

const NumberFormat::Section* NumberFormat::section_for(double v, bool& drop_sign) const {
    drop_sign = false;
    size_t n = sections_.size();
    // A text section (the fourth, or an only section with "@") shows no numbers.
    size_t numeric = n == 4 ? 3 : n;
    if (numeric == 1 && sections_[0].text_at) return nullptr;
    bool conditions = sections_[0].has_condition || (numeric > 1 && sections_[1].has_condition);
    if (!conditions) {
        if (numeric == 1) return &sections_[0];
        // Without conditions, two sections send zero to the first and negatives to the second;
        // with three, zero goes to the third. Negatives lose their sign in their own section:
        // "0;(0)" shows -5 as "(5)".
        if (v > 0 || (v == 0 && numeric == 2)) return &sections_[0];
        if (v < 0) {
            drop_sign = true;
            return &sections_[1];
        }
        return &sections_[2];
    }
    // With conditions the first section is tried first, then the second. A second section without
    // a condition takes the rest when there are two sections and only negatives otherwise; a third
    // takes whatever is left.
    if (holds(sections_[0], v)) return &sections_[0];
    if (numeric > 1) {
        const Section& second = sections_[1];
        if (second.has_condition ? holds(second, v) : numeric == 2 || v < 0) {
            // A second section without a condition drops the sign of negatives. One with < or <= a
            // non-positive operand, as [<0], does too, while [<5] keeps it.
            drop_sign = !second.has_condition ? v < 0 : (second.op == '<' || second.op == 'l') && second.operand <= 0;
            return &second;
        }
        if (numeric > 2) return &sections_[2];
    }
    // When no section fits, number_text shows hashes, or General when there is only one section.
    return nullptr;
}

std::wstring NumberFormat::number_text(double value, bool date1904) const {
    if (!std::isfinite(value)) return L"#NUM!";
    if (sections_.empty()) return general_text(value);
    bool drop_sign = false;
    const Section* s = section_for(value, drop_sign);
    if (!s) {
        if (sections_.size() == 1) return general_text(value);
        return L"########";  // no section takes the number
    }
    if (s->date) return date_section(*s, value, date1904);
    auto shown = [&](const std::wstring& text) {
        return s->dbnum ? chinese_numerals(text, s->dbnum, s->grouping) : text;
    };
    // In a section with General and no digit placeholders, General fills in between the literals.
    // Its sign is dropped only when the section took the negatives.
    if (!s->digits && s->general) {
        std::wstring out;
        for (const Token& k : s->tokens) {
            if (k.kind == Token::Literal) out += k.text;
            else if (k.kind == Token::General) out += shown(general_text(drop_sign ? std::fabs(value) : value));
        }
        return out;
    }
    // Example: a third section "-" shows zero as "-". A negative keeps a leading "-" here unless
    // its section dropped the sign.
    if (!s->digits) {  // literals only: "-" for zeros and the like
        std::wstring out = value < 0 && !drop_sign ? L"-" : L"";
        for (const Token& k : s->tokens)
            if (k.kind == Token::Literal) out += k.text;
        return out;
    }
    std::wstring body = shown(number_section(*s, value));
    // Example: "0.0" alone takes -1.25, which rounds half up on its magnitude to 1.3 and shows as
    // "-1.3".
    if (value < 0 && !drop_sign) {
        // A number that rounds to nothing keeps its sign only when a digit shows.
        return L"-" + body;
    }
    return body;
}

// Only a fourth section, or a single section with @, formats text: @ inserts the text, and tokens
// other than literals are ignored. With any other code the text comes back unchanged.
std::wstring NumberFormat::text_text(std::wstring text) const {
    const Section* s = nullptr;
    if (sections_.size() == 4) s = &sections_[3];
    else if (!sections_.empty() && sections_[0].text_at) s = &sections_[0];
    if (!s) return text;
    std::wstring out;
    for (const Token& k : s->tokens) {
        if (k.kind == Token::Literal) out += k.text;
        else if (k.kind == Token::TextAt) out += text;
    }
    return out;
}

std::wstring general_text(double value) {
    if (!std::isfinite(value)) return L"#NUM!";
    if (value == 0) return L"0";
    std::wstring sign = value < 0 ? L"-" : L"";
    Decimal exact = to_decimal(std::fabs(value));
    int exponent = exact.point - 1;
    // Example: 1234.5678901234 has 4 integer digits, leaving 6 decimals in 11 characters, so it
    // shows as "1234.56789". Exponents outside -4 to 10 go straight to scientific.
    if (exponent >= -4 && exponent < kWidth) {
        // Fixed: integer digits plus as many decimals as the width leaves.
        int int_digits = exact.point > 0 ? exact.point : 1;
        int decimals = kWidth - int_digits - 1;
        if (decimals < 0) decimals = 0;
        Decimal d = round_to(exact, exact.point + decimals);
        if (d.digits.empty()) return L"0";
        // Rounding can add a digit: 99999999999.5 rounds to a 12-digit 100000000000 and falls back
        // to scientific, 1E+11.
        if (d.point <= kWidth) return sign + fixed_text(d);
    }
    return sign + scientific_text(exact);
}

std::wstring_view builtin_format_code(uint16_t index) {
    static const wchar_t* const kCodes[] = {
        L"General",
        L"0",
        L"0.00",
        L"#,##0",
        L"#,##0.00",
        L"\"¥\"#,##0;\"¥\"\\-#,##0",
        L"\"¥\"#,##0;[Red]\"¥\"\\-#,##0",
        L"\"¥\"#,##0.00;\"¥\"\\-#,##0.00",
        L"\"¥\"#,##0.00;[Red]\"¥\"\\-#,##0.00",
        L"0%",
        L"0.00%",
        L"0.00E+00",
        L"# ?/?",
        L"# ??"
        L"/??",
        L"yyyy/m/d",
        L"d-mmm-yy",
        L"d-mmm",
        L"mmm-yy",
        L"h:mm AM/PM",
        L"h:mm:ss AM/PM",
        L"h:mm",
        L"h:mm:ss",
        L"yyyy/m/d h:mm",
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        L"yyyy\"年\"m\"月\"",
        L"m\"月\"d\"日\"",
        L"m\"月\"d\"日\"",
        L"m-d-yy",
        L"yyyy\"年\"m\"月\"d\"日\"",
        L"h\"时\"mm\"分\"",
        L"h\"时\"mm\"分\"ss\"秒\"",
        L"上午/下午h\"时\"mm\"分\"",
        L"上午/下午h\"时\"mm\"分\"ss\"秒\"",
        L"yyyy\"年\"m\"月\"",
        L"#,##0_);(#,##0)",
        L"#,##0_);[Red](#,##0)",
        L"#,##0.00_);(#,##0.00)",
        L"#,##0.00_);[Red](#,##0.00)",
        L"_ * #,##0_ ;_ * \\-#,##0_ ;_ * \"-\"_ ;_ @_ ",
        L"_ \"¥\"* #,##0_ ;_ \"¥\"* \\-#,##0_ ;_ \"¥\"* \"-\"_ ;_ @_ ",
        L"_ * #,##0.00_ ;_ * \\-#,##0.00_ ;_ * \"-\"??_ ;_ @_ ",
        L"_ \"¥\"* #,##0.00_ ;_ \"¥\"* \\-#,##0.00_ ;_ \"¥\"* \"-\"??_ ;_ @_ ",
        L"mm:ss",
        L"[h]:mm:ss",
        L"mm:ss.0",
        L"##0.0E+0",
        L"@",
        L"yyyy\"年\"m\"月\"",
        L"m\"月\"d\"日\"",
        L"yyyy\"年\"m\"月\"",
        L"m\"月\"d\"日\"",
        L"m\"月\"d\"日\"",
        L"上午/下午h\"时\"mm\"分\"",
        L"上午/下午h\"时\"mm\"分\"ss\"秒\"",
        L"yyyy\"年\"m\"月\"",
        L"m\"月\"d\"日\"",
    };
    // An index past the table or on a null entry gives an empty view, which NumberFormat takes as
    // General.
    if (index >= sizeof kCodes / sizeof kCodes[0] || !kCodes[index]) return {};
    return kCodes[index];
}

}  // namespace excel_standin
