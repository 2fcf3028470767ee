#pragma once
#include <string>
#include <vector>

namespace engine {
class SettingsStore;
}

// Revenue reports that the endpoint has not acknowledged yet, kept in the settings store under
// keys of their own ("revenueOutbox.<n>", numbered in order, with "revenueOutbox.first" and
// "revenueOutbox.next" around them). A report is kept before its request goes out and removed on
// a 2xx answer; whatever is left is sent again at the next start. Revenue is money: a report is
// lost only when the store cannot be written.
class RevenueOutbox {
  public:
    static constexpr const char* kPrefix = "revenueOutbox.";  // every key of the outbox starts so
    static constexpr const char* kFirst = "revenueOutbox.first";
    static constexpr const char* kNext = "revenueOutbox.next";
    // Beyond this many waiting reports (an endpoint gone for good), the oldest go, with a warning.
    static constexpr int kMaxKept = 500;

    struct Entry {
        int number = 0;
        std::string address;  // the request's address past the endpoint's base: "/rt-revenue-api/?…"
        std::string shown;    // the same as the log may show it
    };

    explicit RevenueOutbox(engine::SettingsStore& store) : store_(store) {}

    static std::string KeyOf(int number) { return "revenueOutbox." + std::to_string(number); }

    // Keeps a report; returns its number.
    int Keep(const std::string& address, const std::string& shown);
    void Remove(int number);
    // The reports kept, oldest first.
    std::vector<Entry> Pending() const;

  private:
    engine::SettingsStore& store_;
};
