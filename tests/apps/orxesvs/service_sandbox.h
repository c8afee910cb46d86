/*
 * Builds a throwaway environment in which orxesvs and orxdb run as child processes: one temporary
 * directory holds the instance files, another serves as the program home, and environment
 * variables point the programs at both. The default constructor creates one workload instance and
 * a report repository in-process and registers DB102 in it. The DemoDatabases constructor instead
 * runs `orxdb demo` and switches the repository logon. Tests then add services, task parameters
 * and alert properties through repository sessions, write orxesvs.ini, start the program with
 * environment() and read back its logs. Each helper that writes through a session commits before
 * returning.
 */
#pragma once

#include "alerting/property_store.h"
#include "alerting/statistic_property.h"
#include "repository/credential_cipher.h"
#include "repository/db/db_query.h"
#include "repository/db/db_statement.h"

#include "../../support/report_repository.h"
#include "../../support/workload_instance.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <map>

namespace orx::testing {

// The instances and folders one run of orxesvs works in: DB102 (10.2, dbid 1020) with three hours
// of STATSPACK and AWR history, its clock stopped at 2026-03-02 03:00 so that each snapshot the test
// takes comes an hour after the last; REPO with the report sets, DB102 registered in it; a program
// folder of its own holding orxesvs.ini (owner-only), the SQL folder and the logs; a user
// configuration folder of its own, so no real orxesvs.ini is ever found.
// The statistic "user calls" of an interval of database `dbid`, from its STATSPACK or AWR tables,
// alerting at `threshold` or more.
inline alerting::StatisticProperty userCallsProperty(qint64 dbid, bool awr, double threshold) {
    alerting::StatisticProperty property;
    property.reportId = 1;
    property.dbid = dbid;
    property.instanceNumber = 1;
    property.fieldNumber = 1;
    // fieldNumber 1 is the zero-based column holding the difference. Column 0 is the statistic
    // name, and referenceField with referenceValue pick the row by it.
    property.referenceField = QStringLiteral("b.stat_name");
    property.referenceValue = QStringLiteral("user calls");
    property.statName = QStringLiteral("user calls");
    property.threshold = threshold;
    property.operation = QStringLiteral(">=");
    property.active = true;
    property.message = QStringLiteral("Too many user calls.");
    property.awr = awr;
    // Both queries pair the begin (b) and end (e) rows of the same statistic for :pBgnSnap and
    // :pEndSnap, so the second column is the interval's growth. The STATSPACK form renames `name`
    // to stat_name in a subquery so that b.stat_name works as the reference field for both.
    property.query = awr ? QStringLiteral("select b.stat_name, e.value - b.value from dba_hist_sysstat b, dba_hist_sysstat e "
                                          "where b.snap_id = :pBgnSnap and e.snap_id = :pEndSnap and b.dbid = :pDBId and "
                                          "e.dbid = b.dbid and b.instance_number = :pInstNum and "
                                          "e.instance_number = b.instance_number and e.stat_name = b.stat_name")
                         : QStringLiteral("select b.stat_name, e.value - b.value from (select name stat_name, value, "
                                          "snap_id, dbid, instance_number from stats$sysstat) b, stats$sysstat e "
                                          "where b.snap_id = :pBgnSnap and e.snap_id = :pEndSnap and b.dbid = :pDBId and "
                                          "e.dbid = b.dbid and b.instance_number = :pInstNum and "
                                          "e.instance_number = b.instance_number and e.name = b.stat_name");
    return property;
}

// Each sandbox owns its two temporary directories, which QTemporaryDir removes when the sandbox is
// destroyed.
class ServiceSandbox {
public:
    // The dbid that the default constructor registers for DB102 in orx_db_list.
    static constexpr qint64 kDbid = 1020;
    struct DemoDatabases {};

