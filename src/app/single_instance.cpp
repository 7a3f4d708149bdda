#include "app/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>

#include "app/app_identity.h"
#include "app/paths.h"
#include "app/trace.h"
#include "app/utf8.h"

namespace quorvex {

namespace {

constexpr char kRaiseRequest[] = "raise\n";
constexpr int kRequestTimeoutMs = 2000;

std::filesystem::path InstanceFile(const char* extension) {
  return RuntimeFolder() / (ToUtf8(ApplicationName()) + extension);
}

QString SocketName() {
  return QString::fromStdString(InstanceFile(".sock").string());
}

}  // namespace

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

bool SingleInstance::Acquire() {
  CreateFolderPath(RuntimeFolder());
  const auto lock_path = InstanceFile(".lock");
  lock_fd_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock_fd_ < 0) {
    // Without a lock file there is no way to tell; run rather than refuse to start.
    Trace("SingleInstance: cannot open %s\n", lock_path.c_str());
    return true;
  }
  if (::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(lock_fd_);
    lock_fd_ = -1;
    return false;
  }
  // Holding the lock, any socket file left behind by a crashed instance is stale.
  QLocalServer::removeServer(SocketName());
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(SocketName())) {
    Trace("SingleInstance: cannot listen: %s\n", server_->errorString().toLocal8Bit().constData());
    return true;
  }
  connect(server_.get(), &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* client = server_->nextPendingConnection()) {
      connect(client, &QLocalSocket::readyRead, this, [this, client] {
        if (client->readAll().startsWith("raise")) {
          Trace("SingleInstance: raise requested by a second instance\n");
          emit RaiseRequested();
        }
        client->disconnectFromServer();
      });
      connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    }
  });
  return true;
}

bool SingleInstance::RequestRaise() {
  QLocalSocket socket;
  socket.connectToServer(SocketName());
  if (!socket.waitForConnected(kRequestTimeoutMs)) return false;
  socket.write(kRaiseRequest);
  const bool sent = socket.waitForBytesWritten(kRequestTimeoutMs);
  socket.waitForDisconnected(kRequestTimeoutMs);
  return sent;
}

}  // namespace quorvex
