#pragma once

#include "viewer/saved/saved_item_model.h"

#include <QWidget>

#include <functional>
#include <map>

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QToolBar;
class QVBoxLayout;

namespace orx {

// What the saved chart and saved report pages share: the name, "Added To Repository" and the
// description above the item, and the commands that store, remove and revert it. The page shows
// the model it is given; the fields write straight into it.
class SavedItemPage : public QWidget {
    Q_OBJECT
public:
    using Guard = std::function<void(const std::function<void()>&)>;

    QLineEdit* nameEdit() const { return name_; }
    QLineEdit* addedEdit() const { return added_; }
    QPlainTextEdit* descriptionEdit() const { return description_; }
    // The page's commands in the order of its tool bar, and one by caption.
    QList<QAction*> commands() const;
    QAction* command(const QString& caption) const;

    // "Save Changes To Repository", "Remove From Repository" and "Revert Changes".
    void save();
    void remove();
    void revert();

signals:
    // The item was stored under `id`: the tree lists it.
    void savedToRepository(qint64 id);
    void removedFromRepository();
    // Revert on an item that was never stored, or whose row has gone.
    void leaveRequested();

protected:
    SavedItemPage(const QString& nameCaption, Guard guard, QWidget* parent);
    QAction* addCommand(const QString& caption, const std::function<void()>& run);
    // The item's own view, below the fields.
    void setContent(QWidget* content);
    // Fields and content from the model.
    void showModel();
    void guard(const std::function<void()>& action) const { guard_(action); }

private:
    virtual SavedItemModel* itemModel() const = 0;
    virtual void showContent() = 0;

    Guard guard_;
    QToolBar* toolbar_;
    QLineEdit* name_;
    QLineEdit* added_;
    QPlainTextEdit* description_;
    QVBoxLayout* layout_;
    std::map<QString, QAction*> commands_;
};

}  // namespace orx
