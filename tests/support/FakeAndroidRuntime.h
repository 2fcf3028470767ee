#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/JavaRuntime.h"

// Stands in for an Android device behind the Java bridge: the player class with its current
// activity, the activity's "vibrator" service, and a record of the calls made on that service;
// the activity's package name and Google Play's advertising-identifier client.
class FakeAndroidRuntime final : public engine::JavaRuntime {
  public:
    static constexpr std::int64_t kPlayerClass = 1, kActivity = 2, kVibrator = 3, kAdIdClient = 4, kAdIdInfo = 5;

    std::string packageName = "org.tumblestar.android";
    std::string advertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";  // empty: the lookup fails

    struct Call {
        std::string method;
        std::vector<engine::JavaValue> args;
    };

    bool hasVibrator = true;
    std::vector<Call> vibratorCalls;  // every call except "hasVibrator"
    std::vector<std::string> log;     // every bridge operation, in order

    engine::JavaObject FindClass(std::string_view name) override {
        log.push_back("FindClass " + std::string(name));
        if (name == "com.google.android.gms.ads.identifier.AdvertisingIdClient") return engine::JavaObject(kAdIdClient);
        return name == "org.tumblestar.engine.PlayerActivity" ? engine::JavaObject(kPlayerClass) : engine::JavaObject();
    }
    engine::JavaValue GetStatic(const engine::JavaObject& cls, std::string_view field) override {
        log.push_back("GetStatic " + std::string(field));
        if (cls.handle() == kPlayerClass && field == "currentActivity") return engine::JavaObject(kActivity);
        return {};
    }
    engine::JavaValue Call(const engine::JavaObject& target, std::string_view method,
                           const std::vector<engine::JavaValue>& args) override {
        log.push_back("Call " + std::string(method));
        if (target.handle() == kActivity && method == "getSystemService" && args.size() == 1 &&
            std::get_if<std::string>(&args[0]) && *std::get_if<std::string>(&args[0]) == "vibrator")
            return engine::JavaObject(kVibrator);
        if (target.handle() == kActivity && method == "getPackageName") return packageName;
        if (target.handle() == kAdIdClient && method == "getAdvertisingIdInfo" && args.size() == 1 &&
            std::get_if<engine::JavaObject>(&args[0]) && std::get_if<engine::JavaObject>(&args[0])->handle() == kActivity)
            return advertisingId.empty() ? engine::JavaObject() : engine::JavaObject(kAdIdInfo);
        if (target.handle() == kAdIdInfo && method == "getId") return advertisingId;
        if (target.handle() == kVibrator) {
            if (method == "hasVibrator") return hasVibrator;
            vibratorCalls.push_back({std::string(method), args});
        }
        return {};
    }
};
