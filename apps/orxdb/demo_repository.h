#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>

namespace orx::demo {

// The demo repository: instance ORXREPO whose owner ORX (password orx) is created with the shipped
// ORXUser.sql and filled with ORXTabs.sql; the given monitored instances registered in it (STATSPACK
// releases as STATSPACK, 10g and 11g ones as "STATSPACK and AWR"); and a saved connection profile
// orx@ORXREPO in `profilePath`. Running it again rebuilds ORXREPO from scratch.
struct DemoRepositoryOptions {
    std::filesystem::path instancesRoot;
    QString programFolder;            // where SQL/ lives
    QStringList monitoredInstances;   // e.g. DB817 ... DB111, which must exist already
    QString profilePath;              // the spprofile.cfg the viewer reads
};

void buildDemoRepository(const DemoRepositoryOptions& options);

// The demo credentials the README and the command print.
inline constexpr const char* kRepositoryInstance = "ORXREPO";
inline constexpr const char* kRepositoryOwner = "orx";
inline constexpr const char* kRepositoryPassword = "orx";

}  // namespace orx::demo
