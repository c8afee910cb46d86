#pragma once

#include <QColor>
#include <QString>

namespace orx::reports {

// The program options keep colours as Delphi colour texts: "$00BBGGRR" (a hexadecimal colour
// number whose low byte is red) or the same number in decimal. Returns an invalid colour for any
// other text, including Delphi's system colours (high byte set), which have no fixed value.
QColor colorFromDelphiText(const QString& text);

// The "$00BBGGRR" text of an opaque colour.
QString delphiTextFromColor(const QColor& color);

}  // namespace orx::reports
