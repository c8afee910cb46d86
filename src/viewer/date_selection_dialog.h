#pragma once

#include <QDate>
#include <QDialog>

#include <optional>

class QCalendarWidget;

namespace orx {

// "Date Selection": a month calendar on today's date; Submit or a double-click returns the day.
class DateSelectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit DateSelectionDialog(QWidget* parent = nullptr);

    QCalendarWidget* calendar() const { return calendar_; }
    // Shows the dialog; nothing when it was cancelled.
    static std::optional<QDate> choose(QWidget* parent);

private:
    QCalendarWidget* calendar_;
};

}  // namespace orx
