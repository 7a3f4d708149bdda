#include "controller/sleep_watcher.h"

namespace quorvex {

namespace {
constexpr char kService[] = "org.freedesktop.login1";
constexpr char kPath[] = "/org/freedesktop/login1";
constexpr char kInterface[] = "org.freedesktop.login1.Manager";
constexpr char kSignal[] = "PrepareForSleep";
}  // namespace

SleepWatcher::SleepWatcher(Handler handler, QDBusConnection bus, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), bus_(std::move(bus)) {
  watching_ = bus_.isConnected() && bus_.connect(kService, kPath, kInterface, kSignal, this,
                                                 SLOT(OnPrepareForSleep(bool)));
}

SleepWatcher::~SleepWatcher() {
  if (watching_) {
    bus_.disconnect(kService, kPath, kInterface, kSignal, this, SLOT(OnPrepareForSleep(bool)));
  }
}

void SleepWatcher::OnPrepareForSleep(bool start) {
  if (handler_) handler_(start);
}

}  // namespace quorvex
