#pragma once

#include "reports/grid/export_selection_tree.h"

#include <QString>

#include <optional>
#include <vector>

namespace orx {
class PromptService;
}

namespace orx::reports {

// What the "Export" dialog hands to the report or monitor exporter.
struct SelectionExport {
    QString fileName;
    std::vector<qint64> ids;
    bool withProperties = false;
};

// "Proceed" of the "Export" dialog: refuses an empty file name ("Export file name is not
// specified.") and a selection without a report or monitor ("There are no reports selected to
// export."), else starts the file with its XML declaration line and returns what the exporter
// needs. A file that cannot be created throws UserError naming it.
std::optional<SelectionExport> startSelectionExport(const ExportSelectionTree& tree, const QString& fileName,
                                                    bool withProperties, PromptService& prompts);

}  // namespace orx::reports
