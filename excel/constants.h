// Excel's and Office's constants by their names, for the arguments and
// results of ExcelApp and ExcelSheet operations.
#pragma once

namespace excel {

// Find: LookIn, LookAt, SearchOrder, SearchDirection.
constexpr int xlFormulas = -4123;
constexpr int xlValues = -4163;
constexpr int xlComments = -4144;
constexpr int xlWhole = 1;
constexpr int xlPart = 2;
constexpr int xlByRows = 1;
constexpr int xlByColumns = 2;
constexpr int xlNext = 1;
constexpr int xlPrevious = 2;

// Range.End directions, Insert shifts, MoveAfterReturnDirection.
constexpr int xlUp = -4162;
constexpr int xlDown = -4121;
constexpr int xlToLeft = -4159;
constexpr int xlToRight = -4161;
constexpr int xlShiftDown = -4121;
constexpr int xlShiftToRight = -4161;

// Application.Calculation.
constexpr int xlCalculationManual = -4135;
constexpr int xlCalculationAutomatic = -4105;

// HorizontalAlignment.
constexpr int xlLeft = -4131;
constexpr int xlCenter = -4108;
constexpr int xlRight = -4152;

// CopyPicture, PasteSpecial.
constexpr int xlScreen = 1;
constexpr int xlPicture = -4147;
constexpr int xlPasteValues = -4163;
constexpr int xlPasteSpecialOperationNone = -4142;

// Borders: edges, line styles, no colour.
constexpr int xlEdgeLeft = 7;
constexpr int xlEdgeTop = 8;
constexpr int xlEdgeBottom = 9;
constexpr int xlEdgeRight = 10;
constexpr int xlContinuous = 1;
constexpr int xlNone = -4142;

// Validation: types, alert style, operator.
constexpr int xlValidateInputOnly = 0;
constexpr int xlValidateWholeNumber = 1;
constexpr int xlValidateDecimal = 2;
constexpr int xlValidateList = 3;
constexpr int xlValidateDate = 4;
constexpr int xlValidateTime = 5;
constexpr int xlValidateTextLength = 6;
constexpr int xlValidateCustom = 7;
constexpr int xlValidAlertStop = 1;
constexpr int xlBetween = 1;

// FormatCondition types.
constexpr int xlCellValue = 1;
constexpr int xlTop10 = 5;
constexpr int xlUniqueValues = 8;
constexpr int xlTextString = 9;

// TextToColumns.
constexpr int xlDelimited = 1;
constexpr int xlTextQualifierDoubleQuote = 1;

// Shape.Placement.
constexpr int xlMoveAndSize = 1;
constexpr int xlMove = 2;
constexpr int xlFreeFloating = 3;

// AdvancedFilter actions; AutoFilter operators.
constexpr int xlFilterInPlace = 1;
constexpr int xlFilterCopy = 2;
constexpr int xlFilterValues = 7;
constexpr int xlFilterDynamic = 11;

// Application.AutomationSecurity: macros of the workbooks that automation opens.
constexpr int msoAutomationSecurityLow = 1;
constexpr int msoAutomationSecurityByUI = 2;
constexpr int msoAutomationSecurityForceDisable = 3;

// Sheet.Visible.
constexpr int xlSheetVisible = -1;
constexpr int xlSheetHidden = 0;
constexpr int xlSheetVeryHidden = 2;

// Sorting: Order, Header, SortOn, SortMethod, DataOption, Orientation.
constexpr int xlAscending = 1;
constexpr int xlDescending = 2;
constexpr int xlGuess = 0;
constexpr int xlYes = 1;
constexpr int xlNo = 2;
constexpr int xlSortOnValues = 0;
constexpr int xlPinYin = 1;
constexpr int xlStroke = 2;
constexpr int xlSortNormal = 0;
constexpr int xlSortColumns = 1;
constexpr int xlTopToBottom = 1;

// VerticalAlignment (xlCenter serves both directions).
constexpr int xlTop = -4160;
constexpr int xlBottom = -4107;

// SpecialCells: the visible cells.
constexpr int xlCellTypeVisible = 12;

}  // namespace excel
