#pragma once
// One running quorvex per user and application name. The first instance holds an
// exclusive lock on <runtime folder>/<name>.lock for its whole life and listens on a
// local socket beside it; a later instance finds the lock taken, asks the first one
// over the socket to bring its window forward, and ends.

#include <QObject>
#include <memory>

class QLocalServer;

namespace quorvex {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  SingleInstance();
  ~SingleInstance() override;

  // True when this process is the first instance; it then listens for raise requests.
  bool Acquire();

  // Asks the first instance to raise its window; true when the request was delivered.
  static bool RequestRaise();

 signals:
  void RaiseRequested();

 private:
  int lock_fd_ = -1;
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace quorvex
