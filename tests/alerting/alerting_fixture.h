#pragma once

#include "alerting/property_store.h"

#include "../support/repository_fixture.h"

namespace orx::testing {

// An installed repository with statistic properties saved through the store.
class AlertingFixture : public RepositoryFixture {
protected:
    void SetUp() override {
        RepositoryFixture::SetUp();
        repository_ = installedRepository();
    }

    alerting::StatisticProperty saveProperty(const QString& name, bool awr = false, qint64 dbid = 4242, int inst = 1) {
        alerting::StatisticProperty property;
        property.reportId = 7;
        property.dbid = dbid;
        property.instanceNumber = inst;
        property.fieldNumber = 1;
        property.referenceField = QStringLiteral("Statistic");
        property.referenceValue = name;
        property.statName = name + QStringLiteral(" - Total");
        property.query = QStringLiteral("select 1 from dual");
        property.awr = awr;
        alerting::PropertyStore(*repository_).insert(property);
        return property;
    }

    qint64 number(const QString& sql) const { return count(*repository_, sql); }

    std::unique_ptr<db::DbSession> repository_;
};

}  // namespace orx::testing
