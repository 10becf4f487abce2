// The results grid control: a report-mode list view in virtual mode over a
// GridModel. Row 0 is the list's header, grid row r its item r - 1; every
// operation changes the model and tells the list what to repaint, so
// appending stays cheap with many thousands of rows. Appended rows reach the
// list when the thread next processes messages, and while rows keep coming
// at most every 500 ms; new or changed columns reach it with the rows that
// wait, else when messages are next processed. The grid's own operations
// always see both at once.
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "platform/grid_model.h"
#include "platform/window.h"

class Grid : public Window {
public:
    explicit Grid(std::vector<GridModel::Column> design_columns);

    bool create(HWND parent, int x, int y, int width, int height);
    HWND list_view() const { return list_; }
    const GridModel& model() const { return model_; }

    int row_count() const { return model_.row_count(); }
    void set_row_count(int count);
    int append_row();
    int column_count() const { return model_.column_count(); }
    int append_column(const Text& title);
    int column_width(int column) const { return model_.column_width(column); }
    void set_column_width(int column, int width);
    Text text(int row, int column) const { return model_.text(row, column); }
    void set_text(int row, int column, const Text& text);
    void set_text_color(int row1, int column1, int row2, int column2, std::uint32_t color);
    bool enabled() const;
    void set_enabled(bool enabled);
    void reset();
    // Gives the list the rows and columns still waiting for their hand-over,
    // now: before anything tells the user the grid is complete.
    void hand_over();
    // The cell last clicked (0, 0 before any click and after reset).
    int current_row() const { return model_.current_row(); }
    int current_column() const { return model_.current_column(); }

    // Runs after a double-click on a cell of a row below the header, with
    // that cell already current.
    std::function<void()> on_double_click;

protected:
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    LRESULT on_notify(NMHDR* header);
    bool take_clicked_cell(POINT point);
    void update_item_count(bool appended);
    void hand_over_row_count(bool appended);
    void update_columns();
    void post_hand_over();
    void hand_over_pending();
    bool columns_listed() const;
    int send_columns();
    void without_drawing(const std::function<void()>& change);
    void draw_header_from(int item, bool erase);
    void send_column(int column, bool insert);
    void sync_columns();

    GridModel model_;
    HWND list_ = nullptr;
    // Appended rows wait for their hand-over: a posted request or the timer.
    bool row_count_pending_ = false;
    bool row_timer_ = false;
    // The model's columns differ from the list's; they go with the next
    // hand-over of rows, or with a request of their own.
    bool columns_pending_ = false;
    bool hand_over_posted_ = false;
    bool drawing_off_ = false;
    DWORD last_hand_over_ = 0;
    // Rows below the header the list has been given.
    int listed_rows_ = 0;
    // Title and width of each column as the list has it.
    std::vector<GridModel::Column> listed_columns_;
};
