// The dialog of "Перейти к дате…": a date box (day, month and year, years 1 to 9999) with the
// buttons "ОК" and "Отмена".
#pragma once

#include <QDateEdit>
#include <QDialog>
#include <optional>

#include "dates/calendar.h"

namespace svyatolist {

class TGoToDateDialog : public QDialog {
    Q_OBJECT

  public:
    TGoToDateDialog(DateTriple initial, QWidget* parent = nullptr);

    DateTriple Date() const;
    QDateEdit* DateEdit() const { return edit_; }

  private:
    QDateEdit* edit_;
};

// Asks for a date, starting from `initial`; nothing when the user cancels.
std::optional<DateTriple> AskDate(QWidget* parent, DateTriple initial);

}  // namespace svyatolist
