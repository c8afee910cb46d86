/*
 * Tests inkwellLaunch, which builds the program path, a single argument naming user@server, the
 * working directory and an environment for starting Inkwell. The base environment's entries carry
 * over, and the password travels only in kPasswordVariable.
 */
#include "viewer/models/inkwell_launch.h"

#include <QDir>

#include <gtest/gtest.h>

namespace orx {
namespace {

TEST(InkwellLaunchTest, NamesTheAccountInOneArgumentAndHandsThePasswordOverTheEnvironment) {
    struct Case {
        bool awr;
        const char* user;
        const char* password;
        const char* server;
        const char* argument;
    };
    // The argument key differs for AWR and STATSPACK, and an empty server drops the @ part.
    const Case cases[] = {
        {false, "perfstat", "secret", "PROD", "orxentSpStr=\"perfstat@PROD\""},
        {true, "sys", "syspw", "PROD", "orxentawrStr=\"sys@PROD\""},
        {false, "perfstat", "", "", "orxentSpStr=\"perfstat\""},
    };
#ifdef Q_OS_WIN
    const QString program = QStringLiteral("/opt/orrery/Inkwell.exe");
#else
    const QString program = QStringLiteral("/opt/orrery/Inkwell");
#endif
    QProcessEnvironment base;
    base.insert(QStringLiteral("HOME"), QStringLiteral("/home/dba"));
    for (const Case& c : cases) {
        const InkwellLaunch launch = inkwellLaunch(QStringLiteral("/opt/orrery"), c.awr, QString::fromLatin1(c.user),
                                                   QString::fromLatin1(c.password), QString::fromLatin1(c.server), base);
        // Native separators are converted so that a Windows path compares equal as well.
        EXPECT_EQ(QDir::fromNativeSeparators(launch.program), program);
        EXPECT_EQ(launch.arguments, QStringList{QString::fromLatin1(c.argument)});
        EXPECT_EQ(launch.workingDirectory, "/opt/orrery");
        EXPECT_EQ(launch.environment.value(QStringLiteral("HOME")), "/home/dba");
        const QString password = QString::fromLatin1(c.password);
        // The variable exists only for a non-empty password, and the password never appears in the
        // arguments.
        EXPECT_EQ(launch.environment.contains(InkwellLaunch::kPasswordVariable), !password.isEmpty());
        EXPECT_EQ(launch.environment.value(InkwellLaunch::kPasswordVariable), password);
        EXPECT_TRUE(password.isEmpty() || !launch.arguments.join(u' ').contains(password));
    }
}

}  // namespace
}  // namespace orx
