#include "platform/atspi/MainContextPoll.h"

#include <algorithm>

namespace atspi {

void MainContextPoll::Start() {
  if (running_) return;
  running_ = g_main_context_acquire(g_main_context_default()) != 0;
}

void MainContextPoll::Stop() {
  if (!running_) return;
  g_main_context_release(g_main_context_default());
  running_ = prepared_ = ready_ = false;
}

int MainContextPoll::Prepare(std::vector<pollfd>& sources) {
  if (!running_) return -1;
  GMainContext* context = g_main_context_default();
  const bool ready = g_main_context_prepare(context, &priority_) != 0;
  gint timeout = -1;
  fds_.resize(std::max<std::size_t>(fds_.size(), 4));
  for (;;) {
    const gint wanted = g_main_context_query(context, priority_, &timeout, fds_.data(),
                                             static_cast<gint>(fds_.size()));
    if (static_cast<std::size_t>(wanted) <= fds_.size()) {
      fds_.resize(static_cast<std::size_t>(wanted));
      break;
    }
    fds_.resize(static_cast<std::size_t>(wanted));
  }
  for (const GPollFD& fd : fds_) {
    sources.push_back({fd.fd, static_cast<short>(fd.events), 0});
  }
  prepared_ = true;
  return ready ? 0 : timeout;
}

bool MainContextPoll::Check(std::span<const pollfd> polled) {
  if (!prepared_) return false;
  prepared_ = false;
  for (std::size_t i = 0; i < fds_.size() && i < polled.size(); ++i) {
    fds_[i].revents = static_cast<gushort>(polled[i].revents);
  }
  ready_ = g_main_context_check(g_main_context_default(), priority_, fds_.data(),
                                static_cast<gint>(fds_.size())) != 0;
  return ready_;
}

void MainContextPoll::Dispatch() {
  if (!ready_) return;
  ready_ = false;
  g_main_context_dispatch(g_main_context_default());
}

}  // namespace atspi
