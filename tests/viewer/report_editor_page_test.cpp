/*
 * Drives the report definition page through the main window as a user would: it opens report nodes
 * from the STATSPACK and AWR configuration trees, edits fields and SQL, and clicks the page's
 * buttons by caption. Scripted prompts record each message and supply each yes/no answer. Tests
 * therefore assert on exact prompt texts and, through reportsTitled, on the rows in the
 * repository's WORX_REPORTS table. The open and click helpers fail the test with the title or
 * caption they could not find.
 */
#include "viewer/report_editor_page.h"

#include "main_window_fixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace orx::testing {
namespace {

// The report definition page as the user reaches it: ORX's repository with PROD registered and
// the STATSPACK and AWR 10.2 sets loaded, a report node of a configuration tree clicked.
class ReportEditorPageTest : public MainWindowFixture {
protected:
    // Runs the fixture's own setup first, then registers PROD and loads the 10.2. report set once
    // for each value of the kind flag, all before connecting, so the repository tree is built with
    // both sets. The install window is switched off and setup prompts are cleared, so each test
    // sees only its own prompts.
    void SetUp() override {
        MainWindowFixture::SetUp();
        registerProd();
        loadReports("10.2.", false);
        loadReports("10.2.", true);
        settings_.setValue("showInstallWin", false);
        ASSERT_TRUE(window().connectRepository({"orx", "orxpw", "REPO"}));
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        // The tests treat the second top-level item as the repository. Its children 0, 1 and 2 are
        // used below as the database, the STATSPACK reports and the AWR reports.
        repository_ = window().tree()->topLevelItem(1);
        prompts_.clear();
    }

    QTreeWidgetItem* statspackReports() const { return repository_->child(1); }
    QTreeWidgetItem* awrReports() const { return repository_->child(2); }
    // The report node titled `title` in a configuration tree.
    static QTreeWidgetItem* reportNode(QTreeWidgetItem* tree, const QString& title) {
        // Walks the whole tree widget in pre-order and returns the first leaf with that text under
        // tree, or nullptr. The ancestor check matters because titles such as Top Wait Events
        // exist under both the STATSPACK and the AWR tree.
        for (QTreeWidgetItemIterator it(tree->treeWidget()); *it; ++it)
            if ((*it)->text(0) == title && (*it)->childCount() == 0 && isBelow(*it, tree)) return *it;
        return nullptr;
    }
    static bool isBelow(const QTreeWidgetItem* item, const QTreeWidgetItem* ancestor) {
        // An item counts as below itself, since the loop compares item before moving to its first
        // parent; the walk ends when parent() yields null at the top level.
        for (; item; item = item->parent())
            if (item == ancestor) return true;
        return false;
    }
    void open(QTreeWidgetItem* tree, const QString& title) {
        QTreeWidgetItem* node = reportNode(tree, title);
        // An assertion in a void helper ends only this helper, so the test goes on; the message
        // names the title that was not found.
        ASSERT_NE(node, nullptr) << title.toStdString();
        window().openNode(node);
    }

    // Looked up on every call instead of stored; findChild returns the first ReportEditorPage
    // found under the main window.
    ReportEditorPage* page() { return window().findChild<ReportEditorPage*>(); }
    template <typename Widget>
    Widget* field(const char* name) {
        // Matches by object name; Qt's findChild returns nullptr when no child has that name.
        return page()->findChild<Widget*>(QString::fromLatin1(name));
    }
    QPlainTextEdit* sql() { return field<QPlainTextEdit>("SqlQuery"); }
    void click(const QString& caption) {
        // Clicks the first button whose caption matches exactly; the return leaves after that one
        // click, so FAIL is reached only when no button matches.
        for (QPushButton* button : page()->findChildren<QPushButton*>())
            if (button->text() == caption) return button->click();
        FAIL() << "no button " << caption.toStdString();
    }
    QStringList testDatabaseTexts() {
        QStringList texts;
        // Lists every entry of the test database box in order; the list is empty while no database
        // of the page's kind is offered.
        auto* list = field<QComboBox>("TestDatabases");
        for (int i = 0; i < list->count(); ++i) texts.append(list->itemText(i));
        return texts;
    }
    // Counts rows over a new repository connection. The default condition 1 = 1 keeps the where
    // clause valid when only the title is checked.
    qint64 reportsTitled(const QString& title, const QString& condition = QStringLiteral("1 = 1")) {
        return count(*connect(QStringLiteral("orx/orxpw@REPO")),
                     QStringLiteral("select count(*) from WORX_REPORTS where title = '%1' and %2").arg(title, condition));
    }

