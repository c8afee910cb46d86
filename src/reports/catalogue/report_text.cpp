/*
 * Reads the built-in report SQL texts from the Qt resources under ":/reports/<folder>/".
 * readReportText checks the release, lets variantPath choose the file for it, splits the text with
 * splitReportText and fills in the package.
 */
#include "reports/catalogue/report_text.h"

#include <QFile>

#include <stdexcept>

namespace orx::reports {
namespace {

const QString kDescriptionMark = QStringLiteral("--|");

QString resourcePath(const QString& folder, const QString& file) {
    return QStringLiteral(":/reports/") + folder + u'/' + file;
}

// The variant file that holds for `release`: the newest one not after it, else the plain file.
QString variantPath(const QString& folder, const QString& name, const QString& release) {
    const QStringList& releases = textReleases();
    // Walks back from the release. For "10.2" it tries name.10.2.sql, name.10.1.sql,
    // name.9.2.0.sql and name.9.0.1.sql, then falls back to name.sql. The loop stops before index
    // 0, so for "8.1.7" the plain file is read.
    for (qsizetype i = releases.indexOf(release); i > 0; --i) {
        const QString path = resourcePath(folder, name + u'.' + releases.at(i) + QStringLiteral(".sql"));
        if (QFile::exists(path)) return path;
    }
    return resourcePath(folder, name + QStringLiteral(".sql"));
}

}  // namespace

const QStringList& textReleases() {
    static const QStringList releases{QStringLiteral("8.1.7"), QStringLiteral("9.0.1"), QStringLiteral("9.2.0"),
                                      QStringLiteral("10.1"),  QStringLiteral("10.2"),  QStringLiteral("11.1")};
    return releases;
}

QString releaseOfVersionKey(const QString& versionKey) {
    return versionKey.endsWith(u'.') ? versionKey.chopped(1) : versionKey;
}

ReportText splitReportText(const QString& text) {
    QStringList description;
    QStringList lines = text.split(u'\n');
    // Only the unbroken run of "--|" lines at the top counts: "--| Top waits" and "--| per
    // snapshot" give "Top waits per snapshot". A later "--|" line stays in the statement.
    while (!lines.isEmpty() && lines.first().startsWith(kDescriptionMark))
        description.append(lines.takeFirst().mid(kDescriptionMark.size()).trimmed());
    return {lines.join(u'\n').trimmed(), description.join(u' ')};
}

ReportText readReportText(const QString& folder, const QString& name, const QString& release, const QString& package) {
    if (!textReleases().contains(release)) throw std::runtime_error("unknown release " + release.toStdString());
    QFile file(variantPath(folder, name, release));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("built-in report text " + file.fileName().toStdString() + " is missing");
    ReportText text = splitReportText(QString::fromUtf8(file.readAll()));
    // The substitution touches only the statement, not the description.
    text.sql.replace(QStringLiteral("{pkg}"), package);
    return text;
}

}  // namespace orx::reports