    ServiceSandbox() {
        createWorkloadInstance(root(), {"DB102", "10.2.0.4.0", kDbid, 3, 7, false});
        createReportRepository(root());
        // The SQL folder is linked from ORX_SHARE rather than copied into the home folder.
        QFile::link(QDir(qEnvironmentVariable("ORX_SHARE")).filePath(QStringLiteral("SQL")), homeFile(QStringLiteral("SQL")));
        QDir().mkpath(configFolder());
        // Hour 3 matches the initial clockHours_, so the first snapshot helper call moves the
        // clock to hour 4.
        setClock(3);
        auto sys = session(QStringLiteral("sys/sys@DB102"));
        run(*sys, QStringLiteral("grant create any directory to perfstat"));
        auto repository = this->repository();
        db::DbStatement insert(*repository);
        // Registers DB102 in the repository. Both passwords are stored enciphered with the
        // installation cipher and bound as :pw and :awr_pw.
        insert.setSql(QStringLiteral("insert into orx_db_list values (1020, 1, 'DB102', '10.2.', 'HOST', 'PERFSTAT', "
                                     ":pw, 'DB102', 'B', 'SYS', :awr_pw)"));
        const CredentialCipher cipher = CredentialCipher::installation();
        insert.setText(QStringLiteral("pw"), cipher.encipher(QStringLiteral("perfstat")));
        insert.setText(QStringLiteral("awr_pw"), cipher.encipher(QStringLiteral("sys")));
        insert.execute();
        repository->commit();
    }

    // The six demo databases and ORXREPO (owner orx/orx) as `orxdb demo --days 1 --with-repository`
    // makes them, the databases registered.
    explicit ServiceSandbox(DemoDatabases) : repositoryLogon_(QStringLiteral("orx/orx@ORXREPO")) {
        QDir().mkpath(configFolder());
        QFile::link(QDir(qEnvironmentVariable("ORX_SHARE")).filePath(QStringLiteral("SQL")), homeFile(QStringLiteral("SQL")));
        QProcess demo;
        demo.setProcessEnvironment(environment());
        demo.start(QStringLiteral(ORXDB_PROGRAM), {QStringLiteral("demo"), QStringLiteral("--days"), QStringLiteral("1"),
                                                   QStringLiteral("--with-repository")});
        demo.waitForFinished(600000);
        if (demo.exitCode() != 0) throw std::runtime_error(demo.readAllStandardError().toStdString());
    }

    std::filesystem::path root() const { return instances_.path().toStdString(); }
    QString home() const { return home_.path(); }
    QString homeFile(const QString& name) const { return QDir(home_.path()).filePath(name); }
    QString configFolder() const { return homeFile(QStringLiteral("config")); }
    QString serviceLogPath() const { return homeFile(QStringLiteral("service.log")); }

    // Each call opens a new session, which the caller owns.
    std::unique_ptr<db::DbSession> session(const QString& logon) const { return openSession(root(), logon); }
    std::unique_ptr<db::DbSession> repository() const { return session(repositoryLogon_); }
    QString repositoryLogon() const { return repositoryLogon_; }

    // Commits right after the statement, so child processes see the change at once.
    static void run(db::DbSession& session, const QString& sql) {
        db::DbStatement statement(session);
        statement.setSql(sql);
        statement.execute();
        session.commit();
    }
    // Reads column 0 right after open without checking eof, so the query should return a row.
    static qint64 number(db::DbSession& session, const QString& sql) {
        db::DbQuery query(session);
        query.setSql(sql);
        query.open();
        return query.field(0).asInteger();
    }
    qint64 repositoryNumber(const QString& sql) const {
        auto repository = this->repository();
        return number(*repository, sql);
    }

