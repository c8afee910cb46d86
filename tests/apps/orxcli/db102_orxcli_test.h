#pragma once

#include "repository/credential_cipher.h"

#include "../../support/report_history.h"
#include "orxcli_process.h"

#include <gtest/gtest.h>

namespace orx::testing {

// orxcli run on DB102's history, registered for STATSPACK (PERFSTAT/perfstat) and AWR (SYS/sys) in
// REPO with enciphered passwords.
class Db102OrxcliTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ReportHistory& history = ReportHistory::instance();
        auto repository = history.repository();
        ReportHistory::execute(*repository, QStringLiteral("delete from orx_db_list"));
        const CredentialCipher cipher = CredentialCipher::installation();
        db::DbStatement insert(*repository);
        insert.setSql(QStringLiteral("insert into orx_db_list values (1020, 1, 'DB102', '10.2.', 'HOST', 'PERFSTAT', "
                                     ":pw, 'DB102', 'B', 'SYS', :awr_pw)"));
        insert.setText(QStringLiteral("pw"), cipher.encipher(QStringLiteral("perfstat")));
        insert.setText(QStringLiteral("awr_pw"), cipher.encipher(QStringLiteral("sys")));
        insert.execute();
        repository->commit();
    }

    static OrxcliOutcome orxcli(const QStringList& arguments, const QString& repository = QStringLiteral("orx/orx@REPO")) {
        return runOrxcli(ReportHistory::instance().root(), arguments, repository);
    }

    // The first column of the first row of `sql` on DB102, as PERFSTAT or as the AWR logon.
    static qint64 number(const QString& sql, bool awr) {
        auto database = ReportHistory::instance().database(awr);
        return ReportHistory::number(*database, sql);
    }
};

}  // namespace orx::testing
