/*
 * Tests PropertyDuplication, which copies saved STATSPACK properties of one database to another
 * database of the same version. open checks the selection and lists the eligible targets. proceed
 * copies each property with its baselines and schedules into the chosen target, either keeping or
 * replacing a property of the same name there, and reports counts. A callback gives proceed the
 * target's snapshot ids, against which each baseline is checked; in these tests it returns {1, 2,
 * 3}. A failure part way through leaves the repository as it was before the call.
 */
#include "alerting/property_duplication.h"

#include "alerting/favourite_store.h"

#include "alerting_fixture.h"

namespace orx::testing {
namespace {

using alerting::DuplicationTarget;
using alerting::PropertyDuplication;

// Database 4242 has properties to copy; 5000 (TARGET) and 5001 (TWIN) are of its version 10.2,
// 6000 (OLDER) of 9.2.
class PropertyDuplicationTest : public AlertingFixture {
protected:
    void SetUp() override {
        AlertingFixture::SetUp();
        // Registers the source 4242 and three candidates. 5000 and 5001 share its version "10.2.",
        // while 6000 has "9.2.0" and stays out of the 10.2. target lists.
        for (const char* row : {"4242, 1, 'PROD', '10.2.'", "5000, 1, 'TARGET', '10.2.'", "5001, 2, 'TWIN', '10.2.'",
                                "6000, 1, 'OLDER', '9.2.0'"})
            execute(*repository_, QStringLiteral("insert into orx_db_list (dbid, inst_num, db_name, version, awr) "
                                                 "values (%1, 'N')")
                                      .arg(QString::fromLatin1(row)));
        // The commit keeps these rows through the rollbacks that the tests use to show what a
        // duplication committed.
        repository_->commit();
        duplication_ = std::make_unique<PropertyDuplication>(*repository_, prompts_);
    }

    // A property of `dbid` with a baseline over snapshots (start, end) and a schedule.
    alerting::StatisticProperty withChildren(const QString& name, qint64 dbid = 4242, int start = 1, int end = 2) {
        // The property is first saved for 4242 and then moved to `dbid` by updating its row, and
        // the returned copy is kept in step.
        alerting::StatisticProperty property = saved(name);
        if (dbid != 4242) {
            execute(*repository_, QStringLiteral("update orx_alert_def set dbid = %1 where id = %2").arg(dbid).arg(property.id));
            property.dbid = dbid;
        }
        // The baseline and the schedule reuse the property's id as their own id, so each property
        // has exactly one of each and the ids never clash.
        execute(*repository_, QStringLiteral("insert into orx_baselines (id, stat_id, name, start_id, end_id, comments) "
                                             "values (%1, %1, 'base %1', %2, %3, 'note')")
                                  .arg(property.id)
                                  .arg(start)
                                  .arg(end));
        // The schedule's interval text, 'sched <id>', is distinct per source property, so a copy
        // that keeps the text repeats it. The failure test relies on this.
        execute(*repository_, QStringLiteral("insert into orx_sched (id, stat_id, next_date, interval, active, kind, "
                                             "weekdays, from_tm, to_tm, weekcnt, daycnt, step, printer, print_active, "
                                             "file_name, save_file) values (%1, %1, to_date('2026-03-05', 'yyyy-mm-dd'), 'sched %1', "
                                             "'Y', 2, 'YNYNYNN', to_date('2026-03-05 08:00', 'yyyy-mm-dd hh24:mi'), to_date('2026-03-05 18:00', "
                                             "'yyyy-mm-dd hh24:mi'), 1, 3, 4, 'lp0', 'N', 'out.bmp', 'Y')")
                                  .arg(property.id));
        repository_->commit();
        return property;
    }

    // Runs proceed against TARGET (5000:1). The callback checks that it is asked about that target
    // and reports snapshots 1, 2 and 3 as its history.
    std::optional<PropertyDuplication::Result> proceed(const std::vector<alerting::StatisticProperty>& properties,
                                                       const PropertyDuplication::Options& options) {
        return duplication_->proceed(properties, target_, options, [](const DuplicationTarget& target) {
            EXPECT_EQ(target.dbid, 5000);
            return std::set<qint64>{1, 2, 3};
        });
    }

    qint64 rows(const QString& sql) const { return count(*repository_, sql); }

