/*
 * Checks delphiDateTimeText against one fixed moment, 2026-03-02 14:05:09.042, over format strings
 * mixing date, time, millisecond, am/pm and quoted literal tokens.
 */
#include "text/delphi_date_time.h"

#include <gtest/gtest.h>

namespace orx::text {
namespace {

TEST(DelphiDateTime, WritesTheFormatsTheOptionsHold) {
    const QDateTime value(QDate(2026, 3, 2), QTime(14, 5, 9, 42));
    // "hh:mm" gives 14:05, so mm right after an hour token reads as minutes rather than month.
    const std::pair<const char*, const char*> cases[] = {
        {"mm/dd hh:nn", "03/02 14:05"},
        {"m/d/yy h:n:s", "3/2/26 14:5:9"},
        {"dd mmm yyyy", "02 Mar 2026"},
        {"dddd, mmmm d", "Monday, March 2"},
        {"hh:mm", "14:05"},
        {"h:mm am/pm", "2:05 pm"},
        {"yyyy-mm-dd hh:nn:ss.zzz", "2026-03-02 14:05:09.042"},
        {"'Snap' hh\"h\"", "Snap 14h"},
    };
    // The format is streamed after any failure to name the case.
    for (const auto& [format, text] : cases) EXPECT_EQ(delphiDateTimeText(value, QLatin1String(format)), QLatin1String(text)) << format;
}

}  // namespace
}  // namespace orx::text
