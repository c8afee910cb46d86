/*
 * Shows the repository's export selection as a check tree and keeps the tree's check boxes in step
 * with an ExportSelectionTree, which holds the real checked state. items_ is indexed like the
 * tree's nodes. Each click is sent to the tree by node index, and then every check box is redrawn
 * from the tree. showing_ makes the itemChanged signals raised by that redraw be ignored.
 * "Proceed" asks startSelectionExport for a started export and passes it to the exporter. Failures
 * are shown as error messages and keep the dialog open.
 */
#include "viewer/export_selection_dialog.h"

#include "prompt/prompt_service.h"
#include "repository/db/db_error.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orx {

// selection_ is read in the initializer list, so if readExportSelection throws, the dialog is
// never constructed.
ExportSelectionDialog::ExportSelectionDialog(db::DbSession& repository, reports::ExportSelectionMode mode,
                                             PromptService& prompts, Exporter exporter, QWidget* parent)
    : QDialog(parent),
      mode_(mode),
      prompts_(prompts),
      exporter_(std::move(exporter)),
      selection_(reports::readExportSelection(repository, mode)) {
    setWindowTitle(QStringLiteral("Export"));
    tree_ = new QTreeWidget(this);
    tree_->setHeaderLabels({QStringLiteral("Name")});
    file_ = new QLineEdit(this);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    properties_ = new QCheckBox(QStringLiteral("Export Statistic Properties?"), this);
    // In Monitors mode the box is hidden, but its unchecked state is still passed to the export.
    properties_->setVisible(mode != reports::ExportSelectionMode::Monitors);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Proceed"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("Export XML File"), this));
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_, 1);
    layout->addLayout(fileRow);
    layout->addWidget(properties_);
    layout->addWidget(buttons);
    resize(480, 560);

    // The tree is filled before itemChanged is connected, so setting the first check states sends
    // nothing to the model.
    fillTree();
    connect(tree_, &QTreeWidget::itemChanged, this, &ExportSelectionDialog::itemChanged);
    connect(browse, &QPushButton::clicked, this, &ExportSelectionDialog::chooseFile);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // The dialog closes only when proceed reports success.
        if (proceed()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ExportSelectionDialog::fillTree() {
    for (const reports::ExportSelectionTree::Node& node : selection_.nodes()) {
        // A parent must come before its children in nodes(), because items_.at looks up an item
        // already pushed, and at throws std::out_of_range otherwise. Each node pushes exactly one
        // item, which keeps item and node indexes equal.
        auto* item = node.parent ? new QTreeWidgetItem(items_.at(static_cast<std::size_t>(*node.parent)))
                                 : new QTreeWidgetItem(tree_);
        item->setText(0, node.caption);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        items_.push_back(item);
    }
    showChecks();
}

// The tree's rules change other nodes than the one clicked, so every check box is shown anew.
void ExportSelectionDialog::showChecks() {
    // While showing_ is true, itemChanged ignores the signals that setCheckState raises; otherwise
    // each redraw would be fed back into setChecked.
    showing_ = true;
    for (std::size_t i = 0; i < items_.size(); ++i)
        items_[i]->setCheckState(0, selection_.nodes()[i].checked ? Qt::Checked : Qt::Unchecked);
    showing_ = false;
}

void ExportSelectionDialog::itemChanged(QTreeWidgetItem* item) {
    if (showing_) return;
    // A linear search turns the clicked item into its node index; an item not in items_ is
    // ignored.
    const auto found = std::find(items_.begin(), items_.end(), item);
    if (found == items_.end()) return;
    selection_.setChecked(static_cast<int>(found - items_.begin()), item->checkState(0) == Qt::Checked);
    showChecks();
}

void ExportSelectionDialog::chooseFile() {
    const QString name = prompts_.saveFileName(QStringLiteral("Save To XML File"), QStringLiteral("XML Files (*.xml)"));
    if (!name.isEmpty()) file_->setText(name);
}

// A failed export is shown here rather than thrown: "Proceed" runs inside the dialog's event loop,
// and it must not be followed by the success message.
bool ExportSelectionDialog::proceed() {
    try {
        const auto started =
            reports::startSelectionExport(selection_, file_->text(), properties_->isChecked(), prompts_);
        // An empty result keeps the dialog open, and this method shows no message for it.
        if (!started) return false;
        exporter_(*started);
    } catch (const UserError& error) {
        prompts_.message(error.text(), PromptKind::Error);
        return false;
    } catch (const db::DbError& error) {
        prompts_.message(error.message(), PromptKind::Error);
        return false;
    }
    // Only report exports get the success message; a Monitors export closes silently.
    if (mode_ != reports::ExportSelectionMode::Monitors)
        prompts_.message(QStringLiteral("Reports have been successfully exported."));
    return true;
}

}  // namespace orx