    std::unique_ptr<PropertyDuplication> duplication_;
    // The target that every proceed call made through the helper uses.
    DuplicationTarget target_{5000, 1, QStringLiteral("TARGET")};
};

TEST_F(PropertyDuplicationTest, OpeningOffersOnlyOtherDatabasesOfTheSameVersionAfterItsChecks) {
    const alerting::StatisticProperty property = saved(QStringLiteral("log file sync"));
    // Opening with 4242's version lists the other databases of version "10.2.", without the
    // source, each shown as "<dbid> <inst>:<name>".
    const auto targets = duplication_->open({&property}, 4242, QStringLiteral("10.2."));
    ASSERT_TRUE(targets);
    ASSERT_EQ(targets->size(), 2u);
    EXPECT_EQ(targets->at(0).listText(), QStringLiteral("5000 1:TARGET"));
    EXPECT_EQ(targets->at(1).listText(), QStringLiteral("5001 2:TWIN"));

    alerting::StatisticProperty unsaved = property;
    unsaved.id = -1;
    alerting::StatisticProperty awr = property;
    awr.awr = true;
    struct Case {
        std::vector<const alerting::StatisticProperty*> selected;
        QString version;
        QString refusal;
    };
    // Checks four refusals: an empty selection, a version with no other database, a selection with
    // any unsaved property (id -1), and an AWR property. Each returns no list and shows its
    // message.
    const Case cases[] = {
        {{}, QStringLiteral("10.2."),
         QStringLiteral("Please, select in the \"Selected Statistics\" list box the statistics to duplicate for "
                        "another database.")},
        {{&property}, QStringLiteral("9.2.0"),
         QStringLiteral("There are no available databases in the repository configured with  version \"9.2.0\".")},
        {{&property, &unsaved}, QStringLiteral("10.2."),
         QStringLiteral("Please, save the statistic's properties to the repository before duplicating.")},
        {{&awr}, QStringLiteral("10.2."), QStringLiteral("Duplicate feature is not supported for AWR statistics.")},
    };
    for (const Case& c : cases) {
        // The 9.2.0 case uses 6000 as source, the only database of that version, so no other
        // database is left to offer.
        const qint64 dbid = c.version == QLatin1String("9.2.0") ? 6000 : 4242;
        EXPECT_FALSE(duplication_->open(c.selected, dbid, c.version)) << c.refusal.toStdString();
        EXPECT_EQ(prompts_.lastText(), c.refusal);
    }
}

TEST_F(PropertyDuplicationTest, CopiesShowInTheTargetsListsWithTheirBaselinesAndSchedules) {
    // The second baseline covers snapshots 2 to 9, and 9 is outside the {1, 2, 3} the callback
    // reports.
    const alerting::StatisticProperty first = withChildren(QStringLiteral("log file sync"));
    const alerting::StatisticProperty second = withChildren(QStringLiteral("latch free"), 4242, 2, 9);
    alerting::FavouriteStore(*repository_).add(4242, 1, first.id);

    // Runs without overwriting, so both properties are new to 5000 and their baselines and
    // schedules are copied too.
    const auto result = proceed({first, second}, {false, true, true});
    ASSERT_TRUE(result);
    // Both properties are copied. The first baseline (1–2) fits the target history, but the second
    // (2–9) does not, so one is copied and one skipped, while both schedules are copied.
    EXPECT_EQ(result->copied, 2);
    EXPECT_EQ(result->baselinesCopied, 1);
    EXPECT_EQ(result->baselinesSkipped, 1) << "snapshot 9 is not in the target's history";
    EXPECT_EQ(result->schedulesCopied, 2);
    EXPECT_EQ(prompts_.lastText(),
              QStringLiteral("Selected statistics properties have been successfully copied for the \"5000 1:TARGET\" "
                             "database. 1 baseline(s) were not copied: their snapshots are not in the target database's "
                             "STATSPACK history."));
    repository_->rollback();  // committed as a whole

    // The copies come back in the order they were copied: copies[0] matches `first` and copies[1]
    // matches `second`.
    const auto copies = alerting::PropertyStore(*repository_).loadForDatabase(5000, 1);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].statName, first.statName);
    EXPECT_EQ(copies[0].message, first.message);
    EXPECT_FALSE(copies[0].awr) << "written as STATSPACK, so the STATSPACK lists show it";
    EXPECT_EQ(rows(QStringLiteral("select count(*) from orx_alert_def where dbid = 5000 and awr = 'N'")), 2);
    // The copied baseline keeps its snapshot range and its name 'base <source id>', but its
    // stat_id is the copy's id.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from orx_baselines where stat_id = %1 and start_id = 1 and end_id = 2 "
                                  "and name = 'base %2'")
                       .arg(copies[0].id)
                       .arg(first.id)),
              1);
    // The second property's baseline was skipped, so its copy has none.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from orx_baselines where stat_id = %1").arg(copies[1].id)), 0);
    // The schedule's kind, weekdays, start time and save flag carry over to the copy.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from orx_sched where stat_id = %1 and kind = 2 and weekdays = "
                                  "'YNYNYNN' and from_tm = to_date('2026-03-05 08:00', 'yyyy-mm-dd hh24:mi') and save_file = 'Y'")
                       .arg(copies[1].id)),
              1);
    // The target's favourites list is empty (favourites are not copied), but once added it lists the copy.
    EXPECT_TRUE(alerting::FavouriteStore(*repository_).list(5000, 1, false).empty());
    // Once added, the copy appears in the target's favourites list.
    alerting::FavouriteStore(*repository_).add(5000, 1, copies[0].id);
    EXPECT_EQ(alerting::FavouriteStore(*repository_).list(5000, 1, false).size(), 1u);
}

