#pragma once

#include <QWidget>

#include <functional>

namespace orx {

// A page of links: each link runs its action when clicked.
class LinkPage : public QWidget {
    Q_OBJECT
public:
    LinkPage(const QString& heading, const QString& text, QWidget* parent = nullptr);
    // Adds a link; an empty action shows the link as not available.
    void addLink(const QString& caption, std::function<void()> action);
};

}  // namespace orx
