/*
 * Checks the Export dialog's input before anything is written. An empty file name or an empty
 * selection gives a prompt message and no result. Otherwise the file is created with its XML
 * declaration and the selection is handed on for the exporter to continue.
 */
#include "reports/grid/export_selection_start.h"

#include "prompt/prompt_service.h"
#include "reports/grid/export_file.h"

namespace orx::reports {

std::optional<SelectionExport> startSelectionExport(const ExportSelectionTree& tree, const QString& fileName,
                                                    bool withProperties, PromptService& prompts) {
    // Trimming makes a name of only blanks count as empty.
    if (fileName.trimmed().isEmpty()) {
        prompts.message(QStringLiteral("Export file name is not specified."));
        return std::nullopt;
    }
    std::vector<qint64> ids = tree.checkedIds();
    if (ids.empty()) {
        prompts.message(QStringLiteral("There are no reports selected to export."));
        return std::nullopt;
    }
    // This runs only after both checks pass, so a refused Proceed leaves no file on disk.
    writeExportFile(fileName, QByteArrayLiteral("<?xml version=\"1.0\"?>\r\n"));
    return SelectionExport{fileName, std::move(ids), withProperties};
}

}  // namespace orx::reports
