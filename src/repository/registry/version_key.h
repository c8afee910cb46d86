#pragma once

#include <QString>

namespace orx {

// The first five characters of an Oracle version text ("10.2.0.4.0" gives "10.2."); the keys
// "0.1.0" and "0.2.0", which some STATSPACK schemas record, are read as "10.1." and "10.2.".
QString versionKey(const QString& version);
// The releases whose STATSPACK databases the viewer opens: 8.1.7 to 11.1.
bool isSupportedVersionKey(const QString& key);
// The releases that keep an Automatic Workload Repository besides STATSPACK: 10.1 to 11.1.
bool isAwrVersionKey(const QString& key);
// The STATSPACK report package of a version key ("SP920"), empty for a key without one.
QString statspackPackageName(const QString& key);

}  // namespace orx
