/*
 * Builds the report definition form and keeps it in step with the shared ReportEditor. Widget
 * edits write straight into the editor, and showFields copies the editor back into the widgets.
 * The showing_ flag, held by a scoped rollback while widgets are filled, keeps those fill-ins from
 * counting as edits. Save, revert and remove run inside the guard and refresh the widgets only
 * when the editor reports success. The test button hands on the navigation node of the chosen
 * database.
 */
#include "viewer/report_editor_page.h"

#include "viewer/sql_highlighter.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <utility>

namespace orx {

ReportEditorPage::ReportEditorPage(reports::ReportEditor& editor, Guard guard, QWidget* parent)
    : QWidget(parent),
      editor_(editor),
      guard_(std::move(guard)),
      category_(new QComboBox(this)),
      version_(new QLineEdit(this)),
      name_(new QLineEdit(this)),
      sql_(new QPlainTextEdit(this)),
      description_(new QPlainTextEdit(this)),
      testDatabases_(new QComboBox(this)) {
    setObjectName(QStringLiteral("ReportEditorPage"));
    const std::pair<QWidget*, const char*> names[] = {{category_, "Category"}, {version_, "Version"},
                                                      {name_, "Name"},         {sql_, "SqlQuery"},
                                                      {description_, "Description"}, {testDatabases_, "TestDatabases"}};
    for (const auto& [widget, name] : names) widget->setObjectName(QString::fromLatin1(name));
    category_->setEditable(true);
    // The category box takes typed text as the value without adding it to its own items.
    category_->setInsertPolicy(QComboBox::NoInsert);
    version_->setReadOnly(true);
    sql_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    sql_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The highlighter's parent is the SQL document, which owns and deletes it.
    new SqlHighlighter(sql_->document());
    description_->setMaximumHeight(90);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildProperties(), 1);
    layout->addWidget(buildButtons());
    connectEdits();
}

QWidget* ReportEditorPage::buildProperties() {
    auto* group = new QGroupBox(QStringLiteral("Report Properties"), this);
    auto* test = new QPushButton(QStringLiteral("Test Report"), group);
    connect(test, &QPushButton::clicked, this, &ReportEditorPage::test);
    auto* testRow = new QHBoxLayout;
    testRow->addWidget(testDatabases_, 1);
    testRow->addWidget(test);

    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Category"), category_);
    form->addRow(QStringLiteral("Version"), version_);
    form->addRow(QStringLiteral("Name"), name_);
    form->addRow(QStringLiteral("SQL Query"), sql_);
    form->addRow(QStringLiteral("Description"), description_);
    form->addRow(QStringLiteral("Test Report"), testRow);
    return group;
}

QWidget* ReportEditorPage::buildButtons() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, void (ReportEditorPage::*)()> commands[] = {
        {"New Report", &ReportEditorPage::newReport},
        {"Remove", &ReportEditorPage::remove},
        {"Close Page", &ReportEditorPage::closeRequested},
        {"Save", &ReportEditorPage::save},
        {"Revert", &ReportEditorPage::revert}};
    for (const auto& [caption, command] : commands) {
        auto* button = new QPushButton(QString::fromLatin1(caption), bar);
        connect(button, &QPushButton::clicked, this, command);
        row->addWidget(button);
        // The stretch after Close Page pushes Save and Revert to the far end of the row.
        if (command == &ReportEditorPage::closeRequested) row->addStretch();
    }
    return bar;
}

void ReportEditorPage::connectEdits() {
    connect(category_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!showing_) editor_.fields.category = text;
    });
    connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!showing_) editor_.fields.name = text;
    });
    // textChanged, not key presses: a paste or a drop changes the report as typing does.
    connect(sql_, &QPlainTextEdit::textChanged, this, [this] {
        // The SQL goes through setSqlText and is read back with sqlText, unlike the plain fields.
        if (!showing_) editor_.setSqlText(sql_->toPlainText());
    });
    connect(description_, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_) editor_.fields.description = description_->toPlainText();
    });
    connect(testDatabases_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The combo index is the chosen test database; -1 means none, and test() then does
        // nothing.
        if (!showing_) testDatabase_ = index;
    });
}

void ReportEditorPage::showReport(std::vector<ReportTestDatabase> databases) {
    databases_ = std::move(databases);
    testDatabase_ = -1;
    // showFields sets showing_ again under its own rollback, which restores true, so the flag
    // stays set until this method returns.
    const QScopedValueRollback<bool> showing(showing_, true);
    testDatabases_->clear();
    for (const ReportTestDatabase& database : databases_) testDatabases_->addItem(database.caption);
    // Adding items to the empty combo makes the first one current; resetting to -1 matches
    // testDatabase_, and showing_ keeps that change from being recorded.
    testDatabases_->setCurrentIndex(-1);
    showFields();
}

void ReportEditorPage::showFields() {
    const QScopedValueRollback<bool> showing(showing_, true);
    category_->clear();
    category_->addItems(editor_.categories());
    // The edit text is set after the items, because adding items to an empty editable combo
    // selects the first one and would replace the text.
    category_->setEditText(editor_.fields.category);
    version_->setText(editor_.versionKey());
    name_->setText(editor_.fields.name);
    sql_->setPlainText(editor_.sqlText());
    description_->setPlainText(editor_.fields.description);
}

void ReportEditorPage::newReport() {
    if (editor_.newReport()) showFields();
}

void ReportEditorPage::save() {
    guard_([this] {
        if (editor_.save()) showFields();
    });
}

void ReportEditorPage::revert() {
    guard_([this] {
        // `return emit` leaves the lambda at once, because the signal returns void; the fields are
        // not refreshed for a vanished report.
        if (!editor_.revert()) return emit reportVanished();
        showFields();
    });
}

void ReportEditorPage::remove() {
    guard_([this] {
        // On failure the widgets keep their content; on success they show what the editor now
        // holds before the viewer is told the report was left.
        if (!editor_.remove()) return;
        showFields();
        emit reportLeft();
    });
}

void ReportEditorPage::test() {
    // The index is tested before the gate, so the gate never runs with no database chosen; a
    // non-negative index lies within databases_ because the combo was filled from it.
    if (testDatabase_ < 0 || !editor_.testGate()) return;
    emit testRequested(databases_[static_cast<std::size_t>(testDatabase_)].item);
}

}  // namespace orx
