// Data validation, defined names, conditional formats that colour a range,
// splitting text into columns and transposing.
#include <functional>

#include "excel/chain.h"
#include "excel/constants.h"
#include "excel/excel_sheet.h"

namespace excel {

namespace {

// What Validation.Delete takes away besides the rule itself.
const char* const kValidationSettings[] = {"IgnoreBlank",  "InCellDropdown", "ShowInput",  "InputTitle",
                                           "InputMessage", "ShowError",      "ErrorTitle", "ErrorMessage"};

// A range's validation as read before it is replaced, to put back when the
// new rule is refused.
struct SavedValidation {
    // False when the range had no rule, and restore_validation then does nothing.
    bool present = false;
    Args rule;  // Type, AlertStyle, Operator, Formula1, Formula2: missing where unread
    // Only the settings that could be read, each with its member name, in kValidationSettings
    // order.
    std::vector<std::pair<const char*, Variant>> settings;
};

// A read that sets the last-error text yields Missing, so a later Add takes Excel's own default
// for that argument.
Arg read_or_missing(const ComObject& validation, const char* member) {
    Variant value = validation.get_variant(member);
    if (!com_last_error_text().empty()) return kMissing;
    return value;
}

SavedValidation save_validation(const ComObject& validation) {
    SavedValidation saved;
    Variant type = validation.get_variant("Type");
    // No rule on the range: Excel refuses to read its type.
    if (!com_last_error_text().empty()) return saved;
    saved.present = true;
    saved.rule = {type, read_or_missing(validation, "AlertStyle"), read_or_missing(validation, "Operator"),
                  read_or_missing(validation, "Formula1"), read_or_missing(validation, "Formula2")};
    // Unreadable settings are left out instead of being written back as empty values.
    for (const char* member : kValidationSettings) {
        Variant value = validation.get_variant(member);
        if (com_last_error_text().empty()) saved.settings.emplace_back(member, value);
    }
    return saved;
}

void restore_validation(const ComObject& validation, const SavedValidation& saved) {
    if (!saved.present) return;
    // The rule goes back first, since the settings belong to a rule and are set on it afterwards.
    validation.call("Add", saved.rule);
    for (const auto& setting : saved.settings) validation.put(setting.first, {setting.second});
}

// The new format is added first; only once it is there do the range's
// formats of the same type, which it replaces, go. Formats of other types
// stay. A refused add leaves the range as it was.
void highlight(const ComObject& app, const Opt<int>& sheet, const Text& range, int type, int color,
               const std::function<ComObject(const ComObject&)>& add) {
    ComObject conditions = worksheet(app, sheet).get("Range", {range}).get("FormatConditions");
    // Formats of the type being replaced are gathered before add, so the new format, which has the
    // same type, is not among them and is not deleted.
    std::vector<ComObject> replaced;
    int count = conditions.get_int("Count");
    for (int i = 1; i <= count; ++i) {
        ComObject condition = conditions.get("Item", {i});
        if (condition.get_int("Type") == type) replaced.push_back(condition);
    }
    ComObject rule = add(conditions);
    // An empty rule means Excel refused the add, and the old formats stay untouched.
    if (rule.empty()) return;
    // The rule itself, not Item(Count): other formats stay and priorities
    // reorder the collection.
    rule.call("SetFirstPriority");
    rule.get("Interior").put("Color", {color});
    // Deleted through the held objects, not by index, since SetFirstPriority and each delete
    // reorder the collection.
    for (const ComObject& condition : replaced) condition.call("Delete");
}

}  // namespace

void ExcelSheet::set_validation_input(Opt<int> sheet, const Text& range, Opt<bool> show, const Text& title,
                                      const Text& message) {
    ComObject validation = worksheet(app(), sheet).get("Range", {range}).get("Validation");
    // These puts change only the messages of whatever rule the range holds.
    validation.put("ShowInput", {show.value_or(true)});
    validation.put("InputTitle", {title});
    validation.put("InputMessage", {message});
}

void ExcelSheet::set_validation_error(Opt<int> sheet, const Text& range, Opt<bool> show, const Text& title,
                                      const Text& message) {
    ComObject validation = worksheet(app(), sheet).get("Range", {range}).get("Validation");
    validation.put("ShowError", {show.value_or(true)});
    validation.put("ErrorTitle", {title});
    validation.put("ErrorMessage", {message});
}

void ExcelSheet::circle_invalid(Opt<bool> show) {
    // An omitted flag clears the circles.
    app().get("ActiveSheet").call(show.value_or(false) ? "CircleInvalid" : "ClearCircles");
}

// A range holds one rule, so the old one must go before Add; when Add
// refuses the new rule the old one is put back with its messages.
void ExcelSheet::add_validation(Opt<int> sheet, const Text& range, int type, Opt<int> op, const Text& formula1,
                                Opt<Text> formula2, Opt<int> alert_style) {
    // Types outside xlValidateInputOnly to xlValidateCustom are ignored, with nothing changed.
    if (type < xlValidateInputOnly || type > xlValidateCustom) return;
    ComObject validation = worksheet(app(), sheet).get("Range", {range}).get("Validation");
    // Input-only means no rule here: the old rule is removed and nothing is added.
    if (type == xlValidateInputOnly) {
        validation.call("Delete");
        return;
    }
    // The argument order is Add's: Type, AlertStyle, Operator, Formula1, then Formula2.
    Args rule = {type, alert_style.value_or(xlValidAlertStop), op.value_or(xlBetween), formula1};
    // Formula2 goes only with types that take a comparison; a list or a custom formula has
    // Formula1 alone.
    if (type != xlValidateList && type != xlValidateCustom) rule.push_back(formula2.value);
    // Saved before Delete, since Delete also drops the input and error messages.
    SavedValidation old = save_validation(validation);
    validation.call("Delete");
    validation.call("Add", rule);
    // The error text here is Add's, as Add is the last call made.
    if (!com_last_error_text().empty()) restore_validation(validation, old);
}

void ExcelSheet::delete_validation(Opt<int> sheet, const Text& range) {
    worksheet(app(), sheet).get("Range", {range}).get("Validation").call("Delete");
}

void ExcelSheet::name_range(Opt<int> sheet, const Text& range, const Text& name) {
    worksheet(app(), sheet).get("Range", {range}).put("Name", {name});
}

void ExcelSheet::list_names(std::vector<Text>* names, std::vector<Text>* refers_to, std::vector<Text>* visible) {
    ComObject all = app().get("ActiveWorkbook").get("Names");
    int count = all.get_int("Count");
    // Names are counted from 1; each given list gets one entry per name, so one index matches
    // across the lists, and a null pointer skips that list.
    for (int i = 1; i <= count; ++i) {
        ComObject name = all.get("Item", {i});
        if (names) names->push_back(name.get_text("Name"));
        if (refers_to) refers_to->push_back(name.get_text("Value"));
        if (visible) visible->push_back(to_text(name.get_bool("Visible")));
    }
}

void ExcelSheet::delete_name(const Text& name) {
    app().get("ActiveWorkbook").get("Names").get("Item", {name_or_index(name)}).call("Delete");
}

void ExcelSheet::highlight_top(Opt<int> sheet, const Text& range, int rank, int color, int top_bottom,
                               Opt<bool> percent) {
    // xlTop10 both labels the new format and picks which older formats it replaces.
    highlight(app(), sheet, range, xlTop10, color, [&](const ComObject& conditions) {
        ComObject rule = conditions.call("AddTop10");
        rule.put("Percent", {percent.value_or(false)});
        rule.put("Rank", {rank});
        rule.put("TopBottom", {top_bottom});
        return rule;
    });
}

void ExcelSheet::highlight_unique(Opt<int> sheet, const Text& range, int color, int dupe_unique) {
    highlight(app(), sheet, range, xlUniqueValues, color, [&](const ComObject& conditions) {
        ComObject rule = conditions.call("AddUniqueValues");
        rule.put("DupeUnique", {dupe_unique});
        return rule;
    });
}

void ExcelSheet::highlight_cell_values(Opt<int> sheet, const Text& range, Opt<Text> formula1, Opt<Text> formula2,
                                       int color, int op, Opt<int> type) {
    // The type decides both the Add call and which formats are replaced; when omitted it is
    // xlCellValue.
    int kind = type.value_or(xlCellValue);
    highlight(app(), sheet, range, kind, color, [&](const ComObject& conditions) {
        return conditions.call("Add", {kind, op, Variant(formula1.value), Variant(formula2.value)});
    });
}

void ExcelSheet::highlight_text(Opt<int> sheet, const Text& range, const Text& text, int color, int text_operator) {
    highlight(app(), sheet, range, xlTextString, color, [&](const ComObject& conditions) {
        // Operator and both formulas are Missing; the text and its operator fill Add's String and
        // TextOperator places.
        return conditions.call("Add", {xlTextString, kMissing, kMissing, kMissing, text, text_operator});
    });
}

void ExcelSheet::delete_format_conditions(Opt<int> sheet, const Text& range) {
    // Every conditional format on the range goes, whatever its type.
    worksheet(app(), sheet).get("Range", {range}).get("FormatConditions").call("Delete");
}

void ExcelSheet::text_to_columns(Opt<int> sheet, const Text& range, const Text& destination, Opt<int> data_type,
                                 Opt<int> qualifier, Opt<bool> consecutive, Opt<bool> tab, Opt<bool> semicolon,
                                 Opt<bool> comma, Opt<bool> space, Opt<bool> other, Opt<Text> other_char) {
    ComObject on = worksheet(app(), sheet);
    ComObject source = on.get("Range", {range});
    // The destination is passed as a variant holding the range, and the delimiter flags go as
    // held.
    Variant to = on.get("Range", {destination});
    source.call("TextToColumns",
                {to, data_type.value_or(xlDelimited), qualifier.value_or(xlTextQualifierDoubleQuote), consecutive.value,
                 tab.value, semicolon.value, comma.value, space.value, other.value, Variant(other_char.value)});
}

Variant ExcelSheet::transpose(Opt<int> sheet, const Text& range) {
    // The range is read into a variant and handed to Transpose as its one argument.
    Variant values = default_sheet(app(), sheet).get("Range", {range});
    return worksheet_function(app()).call_variant("Transpose", {values});
}

}  // namespace excel
