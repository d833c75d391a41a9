// TCalendar: the month grid. 7 columns by 7 rows: row 0 holds the short weekday names of the
// user's locale, Monday first; rows 1 to 6 the days of the grid's month, the 1st in row 1 under
// its weekday, the other cells blank. The selected day's cell is drawn highlighted. The grid
// shows one month and never moves to another month or year by itself.
//
// The date is changed through Year, Month and Day, or by the user (a mouse click on a day cell,
// or the arrow, Home and End keys), under the same rules: a value below 1, a month above 12, a
// day above the length of the shown month, or the value already held changes nothing; a date
// that cannot be built (a year above 9999, 31 in a 30-day month, 29 February in a common year)
// throws svyatolist::Error "Invalid argument to date encode" and leaves everything as it was.
// Every real change clears UseCurrentDate, redraws and then runs OnChange.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

#include "dates/calendar.h"

namespace svyatolist {

class Clock;

class TCalendar : public QWidget {
    Q_OBJECT

  public:
    // Takes the clock's date, with UseCurrentDate true. The clock must outlive the grid.
    explicit TCalendar(const Clock& clock, QWidget* parent = nullptr);

    int Year() const { return date_.year; }
    int Month() const { return date_.month; }
    int Day() const { return date_.day; }
    DateTriple Date() const { return date_; }

    void SetYear(int year);
    void SetMonth(int month);
    void SetDay(int day);

    // Setting true while false takes the clock's date (no OnChange); setting true while true
    // keeps the date, whatever it is; setting false only clears the flag.
    bool UseCurrentDate() const { return useCurrentDate_; }
    void SetUseCurrentDate(bool on);

    // Width of the lines between the cells, in pixels (2 in the main window).
    int GridLineWidth() const { return gridLineWidth_; }
    void SetGridLineWidth(int width);

    // Runs after every real change of the date.
    std::function<void()> OnChange;

    // The cell at column col (0 = Monday) and row row (0 = the weekday row), in widget pixels.
    QRect CellRect(int col, int row) const;
    // The day number a cell shows; 0 for the weekday row and for blank cells.
    int DayAt(int col, int row) const;
    // The text a cell shows: a weekday name, a day number, or nothing.
    QString CellText(int col, int row) const;
    // Column and row of a day of the shown month.
    int ColumnOf(int day) const;
    int RowOf(int day) const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    static constexpr int kFrame = 2;  // the sunken border around the cells

    QRect InnerRect() const;
    int CellWidth() const;
    int CellHeight() const;
    int MonthOffset() const;  // column of the 1st
    void ChangeDate(DateTriple date);
    void SelectCell(int col, int row);
    bool CellAt(const QPoint& pos, int& col, int& row) const;

    const Clock& clock_;
    DateTriple date_;
    bool useCurrentDate_ = true;
    int gridLineWidth_ = 1;
};

}  // namespace svyatolist
