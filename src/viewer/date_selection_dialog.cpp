/*
 * Builds a small modal date picker: a calendar preset to today above Submit and Cancel buttons.
 * The static helper runs it and returns the selected day only when the dialog was accepted.
 */
#include "viewer/date_selection_dialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace orx {

DateSelectionDialog::DateSelectionDialog(QWidget* parent) : QDialog(parent), calendar_(new QCalendarWidget(this)) {
    setObjectName(QStringLiteral("frmDateSelection"));
    setWindowTitle(QStringLiteral("Date Selection"));
    calendar_->setSelectedDate(QDate::currentDate());
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Submit"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // QCalendarWidget::activated fires on a double-click or Enter on a day, so either one accepts
    // the dialog just as Submit does.
    connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calendar_);
    layout->addWidget(buttons);
}

std::optional<QDate> DateSelectionDialog::choose(QWidget* parent) {
    DateSelectionDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.calendar()->selectedDate();
}

}  // namespace orx
