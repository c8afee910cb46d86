/*
 * Sets Qt's wait override cursor on construction and restores one level on destruction.
 */
#include "viewer/busy_cursor.h"

#include <QApplication>

namespace orx {

BusyCursor::BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace orx
