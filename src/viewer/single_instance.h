#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

namespace orx {

// One viewer per user: the first instance listens under a name made of "PREVINST:" and the
// application title; a later one finds it there, asks it to come to the front and exits.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& title, QObject* parent = nullptr);
    // True when another instance answered and has been asked to activate itself.
    bool activateRunning() const;
    // Becomes the running instance; `activate` is called when a later one starts.
    void listen(std::function<void()> activate);

private:
    QString name_;
    QLocalServer* server_ = nullptr;
};

}  // namespace orx
