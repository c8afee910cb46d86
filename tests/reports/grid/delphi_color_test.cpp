/*
 * Checks both directions of the colour option text. Reading takes a blue-green-red number, either
 * hexadecimal after $ or decimal. Writing produces $ and eight uppercase hexadecimal digits.
 */
#include "reports/grid/delphi_color.h"

#include <gtest/gtest.h>

namespace orx::reports {
namespace {

struct ColorCase {
    const char* text;
    QColor color;   // invalid: not a colour text
};

TEST(DelphiColorTest, ReadsBlueGreenRedNumbersInHexadecimalOrDecimal) {
    const ColorCase cases[] = {
        {"$00FEEADE", QColor(0xDE, 0xEA, 0xFE)},
        {"$00F4B7AA", QColor(0xAA, 0xB7, 0xF4)},
        {"$00fddcc8", QColor(0xC8, 0xDC, 0xFD)},
        {"16037802", QColor(0xAA, 0xB7, 0xF4)},
        {" $000000FF ", QColor(0xFF, 0, 0)},
        {"$FF000005", QColor()},
        {"clWindow", QColor()},
        {"", QColor()},
        {"$", QColor()},
    };
    // The lowest byte is red ($000000FF is pure red); spaces around the text and lowercase digits
    // are accepted, and the decimal 16037802 gives the same colour as $00F4B7AA. A non-zero top
    // byte, a name, an empty text or a bare $ give an invalid QColor.
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(colorFromDelphiText(QString::fromLatin1(c.text)), c.color);
    }
}

TEST(DelphiColorTest, WritesTheColourBackAsItsOptionText) {
    // Round trips use uppercase input because writing emits uppercase digits: $00fddcc8 would come
    // back as $00FDDCC8.
    for (const char* text : {"$00FEEADE", "$00F4B7AA", "$00FDDCC8", "$00000000", "$00FFFFFF", "$00010203"}) {
        EXPECT_EQ(delphiTextFromColor(colorFromDelphiText(QString::fromLatin1(text))), QString::fromLatin1(text));
    }
}

}  // namespace
}  // namespace orx::reports
