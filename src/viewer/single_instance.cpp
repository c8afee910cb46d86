#include "viewer/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace orx {

namespace {

// Local socket names are file names here: the title and the user go in as a hash.
QString socketName(const QString& title) {
    const QByteArray key = (QStringLiteral("PREVINST:") + title + u':' + QDir::homePath()).toUtf8();
    return QStringLiteral("orx-") +
           QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
}

}  // namespace

SingleInstance::SingleInstance(const QString& title, QObject* parent) : QObject(parent), name_(socketName(title)) {}

bool SingleInstance::activateRunning() const {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(500)) return false;
    socket.write("activate\n");
    socket.waitForBytesWritten(500);
    return true;
}

void SingleInstance::listen(std::function<void()> activate) {
    server_ = new QLocalServer(this);
    QLocalServer::removeServer(name_);  // a socket left by a crashed instance
    server_->listen(name_);
    connect(server_, &QLocalServer::newConnection, this, [this, activate = std::move(activate)] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            activate();
        }
    });
}

}  // namespace orx
