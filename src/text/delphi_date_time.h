#pragma once

#include <QDateTime>
#include <QString>

namespace orx::text {

// A date and time written with a Delphi format text, as the program options keep the snapshot time
// format ("mm/dd hh:nn"): yyyy yy, mmmm mmm mm m (month; minutes right after an hour), dddd ddd dd d,
// hh h, nn n, ss s, zzz, am/pm; text in single or double quotes is copied; English names.
QString delphiDateTimeText(const QDateTime& value, const QString& format);

}  // namespace orx::text
