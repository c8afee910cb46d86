#pragma once

#include "reports/catalogue/report_set_catalogue.h"
#include "reports/catalogue/report_set_loader.h"

#include "repository_fixture.h"

namespace orx::testing {

// An installed repository in ORX's schema, open in repository_, and the pre-built report sets to
// put into it.
class ReportRepositoryFixture : public RepositoryFixture {
protected:
    void SetUp() override {
        RepositoryFixture::SetUp();
        repository_ = installedRepository();
    }

    void load(const char* key, bool awr) {
        reports::loadReportSet(*repository_, *reports::prebuiltReportSet(QString::fromLatin1(key), awr));
    }

    std::unique_ptr<db::DbSession> repository_;
};

}  // namespace orx::testing
