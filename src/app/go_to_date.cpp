#include "app/go_to_date.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

namespace svyatolist {

TGoToDateDialog::TGoToDateDialog(DateTriple initial, QWidget* parent)
    : QDialog(parent), edit_(new QDateEdit(this)) {
    setObjectName(QStringLiteral("GoToDateDialog"));
    setWindowTitle(QStringLiteral("Перейти к дате"));
    edit_->setObjectName(QStringLiteral("DateEdit"));
    edit_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit_->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    edit_->setDate(QDate(initial.year, initial.month, initial.day));
    edit_->setAccessibleName(QStringLiteral("Дата"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("ОК"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Дата:"), edit_);
    form->addRow(buttons);
    edit_->setFocus();
}

DateTriple TGoToDateDialog::Date() const {
    const QDate d = edit_->date();
    return {d.year(), d.month(), d.day()};
}

std::optional<DateTriple> AskDate(QWidget* parent, DateTriple initial) {
    TGoToDateDialog dialog(initial, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Date();
}

}  // namespace svyatolist