    QTreeWidgetItem* repository_ = nullptr;
};

TEST_F(ReportEditorPageTest, OpensFromTheConfigurationTreesWithTheOpenDatabasesOfItsKindForTesting) {
    open(statspackReports(), QStringLiteral("Top Wait Events"));
    EXPECT_EQ(window().currentPage(), PageKind::ReportDefinition);
    EXPECT_EQ(window().pageTitle(), "STATSPACK Report Definition, Version 10.2.");
    EXPECT_EQ(field<QLineEdit>("Name")->text(), "Top Wait Events");
    EXPECT_EQ(field<QLineEdit>("Version")->text(), "10.2.");
    EXPECT_TRUE(field<QLineEdit>("Version")->isReadOnly());
    EXPECT_EQ(field<QComboBox>("Category")->currentText(), "2. System Wait Events");
    // The loaded STATSPACK set has nine categories, so a new category added by a later test lands
    // at index 9.
    EXPECT_EQ(field<QComboBox>("Category")->count(), 9);
    EXPECT_TRUE(sql()->toPlainText().contains(QLatin1String("stats$system_event"), Qt::CaseInsensitive));
    EXPECT_TRUE(testDatabaseTexts().isEmpty());  // PROD is not open yet

    prompts_.answer(false);  // PROD's history is empty: no initial snapshots
    // Opening the database node opens PROD, which then appears as a STATSPACK test database once
    // the report is reopened.
    window().openNode(repository_->child(0));
    // Clears what opening PROD recorded, so the final prompt check covers only the report
    // openings.
    prompts_.clear();
    open(statspackReports(), QStringLiteral("Top Wait Events"));
    EXPECT_EQ(testDatabaseTexts(), QStringList{"perfstat@PROD"});
    open(awrReports(), QStringLiteral("Top Wait Events"));
    EXPECT_EQ(window().pageTitle(), "AWR Report Definition, Version 10.2.");
    EXPECT_EQ(testDatabaseTexts(), QStringList{"sys@PROD"});  // AWR connections whether open or not
    EXPECT_TRUE(prompts_.entries().isEmpty());

    // Closing the AWR page brings back the STATSPACK definition page opened before it.
    click(QStringLiteral("Close Page"));
    EXPECT_EQ(window().pageTitle(), "STATSPACK Report Definition, Version 10.2.");
}

TEST_F(ReportEditorPageTest, TestReportRefusesAnyChangeOfTheSqlTextUntilReverted) {
    QTreeWidgetItem* database = repository_->child(0);
    window().openNode(database);
    // Records each test request with the node and report id it was sent with; it must stay empty
    // while the SQL differs from the stored text.
    std::vector<std::pair<QTreeWidgetItem*, qint64>> requests;
    QObject::connect(&window(), &MainWindow::testReportRequested,
                     [&](QTreeWidgetItem* item, qint64 id) { requests.emplace_back(item, id); });
    // The SQL is changed in three ways: a typed key, a programmatic insert and a paste from the
    // clipboard. Each one must be refused.
    const std::pair<const char*, std::function<void(QPlainTextEdit*)>> changes[] = {
        {"typed", [](QPlainTextEdit* edit) { QTest::keyClicks(edit, QStringLiteral(" ")); }},
        {"inserted", [](QPlainTextEdit* edit) { edit->insertPlainText(QStringLiteral("-- mine\n")); }},
        {"pasted",
         [](QPlainTextEdit* edit) {
             QGuiApplication::clipboard()->setText(QStringLiteral("/* pasted */"));
             edit->paste();
         }},
    };
    for (const auto& [how, change] : changes) {
        SCOPED_TRACE(how);
        open(statspackReports(), QStringLiteral("SGA Summary"));  // reads the stored report again
        // Selects the first test database, PROD, which was opened above.
        field<QComboBox>("TestDatabases")->setCurrentIndex(0);
        const QString stored = sql()->toPlainText();
        sql()->setFocus();
        change(sql());
        // Guards the premise: if the change did not reach the editor, the refusal below would
        // prove nothing.
        ASSERT_NE(sql()->toPlainText(), stored);
        prompts_.clear();
        click(QStringLiteral("Test Report"));
        EXPECT_EQ(prompts_.texts(), QStringList{"You must save the report to the repository before testing report."});
        EXPECT_TRUE(requests.empty());
    }

    // Revert restores the stored SQL, after which Test Report goes ahead.
    click(QStringLiteral("Revert"));
    giveProdInstanceNames();
    prompts_.clear();
    prompts_.answer(false);  // PROD's history is empty: its report page first offers two initial snapshots
    click(QStringLiteral("Test Report"));
    // Two prompts are expected: the offer of initial snapshots, which is declined, and the
    // recommendation that follows it.
    ASSERT_EQ(prompts_.texts().size(), 2) << prompts_.texts().join(u'|').toStdString();
    EXPECT_TRUE(prompts_.texts().front().endsWith(QStringLiteral("Take two initial STATSPACK snapshots now?")));
    EXPECT_EQ(prompts_.texts().back(), QStringLiteral("There is no any database and snapshot information stored in the "
                                                      "selected STATSPACK repository. It is recommended to take some "
                                                      "STATSPACK snapshots."));
    // Exactly one request must be sent. It carries the database node and the id of the report the
    // editor holds, and that id must still be stored under the report's title.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, database);
    EXPECT_EQ(requests[0].second, page()->editor().id());
    EXPECT_EQ(reportsTitled(QStringLiteral("SGA Summary"), QStringLiteral("id = %1").arg(requests[0].second)), 1);
    EXPECT_EQ(window().tree()->currentItem()->parent(), database) << "the database's report page node was opened";
}

TEST_F(ReportEditorPageTest, ANewReportInANewCategoryJoinsTheTreeAndRemovingItTakesItOut) {
    std::vector<bool> changedKinds;
    // Collects the kind flag of each reportsChanged signal; a STATSPACK change sends false.
    QObject::connect(&window(), &MainWindow::reportsChanged, [&](bool awr) { changedKinds.push_back(awr); });
    open(statspackReports(), QStringLiteral("Top Wait Events"));
    // New Report clears the name and SQL but keeps the page's version.
    click(QStringLiteral("New Report"));
    EXPECT_TRUE(field<QLineEdit>("Name")->text().isEmpty());
    EXPECT_TRUE(sql()->toPlainText().isEmpty());
    EXPECT_EQ(field<QLineEdit>("Version")->text(), "10.2.");

    // Typing into the editable category box names a category that does not exist yet.
    QTest::keyClicks(field<QComboBox>("Category")->lineEdit(), QStringLiteral("99. My Reports"));
    QTest::keyClicks(field<QLineEdit>("Name"), QStringLiteral("SGA Now"));
    QTest::keyClicks(sql(), QStringLiteral("select name, value from stats$sga"));
    QTest::keyClicks(field<QPlainTextEdit>("Description"), QStringLiteral("Mine"));
    click(QStringLiteral("Save"));
    EXPECT_EQ(prompts_.texts(), QStringList{"Report has been successfully saved to the repository."});
    EXPECT_EQ(changedKinds, std::vector<bool>{false});
    // The saved row carries the typed category and description, src_id 0, the page's version and
    // the flag N.
    EXPECT_EQ(reportsTitled(QStringLiteral("SGA Now"),
                            QStringLiteral("category = '99. My Reports' and descr = 'Mine' and src_id = 0 and "
                                           "version = '10.2.' and awr = 'N'")),
              1);
    QTreeWidgetItem* saved = window().tree()->currentItem();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->text(0), "SGA Now");
    EXPECT_EQ(saved->parent()->text(0), "99. My Reports");
    // The new category becomes the tenth child, at index 9, after the nine loaded ones, and the
    // category box gains it at the same index.
    EXPECT_EQ(saved->parent(), statspackReports()->child(0)->child(9));
    EXPECT_EQ(field<QComboBox>("Category")->findText(QStringLiteral("99. My Reports")), 9);

