#pragma once
#include <string>

namespace engine {
class SettingsStore;
}

namespace engine::ads {

// Who the device is to the ad networks. The advertising identifier is personal data: show it
// only through Masked().
class DeviceIdentity {
  public:
    // The application's package identifier: the Android package when running there, else the
    // desktop build's own.
    static std::string PackageIdentifier();
    static constexpr const char* kDesktopPackage = "org.tumblestar.game";

    // The desktop's advertising identifier: a random UUID (version 4) made once per installation
    // and kept in the settings store under kAdvertisingIdKey. Empty when no store is set.
    static std::string DesktopAdvertisingId();
    // The same in the given store (from the HTTP worker, which does not use the current one).
    static std::string DesktopAdvertisingId(SettingsStore& store);
    static constexpr const char* kAdvertisingIdKey = "advertisingId";

    // A fresh random UUID v4, "xxxxxxxx-xxxx-4xxx-Yxxx-xxxxxxxxxxxx" in lower case.
    static std::string NewUuidV4();
    // Only the last four characters of an identifier, for the log: "****abcd".
    static std::string Masked(const std::string& id);
    // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in hexadecimal digits.
    static bool IsUuid(const std::string& s);

    // While one lives, the game plays under `id` instead of the device's advertising identifier,
    // and neither the device's nor the store's is looked at: a replay runs under its recording's
    // pseudonym, never the player's own. Process-wide, like the current settings store.
    class Assumed {
      public:
        explicit Assumed(std::string id);
        ~Assumed();
        Assumed(const Assumed&) = delete;
        Assumed& operator=(const Assumed&) = delete;

      private:
        std::string id_;
        const std::string* previous_;
    };
    // The identifier assumed now, if any.
    static const std::string* AssumedId();
};

}  // namespace engine::ads
