/*
 * Keeps the statistic properties page's state. known_ owns every property of the current database,
 * and listed_ holds raw pointers into known_ for the entries shown. selected_ and current_ are row
 * indices into listed_. pick and listAll rebuild listed_, and listFirst then resets the current
 * entry, the selection and the editor. edit sets editing_, which blocks setCurrent and setSelected
 * until save, revert or a new listing reloads the editor through showCurrent. save and remove
 * write through PropertyStore and update both lists.
 */
#include "alerting/statistic_properties_model.h"

#include "prompt/prompt_service.h"

#include <algorithm>

namespace orx::alerting {

StatisticPropertiesModel::StatisticPropertiesModel(db::DbSession& repository, PromptService& prompts)
    : prompts_(prompts), store_(repository), favourites_(repository) {}

void StatisticPropertiesModel::loadDatabase(qint64 dbid, int instanceNumber) {
    dbid_ = dbid;
    instanceNumber_ = instanceNumber;
    // listed_ is cleared before known_ because its pointers refer to the objects that known_ owns.
    listed_.clear();
    known_.clear();
    for (StatisticProperty& property : store_.loadForDatabase(dbid, instanceNumber))
        known_.push_back(std::make_unique<StatisticProperty>(std::move(property)));
    // Nothing is listed yet, so current_ becomes -1 and the editor is emptied.
    listFirst({});
}

bool StatisticPropertiesModel::pick(const charts::CellSelection& selection, charts::ChartBook& book,
                                    charts::SeriesType seriesType) {
    // PropertyPicker receives known_, the chart book and the series type, and returns the entries
    // to list.
    listed_ = PropertyPicker(known_, book, seriesType).pick(selection);
    if (listed_.empty()) {
        // The editor is cleared before the message, so nothing from an earlier listing stays
        // shown.
        listFirst({});
        prompts_.message(
            QStringLiteral("There is no any selected statistic in the report data grid to display properties for."));
        return false;
    }
    std::set<int> all;
    for (int row = 0; row < static_cast<int>(listed_.size()); ++row) all.insert(row);
    // Every picked entry starts selected, with the first one current.
    listFirst(std::move(all));
    return true;
}

void StatisticPropertiesModel::listAll(bool awr) {
    listed_.clear();
    // Unsaved properties stay in known_ but are not listed here, and neither are properties of the
    // other kind.
    for (const auto& property : known_)
        if (property->isSaved() && property->awr == awr) listed_.push_back(property.get());
    // Row 0 is selected when the list has entries; on an empty list listFirst filters it out.
    listFirst({0});
}

void StatisticPropertiesModel::listFirst(std::set<int> selected) {
    editing_ = false;
    current_ = listed_.empty() ? -1 : 0;
    // Out-of-range rows are dropped, so {0} on an empty list becomes an empty selection.
    std::erase_if(selected, [this](int row) { return row < 0 || row >= static_cast<int>(listed_.size()); });
    selected_ = std::move(selected);
    showCurrent();
}

QStringList StatisticPropertiesModel::listTexts() const {
    QStringList texts;
    for (const StatisticProperty* property : listed_) texts.append(property->statName);
    return texts;
}

const StatisticProperty* StatisticPropertiesModel::currentProperty() const {
    // Returns nullptr when the list is empty, since current_ is -1 only then.
    return current_ >= 0 ? listed_[static_cast<std::size_t>(current_)] : nullptr;
}

bool StatisticPropertiesModel::setCurrent(int row) {
    // Refused while editing, because showCurrent would overwrite the unsaved editor fields.
    // Changing the current entry leaves the selection as it is.
    if (editing_ || row < 0 || row >= static_cast<int>(listed_.size())) return false;
    current_ = row;
    showCurrent();
    return true;
}

bool StatisticPropertiesModel::setSelected(std::set<int> rows) {
    if (editing_) return false;
    // Out-of-range rows are dropped. With three entries, {-1, 2, 5} becomes {2}.
    std::erase_if(rows, [this](int row) { return row < 0 || row >= static_cast<int>(listed_.size()); });
    selected_ = std::move(rows);
    return true;
}

bool StatisticPropertiesModel::selectAll() {
    std::set<int> all;
    for (int row = 0; row < static_cast<int>(listed_.size()); ++row) all.insert(row);
    return setSelected(std::move(all));
}

bool StatisticPropertiesModel::clearAll() { return setSelected({}); }

std::vector<StatisticProperty*> StatisticPropertiesModel::selectedProperties() const {
    std::vector<StatisticProperty*> properties;
    // std::set iterates in ascending order, so the pointers follow list order.
    for (const int row : selected_) properties.push_back(listed_[static_cast<std::size_t>(row)]);
    return properties;
}

void StatisticPropertiesModel::showCurrent() {
    editing_ = false;
    const StatisticProperty* property = currentProperty();
    if (!property) {
        editor_ = {};
        return;
    }
    // The threshold is turned into text with QString::number's default format, and save parses
    // that text back.
    editor_ = {QString::number(property->threshold), property->operation, property->active, property->color,
               property->seriesKind, property->overview, property->message};
}

void StatisticPropertiesModel::edit(const Editor& editor) {
    // Ignored when nothing is current, so editing_ is never set on an empty list.
    if (!currentProperty()) return;
    editor_ = editor;
    editing_ = true;
}

bool StatisticPropertiesModel::statusSaved() const {
    const StatisticProperty* property = currentProperty();
    // An unsaved property, or any pending edit, reads as not saved.
    return property && property->isSaved() && !editing_;
}

QString StatisticPropertiesModel::statusText() const { return statusSaved() ? kSaved : kNotSaved; }

StatisticProperty StatisticPropertiesModel::edited(const StatisticProperty& property, double threshold) const {
    // Works on a copy, so fields the editor does not hold, such as id and statName, keep the
    // property's values.
    StatisticProperty result = property;
    result.threshold = threshold;
    result.operation = editor_.operation;
    result.active = editor_.active;
    result.seriesKind = editor_.seriesKind;
    result.overview = editor_.overview;
    // With several entries selected the editor shows only the current one's message and colour;
    // each statistic keeps its own.
    if (singleSelected()) {
        result.message = editor_.message;
        result.color = editor_.color;
    }
    return result;
}

bool StatisticPropertiesModel::save() {
    bool number = false;
    // Surrounding spaces are trimmed, so " 5 " gives 5, while "abc" or empty text is refused.
    const double threshold = editor_.threshold.trimmed().toDouble(&number);
    if (!number) {
        prompts_.message(QStringLiteral("Invalid value for threshold."), PromptKind::Warning);
        return false;
    }
    if (editor_.message.trimmed().isEmpty()) {
        prompts_.message(QStringLiteral("Alert message cannot be empty."), PromptKind::Warning);
        return false;
    }
    // Returns false with no message when nothing is selected, after both editor checks have
    // passed.
    if (selected_.empty()) return false;
    for (StatisticProperty* property : selectedProperties()) {
        StatisticProperty written = edited(*property, threshold);
        // insert writes the new id into written, so the copy moved back into the list carries its
        // repository key.
        if (written.isSaved()) store_.update(written);
        else store_.insert(written);
        *property = std::move(written);
    }
    // showCurrent clears editing_ and reloads the editor from the current entry, which re-enables
    // the list.
    showCurrent();
    prompts_.message(QStringLiteral("Statistic properties have been successfully saved to the repository."));
    return true;
}

void StatisticPropertiesModel::revert() { showCurrent(); }

bool StatisticPropertiesModel::remove() {
    if (selected_.empty() || !prompts_.confirm(QStringLiteral("Are you sure?"))) return false;
    // Walks the rows from highest to lowest so that erasing one from listed_ never shifts a row
    // still to be visited.
    for (auto row = selected_.rbegin(); row != selected_.rend(); ++row) {
        StatisticProperty* property = listed_[static_cast<std::size_t>(*row)];
        if (property->isSaved()) store_.remove(property->id);
        // The entry leaves listed_ before its owner leaves known_, because erasing from known_
        // destroys the object the pointer refers to; the lambda compares addresses only.
        listed_.erase(listed_.begin() + *row);
        std::erase_if(known_, [property](const std::unique_ptr<StatisticProperty>& known) {
            return known.get() == property;
        });
    }
    // The first remaining entry becomes current and selected.
    listFirst({0});
    return true;
}

bool StatisticPropertiesModel::addFavourite() {
    if (!singleSelected()) return false;
    const StatisticProperty& property = *selectedProperties().front();
    if (!property.isSaved()) {
        prompts_.message(QStringLiteral("Please, save the statistic's properties to the repository before adding it "
                                        "to the favorite statistics."),
                         PromptKind::Warning);
        return false;
    }
    // The favourite is keyed by the property's own dbid and instance number, and the contains
    // check keeps the same statistic from being added twice.
    if (favourites_.contains(property.dbid, property.instanceNumber, property.id)) {
        prompts_.message(QStringLiteral("The statistic ") + property.statName +
                         QStringLiteral(" is already saved as favorite."));
        return false;
    }
    favourites_.add(property.dbid, property.instanceNumber, property.id);
    prompts_.message(QStringLiteral("The statistic has been successfully added to favorite statistic list."));
    return true;
}

}  // namespace orx::alerting
