#pragma once
// Suspend and resume from logind: its PrepareForSleep(true) signal comes before the
// computer sleeps, PrepareForSleep(false) after it woke up. The handler sets and clears
// the worker's paused flag. Signals arrive on the thread of the watcher's event loop.

#include <QDBusConnection>
#include <QObject>
#include <functional>

namespace quorvex {

class SleepWatcher : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<void(bool suspending)>;

  // Listens on `bus` (logind's system bus unless a test gives another) for signals of
  // the service org.freedesktop.login1.
  explicit SleepWatcher(Handler handler, QDBusConnection bus = QDBusConnection::systemBus(),
                        QObject* parent = nullptr);
  ~SleepWatcher() override;
  // False when the bus could not be reached (no system bus in a container): then
  // suspend goes unnoticed and queued tasks simply run late.
  bool IsWatching() const { return watching_; }

 private slots:
  void OnPrepareForSleep(bool start);

 private:
  Handler handler_;
  QDBusConnection bus_;
  bool watching_ = false;
};

}  // namespace quorvex
