/*
 * Converts between QColor and Delphi colour texts, whose number keeps red in the low byte, green
 * in the next and blue in the third.
 */
#include "reports/grid/delphi_color.h"

namespace orx::reports {

QColor colorFromDelphiText(const QString& text) {
    const QString trimmed = text.trimmed();
    const bool hexadecimal = trimmed.startsWith(QLatin1Char('$'));
    bool ok = false;
    const qulonglong number = hexadecimal ? trimmed.mid(1).toULongLong(&ok, 16) : trimmed.toULongLong(&ok, 10);
    if (!ok || number > 0xFFFFFFu) return {};
    // Example: "$000000FF" is 255, giving red 255, green 0, blue 0.
    return QColor(static_cast<int>(number & 0xFFu), static_cast<int>((number >> 8) & 0xFFu),
                  static_cast<int>((number >> 16) & 0xFFu));
}

QString delphiTextFromColor(const QColor& color) {
    const uint number = static_cast<uint>(color.blue()) << 16 | static_cast<uint>(color.green()) << 8 |
                        static_cast<uint>(color.red());
    // A width of 8 with zero padding supplies the two leading zeros; pure blue becomes
    // "$00FF0000".
    return QStringLiteral("$%1").arg(number, 8, 16, QLatin1Char('0')).toUpper();
}

}  // namespace orx::reports
