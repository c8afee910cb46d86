#pragma once

#include <QString>

namespace orx {

// Orders Oracle releases and version keys by number, part by part, so that "8.1.7" comes before
// "10.1." and "10.2." before "10.2.0.4.0"; text order would put 10 before 8.
bool releaseLess(const QString& left, const QString& right);

}  // namespace orx
