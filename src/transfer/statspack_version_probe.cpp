/*
 * Tells which STATSPACK release a schema has by counting the parameters of STATSPACK.STAT_CHANGES
 * and mapping known counts to a version key. When no key results, the server version is the
 * fallback.
 */
#include "transfer/statspack_version_probe.h"

#include "repository/db/db_error.h"
#include "repository/db/db_session.h"

namespace orx::transfer {
namespace {

QString keyOfParameterCount(std::size_t count) {
    switch (count) {
        case 41: return QStringLiteral("8.1.7");
        case 101: return QStringLiteral("9.0.1");
        case 86: return QStringLiteral("9.2.0");
        case 79:
        case 96: return QStringLiteral("10.1.");
        case 111: return QStringLiteral("10.2.");
        case 113: return QStringLiteral("11.1.");
        // An unknown count gives the empty key, which makes probeStatspackVersion fall back.
        default: return {};
    }
}

}  // namespace

QString probeStatspackVersion(db::DbSession& session) {
    QString key;
    try {
        key = keyOfParameterCount(session.describeProcedure(QStringLiteral("STATSPACK.STAT_CHANGES"), 1).size());
    } catch (const db::DbError&) {
        // no STATSPACK package in reach: the server's release is all there is to go by
    }
    // The fallback is the first five characters: "12.1.0.2.0" gives "12.1.", which
    // hasSeparateUndoStatistics does not list.
    return key.isEmpty() ? session.serverVersion().left(5) : key;
}

bool hasSeparateUndoStatistics(const QString& versionKey) {
    static const QStringList keys = {QStringLiteral("9.0.1"), QStringLiteral("9.2.0"), QStringLiteral("10.1."),
                                     QStringLiteral("10.2."), QStringLiteral("11.1.")};
    return keys.contains(versionKey);
}

}  // namespace orx::transfer
