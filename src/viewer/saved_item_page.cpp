/*
 * Builds the part that the saved chart and report pages share: a tool bar of commands above the
 * name, added-date and description fields, with the subclass's view below them. Subclasses supply
 * the model through itemModel and their view through showContent. showModel copies the model's
 * fields into the editors and then calls showContent. save, remove and revert report their outcome
 * through signals.
 */
#include "viewer/saved_item_page.h"

#include "viewer/busy_cursor.h"

#include <QAction>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace orx {

SavedItemPage::SavedItemPage(const QString& nameCaption, Guard guard, QWidget* parent)
    : QWidget(parent),
      guard_(std::move(guard)),
      toolbar_(new QToolBar(this)),
      name_(new QLineEdit(this)),
      added_(new QLineEdit(this)),
      description_(new QPlainTextEdit(this)),
      layout_(new QVBoxLayout(this)) {
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    added_->setReadOnly(true);
    description_->setMaximumHeight(70);
    auto* fields = new QFormLayout;
    fields->addRow(nameCaption, name_);
    fields->addRow(QStringLiteral("Added To Repository"), added_);
    fields->addRow(QStringLiteral("Description"), description_);
    layout_->addWidget(toolbar_);
    layout_->addLayout(fields);

    // textEdited, unlike textChanged, does not fire when showModel sets the text, so showing a
    // model does not write its name back.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (SavedItemModel* model = itemModel()) model->setName(text);
    });
    connect(description_, &QPlainTextEdit::textChanged, this, [this] {
        if (SavedItemModel* model = itemModel()) model->setDescription(description_->toPlainText());
    });
    addCommand(QStringLiteral("Save Changes To Repository"), [this] { save(); });
    addCommand(QStringLiteral("Remove From Repository"), [this] { remove(); });
}

QAction* SavedItemPage::addCommand(const QString& caption, const std::function<void()>& run) {
    QAction* action = toolbar_->addAction(caption);
    // The menus reach the commands while no item is shown too.
    connect(action, &QAction::triggered, this, [this, run] {
        if (itemModel()) guard_(run);
    });
    // A later command with the same caption replaces this one in the lookup, but both stay on the
    // tool bar.
    commands_[caption] = action;
    return action;
}

QList<QAction*> SavedItemPage::commands() const { return toolbar_->actions(); }

QAction* SavedItemPage::command(const QString& caption) const {
    const auto found = commands_.find(caption);
    return found == commands_.end() ? nullptr : found->second;
}

void SavedItemPage::setContent(QWidget* content) { layout_->addWidget(content, 1); }

void SavedItemPage::showModel() {
    const SavedItemModel* model = itemModel();
    name_->setText(model->name());
    added_->setText(model->addedToRepository());
    description_->setPlainText(model->description());
    // command() returns null for an unknown caption; the constructor always adds this one.
    command(QStringLiteral("Remove From Repository"))->setEnabled(model->isStored());
    showContent();
}

void SavedItemPage::save() {
    SavedItemModel* model = itemModel();
    BusyCursor busy;
    // When the save fails, the fields keep the user's edits. When it succeeds, they are shown
    // again so that the added date and the Remove state match the stored row.
    if (!model->save()) return;
    showModel();
    emit savedToRepository(model->id());
}

void SavedItemPage::remove() {
    // The page keeps showing the item when the model refuses the removal.
    if (!itemModel()->remove()) return;
    emit removedFromRepository();
}

void SavedItemPage::revert() {
    if (!itemModel()->revert()) return emit leaveRequested();
    showModel();
}

}  // namespace orx
