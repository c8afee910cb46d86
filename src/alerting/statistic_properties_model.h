#pragma once

#include "alerting/favourite_store.h"
#include "alerting/property_picker.h"
#include "alerting/property_store.h"

#include <QStringList>

#include <set>
#include <vector>

namespace orx {
class PromptService;
}

namespace orx::alerting {

// The statistic properties page without its widgets: the properties known for one database (loaded
// and newly picked), the "Selected Statistics" list with its selection and current entry, the
// editor's fields and the page's commands with their messages.
class StatisticPropertiesModel {
public:
    // What the editor controls hold. The threshold is the text typed, checked on Save.
    struct Editor {
        QString threshold;
        QString operation;
        bool active = false;
        QString color;
        SeriesKind seriesKind = SeriesKind::Line;
        bool overview = false;
        QString message;

        bool operator==(const Editor&) const = default;
    };

    StatisticPropertiesModel(db::DbSession& repository, PromptService& prompts);

    // Makes another database current: its properties are read again and new, unsaved ones are lost.
    void loadDatabase(qint64 dbid, int instanceNumber);
    qint64 dbid() const { return dbid_; }
    int instanceNumber() const { return instanceNumber_; }
    bool hasDatabase() const { return dbid_ != 0; }
    const PropertyList& known() const { return known_; }

    // "Statistic Properties": lists the properties of the grid cells (see PropertyPicker), makes the
    // first current and selects them all; false, with the message, when no cell qualifies.
    bool pick(const charts::CellSelection& selection, charts::ChartBook& book, charts::SeriesType seriesType);
    // Lists every saved property of one kind, the first current and selected.
    void listAll(bool awr);

    const std::vector<StatisticProperty*>& listed() const { return listed_; }
    QStringList listTexts() const;
    // -1 when the list is empty.
    int current() const { return current_; }
    const StatisticProperty* currentProperty() const;
    // A click in the list: shows the entry in the editor. Refused (false) while edits are unsaved.
    bool setCurrent(int row);
    const std::set<int>& selected() const { return selected_; }
    bool setSelected(std::set<int> rows);
    bool selectAll();
    bool clearAll();
    // "Add Baseline " and " Add To Favorite Statistics " need exactly one selected entry.
    bool singleSelected() const { return selected_.size() == 1; }
    // The selected entries, in list order.
    std::vector<StatisticProperty*> selectedProperties() const;

    const Editor& editor() const { return editor_; }
    // Any change in the editor: the list is disabled until Save or Revert.
    void edit(const Editor& editor);
    bool listEnabled() const { return !editing_; }
    // True when the status reads "Saved to the repository." (navy), false for the red text.
    bool statusSaved() const;
    QString statusText() const;

    // Checks the editor and writes every selected entry; false when a check refused it (its
    // message shown) or nothing is selected.
    bool save();
    void revert();
    // After "Are you sure?": deletes the selected entries, saved ones with their baselines,
    // schedules, favourites and alert history. False when nothing was removed.
    bool remove();
    // The single selected, saved entry joins the database's favourites. False when refused.
    bool addFavourite();

    static inline const QString kSaved = QStringLiteral("Saved to the repository.");
    static inline const QString kNotSaved = QStringLiteral("Changes not saved to the repository.");

private:
    void showCurrent();
    void listFirst(std::set<int> selected);
    // `property` with the editor applied: message and colour only when one entry is selected.
    StatisticProperty edited(const StatisticProperty& property, double threshold) const;

    PromptService& prompts_;
    PropertyStore store_;
    FavouriteStore favourites_;
    qint64 dbid_ = 0;
    int instanceNumber_ = 0;
    PropertyList known_;
    std::vector<StatisticProperty*> listed_;
    std::set<int> selected_;
    int current_ = -1;
    Editor editor_;
    bool editing_ = false;
};

}  // namespace orx::alerting
