/*
 * Builds the baseline properties form, with a name, start and finish snapshot lists and comments,
 * plus flat Save, Revert, Delete and Close Page buttons, and shows a BaselineEditor in it.
 * newForStatistic and openBaseline read the snapshots of the database and instance, hand them to
 * the editor, then fill the lists and the form from the editor. Save passes editedForm to the
 * editor and Delete removes the baseline; each emits baselinesChanged when the editor reports
 * success. Every editor call runs through the guard.
 */
#include "viewer/baseline_page.h"

#include "reports/snapshots/snapshot_catalogue.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orx {
namespace {

// Index -1 means no snapshot is chosen; otherwise the item data holds the snapId that showBaseline
// stored.
std::optional<qint64> chosenSnapshot(const QComboBox* list) {
    if (list->currentIndex() < 0) return std::nullopt;
    return list->currentData().toLongLong();
}

void chooseSnapshot(QComboBox* list, const std::optional<qint64>& snapId) {
    // findData gives -1 for an id not in the list, so an unknown id leaves the list blank just as
    // an empty one does.
    list->setCurrentIndex(snapId ? list->findData(*snapId) : -1);
}

}  // namespace

BaselinePage::BaselinePage(db::DbSession& repository, PromptService& prompts, Guard guard, QWidget* parent)
    : QWidget(parent),
      editor_(repository, prompts),
      guard_(std::move(guard)),
      caption_(new QLabel(this)),
      name_(new QLineEdit(this)),
      start_(new QComboBox(this)),
      finish_(new QComboBox(this)),
      comments_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("BaselinePage"));
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    name_->setObjectName(QStringLiteral("Name"));
    start_->setObjectName(QStringLiteral("StartSnapshotId"));
    finish_->setObjectName(QStringLiteral("FinishSnapshotId"));
    comments_->setObjectName(QStringLiteral("Comments"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Name"), name_);
    fields->addRow(QStringLiteral("Start Snapshot Id"), start_);
    fields->addRow(QStringLiteral("Finish Snapshot Id"), finish_);
    fields->addRow(QStringLiteral("Comments"), comments_);
    auto* links = new QHBoxLayout;
    // Close Page has no slot; the loop connects it to the closeRequested signal instead.
    const std::pair<const char*, void (BaselinePage::*)()> commands[] = {
        {"Save", &BaselinePage::save}, {"Revert", &BaselinePage::revert}, {"Delete", &BaselinePage::remove},
        {"Close Page", nullptr}};
    for (const auto& [caption, slot] : commands) {
        auto* link = new QPushButton(QString::fromLatin1(caption), this);
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        links->addWidget(link);
        if (slot)
            connect(link, &QPushButton::clicked, this, slot);
        else
            connect(link, &QPushButton::clicked, this, &BaselinePage::closeRequested);
    }
    links->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_);
    layout->addLayout(fields);
    layout->addLayout(links);
    layout->addStretch();
}

bool BaselinePage::newForStatistic(const alerting::StatisticProperty& statistic, const QString& databaseName,
                                   db::DbSession& database) {
    bool opened = false;
    guard_([&] {
        // Only the dbid and the instance number are set; the other four fields are
        // default-constructed.
        const reports::DatabaseEntry entry{statistic.dbid, statistic.instanceNumber, {}, {}, {}, {}};
        // When the editor refuses the statistic, opened stays false and the form keeps its
        // previous contents.
        if (!editor_.startNew(statistic, databaseName, reports::SnapshotCatalogue(database, statistic.awr).snapshots(entry)))
            return;
        showBaseline(databaseName);
        opened = true;
    });
    return opened;
}

void BaselinePage::openBaseline(const alerting::StoredBaseline& stored, const QString& databaseName,
                                db::DbSession& database) {
    guard_([&] {
        const reports::DatabaseEntry entry{stored.property.dbid, stored.property.instanceNumber, {}, {}, {}, {}};
        editor_.open(stored, reports::SnapshotCatalogue(database, stored.baseline.awr).snapshots(entry));
        showBaseline(databaseName);
    });
}

void BaselinePage::showBaseline(const QString& databaseName) {
    caption_->setText(QStringLiteral("Baseline Properties for STATSPACK Repository Database \"") + databaseName + u'"');
    // Both lists get the same items, with the display text and the snapId as data, so
    // chosenSnapshot reads ids back.
    for (QComboBox* list : {start_, finish_}) {
        list->clear();
        for (const reports::Snapshot& snapshot : editor_.snapshots()) list->addItem(snapshot.display, snapshot.snapId);
    }
    // The form is shown after the lists are filled, so chooseSnapshot can find its ids.
    showForm(editor_.form());
}

void BaselinePage::showForm(const alerting::BaselineForm& form) {
    name_->setText(form.name);
    chooseSnapshot(start_, form.startId);
    chooseSnapshot(finish_, form.finishId);
    comments_->setPlainText(form.comments);
}

alerting::BaselineForm BaselinePage::editedForm() const {
    return {name_->text(), chosenSnapshot(start_), chosenSnapshot(finish_), comments_->toPlainText()};
}

void BaselinePage::save() {
    guard_([this] {
        if (editor_.save(editedForm())) emit baselinesChanged();
    });
}

// Drops the edits by showing the editor's form again, with no guarded call.
void BaselinePage::revert() { showForm(editor_.form()); }

void BaselinePage::remove() {
    guard_([this] {
        // Only a removal the editor reports as done updates the tree and closes the page, in that
        // order.
        if (!editor_.remove()) return;
        emit baselinesChanged();
        emit closeRequested();
    });
}

}  // namespace orx
