#include "reader/shell/instance_channel.h"

namespace vexa::reader {

bool CInstanceChannel::Listen(Handler) {
    return false;
}

void CInstanceChannel::Close() {}

bool CInstanceChannel::SendToRunning(const std::string&) {
    return false;
}

} // namespace vexa::reader