TEST_F(PropertyDuplicationTest, WithoutOverwriteAnExistingTargetPropertyIsLeftAloneWithOverwriteItIsReplaced) {
    // The target's property is not the newest row, so that its id cannot come back as max(id)+1.
    const alerting::StatisticProperty existing = withChildren(QStringLiteral("log file sync"), 5000);
    const alerting::StatisticProperty source = withChildren(QStringLiteral("log file sync"));
    // Threshold 99 marks the target's own row, so it can be told apart from a replacement that
    // would carry the source's threshold.
    execute(*repository_, QStringLiteral("update orx_alert_def set threshold = 99 where id = %1").arg(existing.id));
    repository_->commit();

    // A property of the same name already exists on the target. Without overwrite nothing is
    // copied, the property is counted in leftExisting, and the target row keeps its threshold and
    // baseline.
    const auto kept = proceed({source}, {false, true, true});
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->copied, 0);
    EXPECT_EQ(kept->leftExisting, 1);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from orx_alert_def where dbid = 5000")), 1);
    EXPECT_EQ(rows(QStringLiteral("select threshold from orx_alert_def where id = %1").arg(existing.id)), 99);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from orx_baselines where stat_id = %1").arg(existing.id)), 1);

    // With overwrite, the existing property is removed with its baselines and schedules, and a
    // fresh copy of the source takes its place.
    const auto replaced = proceed({source}, {true, false, false});
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->copied, 1);
    const auto copies = alerting::PropertyStore(*repository_).loadForDatabase(5000, 1);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(copies[0].id, existing.id) << "a new property with a new id";
    // The replacement carries the source's threshold, not the 99 set on the old row.
    EXPECT_DOUBLE_EQ(copies[0].threshold, source.threshold);
    for (const char* table : {"orx_baselines", "orx_sched"})
        EXPECT_EQ(rows(QStringLiteral("select count(*) from %1 where stat_id = %2")
                           .arg(QString::fromLatin1(table))
                           .arg(existing.id)),
                  0)
            << table << ": the old property's children went with it";
}

TEST_F(PropertyDuplicationTest, AFailureMidwayLeavesTheRepositoryAsItWas) {
    // "latch free" exists on both 4242 and 5000, so an overwrite must first remove the target's
    // row; "log file sync" exists only on the source.
    const alerting::StatisticProperty replaced = withChildren(QStringLiteral("latch free"));
    const alerting::StatisticProperty existing = withChildren(QStringLiteral("latch free"), 5000);
    const alerting::StatisticProperty second = withChildren(QStringLiteral("log file sync"));
    // No schedule can be copied once the interval text may be used once only: Proceed fails after
    // it removed the target's property and inserted the copy.
    execute(*repository_, QStringLiteral("create unique index orx_sched_interval on orx_sched (interval)"));
    // Counts the property rows before proceed, to compare after the rollback.
    const qint64 before = rows(QStringLiteral("select count(*) from orx_alert_def"));

    // Overwriting removes the target's "latch free" and inserts the copy. Copying its schedule
    // then repeats 'sched <id>' against the unique index, so proceed throws.
    EXPECT_ANY_THROW(proceed({replaced, second}, {true, true, true}));

    // Discards whatever proceed left uncommitted; the counts below show none of it was committed.
    repository_->rollback();
    EXPECT_EQ(rows(QStringLiteral("select count(*) from orx_alert_def")), before);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from orx_alert_def where id = %1").arg(existing.id)), 1)
        << "the overwritten property is back";
    EXPECT_EQ(rows(QStringLiteral("select count(*) from orx_baselines where stat_id = %1").arg(existing.id)), 1);
    // One schedule per withChildren call, three in all, is still there: none were copied and none
    // were removed.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from orx_sched")), 3);
}

TEST_F(PropertyDuplicationTest, ProceedWithoutATargetAsksForOne) {
    const alerting::StatisticProperty property = saved(QStringLiteral("log file sync"));
    // Without a target, proceed returns nothing, asks for one and writes nothing.
    EXPECT_FALSE(duplication_->proceed({property}, std::nullopt, {}, {}));
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Please, select target database."));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from orx_alert_def")), 1);
}

}  // namespace
}  // namespace orx::testing
