/*
 * Shows space figures and editable snapshot parameters for STATSPACK, or for AWR, with commands
 * that save, revert or take a STATSPACK snapshot. Each edit calls setup_.setValue with the
 * parameter's name. Each command goes through `run`, which calls the guard and then rebuilds the
 * figures and the whole grid from setup_. Every parameter takes two grid rows: one holds its
 * editor and the next holds its help text.
 */
#include "viewer/statspack_setup_page.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace orx {
namespace {

// A numeric row without a value (NULL) shows empty: the spin box's lowest value stands for it.
constexpr double kNoValue = -1;
// The spin box's largest value, paired with kNoValue as its lowest.
constexpr double kLargestValue = 1e15;  // holds any database id
constexpr int kCharactersPerLine = 90;
constexpr int kMostLines = 6;

QPushButton* commandLink(const QString& caption, const QString& hint, QWidget* parent) {
    auto* link = new QPushButton(caption, parent);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setToolTip(hint);
    return link;
}

}  // namespace

StatspackSetupPage::StatspackSetupPage(db::DbSession& session, PromptService& prompts, Guard guard,
                                       std::function<void()> historyChanged, QWidget* parent, bool awr)
    : QWidget(parent), guard_(std::move(guard)), setup_(session, prompts, std::move(historyChanged), awr) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildFigures());
    grid_ = new QTreeWidget(this);
    grid_->setColumnCount(2);
    grid_->setHeaderLabels({QStringLiteral("Parameter"), QStringLiteral("Value")});
    grid_->setRootIsDecorated(false);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grid_->header()->setStretchLastSection(true);
    layout->addWidget(grid_, 1);
    layout->addWidget(buildCommands());
}

QWidget* StatspackSetupPage::buildFigures() {
    auto* box = new QWidget(this);
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    static const QStringList statspack = {QStringLiteral("STATSPACK Used Space"), QStringLiteral("STATSPACK Tablespace"),
                                          QStringLiteral("STATSPACK Tablespace Free Space"),
                                          QStringLiteral("STATSPACK Tablespace Free Space Percentage")};
    static const QStringList awr = {QStringLiteral("AWR Used Space"), QStringLiteral("AWR Tablespace"),
                                    QStringLiteral("AWR Tablespace Free Space"),
                                    QStringLiteral("AWR Tablespace Free Space Percent")};
    // The captions are added in the same order as the values array in showSetup, so index i of
    // figures_ receives the i-th space value.
    for (const QString& caption : setup_.isAwr() ? awr : statspack) {
        auto* value = new QLabel(box);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(caption, value);
        figures_.emplace_back(caption, value);
    }
    return box;
}

QWidget* StatspackSetupPage::buildCommands() {
    auto* box = new QWidget(this);
    auto* links = new QHBoxLayout(box);
    links->setContentsMargins(0, 0, 0, 0);
    const auto add = [&](const QString& caption, const QString& hint, const std::function<void()>& command) {
        QPushButton* link = commandLink(caption, hint, box);
        // Every link's command goes through run, so the page is rebuilt after each save, revert or
        // snapshot.
        connect(link, &QPushButton::clicked, this, [this, command] { run(command); });
        links->addWidget(link);
    };
    add(QStringLiteral("Save"), QStringLiteral("Save Settings To Repository"), [this] { setup_.save(); });
    add(QStringLiteral("Revert"), QStringLiteral("Revert Changes"), [this] { setup_.revert(); });
    // AWR has no snapshot with parameters of the page's own.
    if (!setup_.isAwr())
        add(QStringLiteral("Run STATSPACK.SNAP Procedure with Above Parameters"),
            QStringLiteral("Run STATSPACK.SNAP Procedure"), [this] { setup_.runSnapshot(); });
    QPushButton* close = commandLink(QStringLiteral("Close Page"), QStringLiteral("Close"), box);
    connect(close, &QPushButton::clicked, this, &StatspackSetupPage::closeRequested);
    links->addWidget(close);
    links->addStretch();
    return box;
}

// Linear search by exact caption; returns null for a caption that does not match the current mode.
QLabel* StatspackSetupPage::figure(const QString& caption) const {
    for (const auto& [shown, label] : figures_)
        if (shown == caption) return label;
    return nullptr;
}

void StatspackSetupPage::open() {
    run([this] { setup_.load(); });
}

void StatspackSetupPage::run(const std::function<void()>& command) {
    guard_(command);
    // The rebuild runs even when the command does not complete, so edits are shown as setup_ now
    // holds them.
    showSetup();
}

void StatspackSetupPage::showSetup() {
    const transfer::StatspackSpace& space = setup_.space();
    const QString values[] = {space.usedSpace, space.tablespace, space.tablespaceFreeSpace, space.freePercent};
    // The four values match the four captions created in buildFigures, in both modes.
    for (std::size_t i = 0; i < figures_.size(); ++i) figures_[i].second->setText(values[i]);
    grid_->clear();
    for (const transfer::StatspackParameterRow& row : setup_.rows()) {
        // The grid is cleared and built again on each call, so editors from the previous call are
        // not kept.
        auto* item = new QTreeWidgetItem(grid_, {row.caption});
        item->setToolTip(0, row.help);
        grid_->setItemWidget(item, 1, editorFor(row));
        auto* description = new QTreeWidgetItem(grid_, {QStringLiteral("Description")});
        description->setForeground(0, palette().placeholderText());
        grid_->setItemWidget(description, 1, descriptionOf(row));
    }
}

QWidget* StatspackSetupPage::editorFor(const transfer::StatspackParameterRow& row) {
    const QString name = row.name;
    QWidget* editor = nullptr;
    // Only editable numeric parameters get a spin box; read-only numeric values fall through to a
    // read-only line edit.
    if (row.numeric && !row.readOnly) {
        auto* spin = new QDoubleSpinBox;
        spin->setDecimals(0);
        spin->setRange(kNoValue, kLargestValue);
        spin->setSpecialValueText(QStringLiteral(" "));
        // An empty value (NULL) maps to kNoValue, the range minimum, which the special value text
        // shows as blank.
        spin->setValue(row.value.isEmpty() ? kNoValue : row.value.toDouble());
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this, name](double value) {
            // Converts back the other way: kNoValue gives an empty string, and any other value
            // gives whole-number text, so 300.0 becomes "300".
            setup_.setValue(name, value == kNoValue ? QString() : QString::number(value, 'f', 0));
        });
        editor = spin;
    } else {
        auto* edit = new QLineEdit(row.value);
        edit->setReadOnly(row.readOnly);
        connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& text) { setup_.setValue(name, text); });
        editor = edit;
    }
    // The parameter name becomes the editor's object name, so the editor can be found by that
    // name.
    editor->setObjectName(name);
    editor->setToolTip(row.help);
    return editor;
}

QWidget* StatspackSetupPage::descriptionOf(const transfer::StatspackParameterRow& row) {
    auto* memo = new QPlainTextEdit(row.help);
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    // Room for the text as it wraps in a grid of the page's usual width, the long ones scrolling.
    const int lines = std::clamp(static_cast<int>(row.help.size()) / kCharactersPerLine + 1, 1, kMostLines) + 1;
    // The height is based on roughly 90 characters per line, with 1 to 6 text lines plus one
    // spare. For example, 200 characters gives 200/90 + 1 = 3, then 4 lines in total, and
    // lineSpacing*4 + 8 pixels.
    memo->setFixedHeight(memo->fontMetrics().lineSpacing() * lines + 8);
    return memo;
}

}  // namespace orx
