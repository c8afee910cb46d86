/*
 * Tests FieldViewer, a window that shows a text read-only and can save it to a file. The static
 * open refuses an empty text, and otherwise shows a top-level viewer. saveToFile asks for a path
 * through the prompts, then writes the text as UTF-8 or reports an error that names the path.
 * TearDown deletes every top-level widget so viewers opened without a parent do not outlive a
 * test. openViewers lists only the visible ones.
 */
#include "viewer/field_viewer.h"

#include "prompt/scripted_prompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace orx {
namespace {

class FieldViewerTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Every top-level widget is deleted, including viewers that open() created without an
        // owner.
        for (QWidget* widget : QApplication::topLevelWidgets()) delete widget;
    }
    static std::vector<FieldViewer*> openViewers() {
        std::vector<FieldViewer*> viewers;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* viewer = qobject_cast<FieldViewer*>(widget); viewer && viewer->isVisible())
                viewers.push_back(viewer);
        return viewers;
    }

    QTemporaryDir dir_;
    ScriptedPrompts prompts_;
};

TEST_F(FieldViewerTest, OpensOnATextOnlyAndShowsItReadOnly) {
    // An empty text opens nothing and returns false.
    EXPECT_FALSE(FieldViewer::open(QString(), prompts_));
    EXPECT_TRUE(openViewers().empty());

    const QString text = QStringLiteral("select *\nfrom stats$sga");
    ASSERT_TRUE(FieldViewer::open(text, prompts_, nullptr, FieldViewer::kTextCaption));
    const auto viewers = openViewers();
    ASSERT_EQ(viewers.size(), 1u);
    // kTextCaption gives the title "View", and kFieldCaption gives "View Field Content".
    EXPECT_EQ(viewers[0]->windowTitle(), "View");
    auto* content = viewers[0]->findChild<QTextEdit*>();
    EXPECT_EQ(content->toPlainText(), text);
    EXPECT_TRUE(content->isReadOnly());
    EXPECT_EQ(content->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    for (QPushButton* button : viewers[0]->findChildren<QPushButton*>())
        if (button->text() == QLatin1String("Close")) button->click();
    EXPECT_TRUE(openViewers().empty());
}

TEST_F(FieldViewerTest, SavesTheTextInUtf8ToTheChosenFile) {
    // The non-ASCII characters make the byte comparison below prove UTF-8 encoding.
    const QString text = QStringLiteral("Größe der SGA: 512 MB — ok\n");
    FieldViewer viewer(text, FieldViewer::kFieldCaption, prompts_);
    EXPECT_EQ(viewer.windowTitle(), "View Field Content");
    const QString path = dir_.filePath(QStringLiteral("field.txt"));
    prompts_.pickFile(path);
    ASSERT_TRUE(viewer.saveToFile());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), text.toUtf8());
    // Picking the file records one prompt, the save dialog's title.
    EXPECT_EQ(prompts_.texts(), QStringList{"Save Field Content To File"});

    prompts_.pickFile(QString());  // cancelled
    EXPECT_FALSE(viewer.saveToFile());
    // A cancelled pick still records a prompt but shows no message after it.
    EXPECT_EQ(prompts_.texts().size(), 2);
}

TEST_F(FieldViewerTest, AFileThatCannotBeWrittenIsNamedInTheError) {
    FieldViewer viewer(QStringLiteral("text"), FieldViewer::kFieldCaption, prompts_);
    const QString path = dir_.filePath(QStringLiteral("missing/folder/field.txt"));
    prompts_.pickFile(path);
    EXPECT_FALSE(viewer.saveToFile());
    // The first entry is the file pick and the second the error.
    ASSERT_EQ(prompts_.entries().size(), 2);
    EXPECT_EQ(prompts_.entries()[1].kind, PromptKind::Error);
    // The error names the path in native separators; the missing folder means the file is not
    // created.
    EXPECT_TRUE(prompts_.lastText().contains(QDir::toNativeSeparators(path)));
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace orx
