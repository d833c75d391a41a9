#include "app/instance_channel.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QtGlobal>
#include <cstdio>

namespace svyatolist {

namespace {

// The longest line either side sends; anything longer is no request of this program.
constexpr qint64 kMaxLine = 64;

}  // namespace

QString InstanceChannel::SocketPathFromEnvironment() {
    const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !IsPrivateFolder(folder)) return {};
    return QDir(folder).filePath(QStringLiteral("svyatolist.socket"));
}

bool InstanceChannel::IsPrivateFolder(const QString& folder) {
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

InstanceChannel::InstanceChannel(QString socketPath, int timeoutMs, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath)), timeoutMs_(timeoutMs) {
    connect(&server_, &QLocalServer::newConnection, this, &InstanceChannel::OnNewConnection);
}

InstanceChannel::~InstanceChannel() {
    if (!server_.isListening()) return;
    const QByteArray path = QFile::encodeName(socketPath_);
    struct stat st {};
    if (::lstat(path.constData(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_) {
        ::unlink(path.constData());
    }
    server_.close();
}

InstanceChannel::Start InstanceChannel::Begin() {
    if (socketPath_.isEmpty()) return Start::First;
    // The lock only puts two starts of the same moment in order. A start stopped while it
    // holds the lock keeps it for a moment only: after the timeout this start goes on without.
    QLockFile lock(socketPath_ + QStringLiteral(".lock"));
    (void)lock.tryLock(timeoutMs_);
    if (AskRunning()) return Start::Forwarded;
    Listen();
    return Start::First;
}

bool InstanceChannel::AskRunning() {
    QElapsedTimer clock;
    clock.start();
    const auto left = [&] {
        return static_cast<int>(qMax<qint64>(0, timeoutMs_ - clock.elapsed()));
    };
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(left())) return false;
    socket.write(kShowRequest);
    if (!socket.waitForBytesWritten(left())) return false;
    QByteArray reply;
    while (!reply.contains('\n') && reply.size() <= kMaxLine) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(left())) break;
        reply += socket.readAll();
    }
    return reply == kShownReply;
}

bool InstanceChannel::Listen() {
    // Bound under a name of this process, then renamed over the common name: the rename
    // replaces a dead instance's socket file in one step.
    const QString own = socketPath_ + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
    QLocalServer::removeServer(own);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(own)) return false;
    const QByteArray from = QFile::encodeName(own);
    const QByteArray to = QFile::encodeName(socketPath_);
    struct stat st {};
    if (::stat(from.constData(), &st) != 0 || std::rename(from.constData(), to.constData()) != 0) {
        server_.close();
        return false;
    }
    device_ = st.st_dev;
    inode_ = st.st_ino;
    return true;
}

void InstanceChannel::OnNewConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxLine) socket->abort();
                return;
            }
            const QByteArray line = socket->readLine(kMaxLine);
            if (line == kShowRequest) {
                emit ShowRequested();
                socket->write(kShownReply);
            }
            socket->disconnectFromServer();
        });
    }
}

}  // namespace svyatolist
