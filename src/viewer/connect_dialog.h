#pragma once

#include "viewer/models/connect_dialog_model.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace orx {

// "Connect Dialog": the fields of ConnectDialogModel and its saved profiles. "Connect" closes it
// only when the connect succeeded; after a failure it stays open with the fields selected, so
// that the user corrects them. Accepted, it has already rewritten the profile file.
class ConnectDialog : public QDialog {
    Q_OBJECT
public:
    // `profileEnabled` tells whether a profile matches the connection type of the open sessions;
    // `attempt` connects with the model's fields (see ConnectDialogModel::pressConnect).
    ConnectDialog(ConnectDialogModel& model, std::function<bool(const ConnectionProfile&)> profileEnabled,
                  std::function<bool()> attempt, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillProfileList();
    void showModel();
    void selectFields();
    void takeFields();
    void pressConnect();
    void loadSelectedProfile();
    void removeProfile();

    ConnectDialogModel& model_;
    std::function<bool(const ConnectionProfile&)> profileEnabled_;
    std::function<bool()> attempt_;
    QLineEdit* user_;
    QLineEdit* password_;
    QLineEdit* server_;
    QCheckBox* savePassword_;
    QComboBox* profiles_;
};

}  // namespace orx
