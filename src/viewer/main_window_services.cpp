#include "viewer/connected_repository.h"
#include "viewer/main_window.h"
#include "viewer/services_page.h"

#include <QStackedWidget>

namespace orx {

void MainWindow::openServices(ConnectedRepository& repository, QTreeWidgetItem* item, std::optional<qint64> serviceId) {
    if (!repository.servicesPage) {
        repository.servicesPage = new ServicesPage(
            repository.session(), *prompts_, [this](const std::function<void()>& action) { guard(action); }, this);
        repository.servicesPage->setAttribute(Qt::WA_StyledBackground);
        pages_->addWidget(repository.servicesPage);
    }
    // Read again on every visit: orxcli or another viewer may have changed the configuration.
    repository.servicesPage->open(serviceId);
    showPage(repository.servicesPage, PageKind::Services, QStringLiteral("Configure Services"), item);
}

}  // namespace orx
