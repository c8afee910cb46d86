/*
 * Builds a page with a heading, wrapped body text and a column of links; each link runs its own
 * action when clicked.
 */
#include "viewer/welcome_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include <functional>

namespace orx {

LinkPage::LinkPage(const QString& heading, const QString& text, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    // The heading is escaped because it goes inside markup; the body text is shown as given.
    auto* title = new QLabel(QStringLiteral("<h2>%1</h2>").arg(heading.toHtmlEscaped()), this);
    auto* body = new QLabel(text, this);
    body->setWordWrap(true);
    layout->addWidget(title);
    layout->addWidget(body);
    layout->addSpacing(12);
    // The stretch stays last, and addLink inserts before it, so links pile up below the text and
    // above the free space.
    layout->addStretch();
}

void LinkPage::addLink(const QString& caption, std::function<void()> action) {
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    auto* link = new QLabel(this);
    if (action) {
        link->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(caption.toHtmlEscaped()));
        // The href is never followed; only linkActivated matters, and it calls the moved-in
        // action.
        connect(link, &QLabel::linkActivated, this, [action = std::move(action)] { action(); });
    } else {
        link->setText(caption.toHtmlEscaped());
        link->setEnabled(false);
    }
    layout->insertWidget(layout->count() - 1, link);
}

}  // namespace orx