    prompts_.clear();
    // Answers yes to the confirmation that Remove asks first.
    prompts_.answer(true);
    click(QStringLiteral("Remove"));
    EXPECT_EQ(prompts_.texts(),
              (QStringList{"Are you sure?", "Report has been successfully removed from the repository."}));
    EXPECT_EQ(changedKinds, (std::vector<bool>{false, false}));
    EXPECT_EQ(reportsTitled(QStringLiteral("SGA Now")), 0);
    EXPECT_EQ(reportNode(statspackReports(), QStringLiteral("SGA Now")), nullptr);
    // Once its only report is gone, the new category is dropped, which leaves nine children again.
    EXPECT_EQ(statspackReports()->child(0)->childCount(), 9);
    EXPECT_TRUE(field<QLineEdit>("Name")->text().isEmpty());
    EXPECT_EQ(window().currentPage(), PageKind::ReportDefinition);
    click(QStringLiteral("Close Page"));  // back over the rebuilt tree
    EXPECT_NE(window().currentPage(), PageKind::ReportDefinition);
}

TEST_F(ReportEditorPageTest, PredefinedReportsStayAndAFailedSaveKeepsThePage) {
    open(statspackReports(), QStringLiteral("Top Wait Events"));
    // Removing a pre-defined report is refused before any confirmation is asked.
    click(QStringLiteral("Remove"));
    EXPECT_EQ(prompts_.texts(), QStringList{"You cannot remove pre-defined report from the repository."});
    // Two rows remain because the title exists in both loaded sets.
    EXPECT_EQ(reportsTitled(QStringLiteral("Top Wait Events")), 2);

    QTest::keyClicks(field<QLineEdit>("Name"), QStringLiteral(" (mine)"));
    // Dropping the reports table makes the save fail inside the database.
    execute(*connect(QStringLiteral("orx/orxpw@REPO")), QStringLiteral("drop table WORX_REPORTS"));
    prompts_.clear();
    // Answers yes to modifying the standard report, so the save is attempted and its database
    // error is reported and logged.
    prompts_.answer(true);
    click(QStringLiteral("Save"));
    ASSERT_EQ(prompts_.entries().size(), 2);
    EXPECT_EQ(prompts_.entries()[0].text, "Are you sure to modify standard STATSPACK report?");
    EXPECT_EQ(prompts_.entries()[1].kind, PromptKind::Error);
    EXPECT_TRUE(prompts_.entries()[1].text.startsWith("ORA-00942")) << prompts_.entries()[1].text.toStdString();
    EXPECT_TRUE(logText().contains(prompts_.entries()[1].text));
    // After the failed save, both the field and the editor's model keep the edited name, and the
    // page stays open.
    EXPECT_EQ(field<QLineEdit>("Name")->text(), "Top Wait Events (mine)");
    EXPECT_EQ(page()->editor().fields.name, "Top Wait Events (mine)");
    EXPECT_EQ(window().currentPage(), PageKind::ReportDefinition);
}

}  // namespace
}  // namespace orx::testing
