#include "networkmodel/hook/hook_api.h"

CHookAPI& CHookAPI::Instance() {
    static CHookAPI hook;
    return hook;
}

void CHookAPI::InitHook() {
    // The two modules whose lookups would be redirected do not exist here: each is skipped as a module
    // that does not load, so nothing is loaded or written.
}
