/*
 * Holds one process-wide set of keys, handed out by Current and replaced by Set.
 */
#include "framework/Security/SecurityKeys.h"

#include "engine/core/Error.h"

namespace Framework::Security {

namespace {
SecurityKeys& Keys() {
    // Built on first use, so it is ready even during static initialisation. Set assigns into this
    // same object, so references obtained from Current see the new keys.
    static SecurityKeys keys;
    return keys;
}
}  // namespace

const SecurityKeys& SecurityKeys::Current() { return Keys(); }

void SecurityKeys::Set(const SecurityKeys& keys) {
    // Checking comes first, so a rejected set leaves the current keys untouched.
    keys.Validate();
    Keys() = keys;
}

void SecurityKeys::Validate() const {
    if (saltKey.size() != 16)
        throw engine::Error("the salt key of the protected preferences must be 16 bytes, got " + std::to_string(saltKey.size()));
    if (viKey.size() != 16)
        throw engine::Error("the initialisation vector key of the protected preferences must be 16 bytes, got " +
                            std::to_string(viKey.size()));
    if (secretKey.empty()) throw engine::Error("the secret key of the protected preferences must not be empty");
}

}  // namespace Framework::Security
