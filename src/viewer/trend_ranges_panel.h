#pragma once

#include "viewer/failure_text.h"

#include <QGroupBox>

class QListWidget;

namespace orx {

class PromptService;

namespace db {
class DbSession;
}
namespace reports {
class IntervalSelection;
}

// "Selected Snapshot Ranges": the trend charts' intervals with Add, Delete, Clear and "Quick Sel".
class TrendRangesPanel : public QGroupBox {
    Q_OBJECT
public:
    TrendRangesPanel(reports::IntervalSelection& selection, PromptService& prompts, db::DbSession& database,
                     Guard guard, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    void showRanges();

    void add();
    void deleteSelected();
    void clear();
    // Opens the quick range dialog for the current database; its ranges replace the list.
    void quickSelect();

private:
    reports::IntervalSelection& selection_;
    PromptService& prompts_;
    db::DbSession& database_;
    Guard guard_;
    QListWidget* list_;
};

}  // namespace orx
