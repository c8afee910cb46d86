/*
 * Gives saved-item tests a session on the installed repository and two temporary folders: cache_,
 * which XDG_CACHE_HOME names so that working files land there, and files_ for the tests' own
 * files. It also offers helpers to count a table's rows and to write or read whole files.
 */
#pragma once

#include "viewer/saved/working_files.h"

#include "../../support/repository_fixture.h"

#include <QFile>
#include <QStandardPaths>

namespace orx::testing {

// ORX's repository with its tables, the working folder of a private user.
class SavedItemsFixture : public RepositoryFixture {
protected:
    void SetUp() override {
        RepositoryFixture::SetUp();
        ASSERT_TRUE(cache_.isValid());
        qputenv("XDG_CACHE_HOME", cache_.path().toUtf8());
        repository_ = installedRepository();
    }
    void TearDown() override { qunsetenv("XDG_CACHE_HOME"); }

    qint64 rowCount(const char* table) const {
        return count(*repository_, QStringLiteral("select count(*) from ") + QLatin1String(table));
    }
    QString writeFile(const QString& name, const QByteArray& content) const {
        const QString path = files_.filePath(name);
        rewriteFile(path, content);
        return path;
    }
    static QByteArray fileBytes(const QString& path) {
        QFile file(path);
        // An unopenable file gives an empty array, so a missing file compares unequal to any
        // written content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir cache_;
    QTemporaryDir files_;
    std::unique_ptr<db::DbSession> repository_;
};

}  // namespace orx::testing
