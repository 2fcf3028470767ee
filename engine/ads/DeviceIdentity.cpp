/*
 * Supplies the package name and advertising identifier the game runs under. On the desktop the
 * identifier comes from the settings store; one that fails IsUuid, as a missing one does, is
 * replaced by a fresh NewUuidV4 and written back, so later calls find it. An assumed identifier is
 * kept apart: the desktop lookup does not consult it, so callers have to ask AssumedId themselves.
 */
#include "engine/ads/DeviceIdentity.h"

#include <openssl/rand.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <utility>

#include "engine/core/Error.h"
#include "engine/core/Hex.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaClass.h"
#include "engine/services/SettingsStore.h"

namespace engine::ads {

namespace {

// Points into the innermost living Assumed, which owns the string; null when none lives.
const std::string* assumed = nullptr;

}  // namespace

bool DeviceIdentity::IsUuid(const std::string& s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

// Instances nest through previous_, so they must end in reverse order of creation; otherwise
// assumed would be left pointing into one already gone.
DeviceIdentity::Assumed::Assumed(std::string id) : id_(std::move(id)), previous_(assumed) { assumed = &id_; }
DeviceIdentity::Assumed::~Assumed() { assumed = previous_; }
const std::string* DeviceIdentity::AssumedId() { return assumed; }

std::string DeviceIdentity::PackageIdentifier() {
    if (JavaBridge::Get().runtime()) {
        const JavaObject activity = JavaClass(JavaBridge::kPlayerClass).GetStatic<JavaObject>("currentActivity");
        if (!activity.isNull()) {
            std::string name = activity.Call<std::string>("getPackageName");
            if (!name.empty()) return name;
        }
    }
    return kDesktopPackage;
}

std::string DeviceIdentity::NewUuidV4() {
    std::array<std::uint8_t, 16> b{};
    if (RAND_bytes(b.data(), static_cast<int>(b.size())) != 1) throw Error("no random bytes for a new advertising identifier");
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0f) | 0x40);  // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
    // 8-4-4-4-12 hexadecimal digits.
    std::string out = ToHex(b);
    // Inserting from the back keeps the smaller offsets valid: the dashes end up at 8, 13, 18 and
    // 23, where IsUuid expects them.
    for (size_t at : {20u, 16u, 12u, 8u}) out.insert(at, 1, '-');
    return out;
}

std::string DeviceIdentity::DesktopAdvertisingId() {
    SettingsStore* store = SettingsStore::TryCurrent();
    return store ? DesktopAdvertisingId(*store) : std::string();
}

std::string DeviceIdentity::DesktopAdvertisingId(SettingsStore& store) {
    std::string id = store.GetString(kAdvertisingIdKey, "");
    if (IsUuid(id)) return id;
    id = NewUuidV4();
    store.SetString(kAdvertisingIdKey, id);
    return id;
}

std::string DeviceIdentity::Masked(const std::string& id) {
    if (id.size() <= 4) return std::string(id.size(), '*');
    return "****" + id.substr(id.size() - 4);
}

}  // namespace engine::ads