    // DB102's clock at 2026-03-02 00:00 plus `hours`.
    void setClock(int hours) const {
        auto sys = session(QStringLiteral("sys/sys@DB102"));
        // The hour is zero-padded to two digits, so 3 becomes 03 and the time part reads 03:00:00.
        run(*sys, QStringLiteral("alter system set fixed_date = '2026-03-02-%1:00:00'").arg(hours, 2, 10, QLatin1Char('0')));
    }
    // A STATSPACK snapshot an hour after the last one; its id.
    qint64 takeStatspackSnapshot() {
        // Pre-increments clockHours_, which takeAwrSnapshot and restartDatabase share, so each
        // snapshot from either helper lands one hour after the previous one.
        setClock(++clockHours_);
        auto perfstat = session(QStringLiteral("perfstat/perfstat@DB102"));
        run(*perfstat, QStringLiteral("begin statspack.snap; end;"));
        return number(*perfstat, QStringLiteral("select max(snap_id) from stats$snapshot"));
    }
    qint64 takeAwrSnapshot() {
        setClock(++clockHours_);
        auto sys = session(QStringLiteral("sys/sys@DB102"));
        run(*sys, QStringLiteral("begin dbms_workload_repository.create_snapshot; end;"));
        return number(*sys, QStringLiteral("select max(snap_id) from dba_hist_snapshot"));
    }
    // A restart half an hour after the last snapshot, on the database's own clock.
    void restartDatabase() const {
        // Dates are day numbers here, so an hour is 1/24. With clockHours_ at 4, the restart is at
        // midnight + 4.5/24, that is 04:30.
        const double midnight = engine::parseDate("2026-03-02 00:00:00", "YYYY-MM-DD HH24:MI:SS", 0);
        engine::InstanceStore(root()).restart("DB102", midnight + (clockHours_ + 0.5) / 24);
    }

    // The file is removed first so that open creates it anew and the given permissions take
    // effect. A null repository writes the sandbox logon; an explicit empty string writes an empty
    // Repository= line.
    void writeIni(const QString& name, const QString& repository = {},
                  QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner) const {
        QFile file(homeFile(QStringLiteral("orxesvs.ini")));
        file.remove();
        file.open(QIODevice::WriteOnly, permissions);
        file.write(QStringLiteral("[Service]\nName=%1\nRepository=%2\n")
                       .arg(name, repository.isNull() ? repositoryLogon_ : repository)
                       .toUtf8());
    }

    // Writes the bytes unchanged, with the same owner-only permissions as writeIni.
    void writeRawIni(const QByteArray& text) const {
        QFile file(homeFile(QStringLiteral("orxesvs.ini")));
        file.remove();
        file.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(text);
    }

    // A service of the given name with its service-wide settings; its id.
    qint64 addService(const QString& name, const QString& smtpServer, const QString& logFile = {}) const {
        auto repository = this->repository();
        // The new id is one above the highest existing id, or 1 in an empty table.
        const qint64 id = number(*repository, QStringLiteral("select nvl(max(id),0)+1 from orx_services"));
        db::DbStatement insert(*repository);
        insert.setSql(QStringLiteral("insert into orx_services (id, name, descr) values (:id, :name, 'test')"));
        insert.setInteger(QStringLiteral("id"), id);
        insert.setText(QStringLiteral("name"), name);
        insert.execute();
        repository->commit();
        // Empty user name and password. A null logFile falls back to serviceLogPath(), which is
        // the file serviceLog() reads.
        const std::map<QString, QString> settings{{QStringLiteral("SMTP Server"), smtpServer},
                                                  {QStringLiteral("User Name"), QString()},
                                                  {QStringLiteral("User Password"), QString()},
                                                  {QStringLiteral("User E-Mail Address"), QStringLiteral("orxesvs@example.com")},
                                                  {QStringLiteral("E-Mail From Name"), QStringLiteral("Orrery Enterprise Service")},
                                                  {QStringLiteral("Timeout"), QStringLiteral("5")},
                                                  {QStringLiteral("Log File"), logFile.isNull() ? serviceLogPath() : logFile}};
        // Task type 0 marks service-wide settings; the dbid and instance arguments are ignored for
        // it below.
        addParameters(id, 0, 0, 0, settings);
        return id;
    }

