#include "platform/signals/end_request.h"

#include "platform/signals/signal_restore.h"

namespace lexorva {

int SignalEndRequest::Requested() const { return SignalRestore::EndRequest(); }

int SignalEndRequest::WakeFd() const { return SignalRestore::EndRequestFd(); }

void SignalEndRequest::SetRunningChild(pid_t child) { SignalRestore::SetRunningChild(child); }

}  // namespace lexorva