    // A task's rows; dbid 0 for the service-wide settings.
    void addParameters(qint64 serviceId, int taskType, qint64 dbid, int instanceNumber,
                       const std::map<QString, QString>& values, qint64 taskId = -1) const {
        auto repository = this->repository();
        for (const auto& [name, value] : values) {
            db::DbStatement insert(*repository);
            insert.setSql(QStringLiteral(
                "insert into orx_service_params (id, dbid, inst_num, task_type, service_id, param_name, task_id, val) "
                "values ((select nvl(max(id),0)+1 from orx_service_params), :dbid, :inst_num, :task_type, :service_id, "
                ":param_name, :task_id, :val)"));
            // For task type 0, dbid and inst_num are stored as null whatever was passed.
            if (taskType == 0) {
                insert.setNull(QStringLiteral("dbid"));
                insert.setNull(QStringLiteral("inst_num"));
            } else {
                insert.setInteger(QStringLiteral("dbid"), dbid);
                insert.setInteger(QStringLiteral("inst_num"), instanceNumber);
            }
            // A negative taskId, the default, stores a null task_id.
            if (taskId < 0) insert.setNull(QStringLiteral("task_id"));
            else insert.setInteger(QStringLiteral("task_id"), taskId);
            insert.setInteger(QStringLiteral("task_type"), taskType);
            insert.setInteger(QStringLiteral("service_id"), serviceId);
            insert.setText(QStringLiteral("param_name"), name);
            insert.setText(QStringLiteral("val"), value);
            insert.execute();
        }
        repository->commit();
    }

    // A saved property of the database, evaluated up to `evaluatedSnapshot`; its id.
    qint64 addProperty(const alerting::StatisticProperty& property, qint64 evaluatedSnapshot) const {
        auto repository = this->repository();
        // A copy, because the insert fills in saved.id.
        alerting::StatisticProperty saved = property;
        alerting::PropertyStore(*repository).insert(saved);
        // Setting snap_id marks the property as evaluated up to that snapshot, so evaluation
        // starts after it.
        run(*repository, QStringLiteral("update orx_alert_def set snap_id = %1 where id = %2").arg(evaluatedSnapshot).arg(saved.id));
        return saved.id;
    }

    // With minuteMs 0 this call adds no ORXESVS_MINUTE_MS; XDG_CONFIG_HOME points at the sandbox's
    // own config folder.
    QProcessEnvironment environment(int minuteMs = 0) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ORX_INSTANCES"), QString::fromStdString(root().string()));
        environment.insert(QStringLiteral("ORX_HOME"), home());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder());
        if (minuteMs > 0) environment.insert(QStringLiteral("ORXESVS_MINUTE_MS"), QString::number(minuteMs));
        return environment;
    }

    struct Outcome {
        int status = -1;
        QString out;
        QString err;
    };
    // Runs `run --once` with any extra arguments appended. A crash gives status -1, the same as
    // the Outcome default.
    Outcome runOnce(const QStringList& extra = {}) const {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral(ORXESVS_PROGRAM), QStringList{QStringLiteral("run"), QStringLiteral("--once")} + extra);
        process.waitForFinished(120000);
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }

    // A file that cannot be opened gives an empty list. The empty piece after a final newline is
    // dropped, so "a\nb\n" gives two lines.
    static QStringList lines(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
        QStringList all = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        if (!all.isEmpty() && all.last().isEmpty()) all.removeLast();
        return all;
    }
    QStringList errorLog() const { return lines(homeFile(QStringLiteral("svserr.log"))); }
    QStringList serviceLog() const { return lines(serviceLogPath()); }

private:
    // The logon the default constructor registers into; the DemoDatabases constructor overrides
    // it.
    QString repositoryLogon_ = QStringLiteral("orx/orx@REPO");
    QTemporaryDir instances_;
    QTemporaryDir home_;
    // Starts at 3 to match setClock(3) in the default constructor.
    int clockHours_ = 3;
};

}  // namespace orx::testing
