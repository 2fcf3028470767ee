// Revenue reports: what reaches the endpoint, how its faults are taken, and the identity they carry.
#include "tests/game/AdsFixture.h"

using namespace adstest;

namespace {

// Follows one watched video all the way to the request. With a single network, a single precision
// and equal revenue bounds, every drawn value is known beforehand, so the whole address can be
// compared as one string.
TEST_F(AdsTest, TheReportReachesTheEndpointWithItsKeysInOrderAndEveryValueEncoded) {
    LoopbackServer server;
    s.revenueUrl = server.base();
    s.local.networks = {"Net & Co Ads"};
    s.local.precisions = {"publisher defined"};
    s.local.country = "DE";
    s.local.revenueMin = s.local.revenueMax = 0.0125;
    AdsController& ads = StartAds();
    Seconds(0.6);
    WatchVideo(ads);
    ASSERT_TRUE(FramesUntil([&] { return server.count() == 1; }));
    // The identifier differs from run to run, so it is read back from the settings to build the
    // expected address.
    const std::string id = settings.store().GetString(DeviceIdentity::kAdvertisingIdKey);
    // A UUID v4 in lower case: 8-4-4-4-12 hex digits, version 4, variant 10xx.
    ASSERT_EQ(id.size(), 36u) << id;
    for (size_t i = 0; i < id.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(id[i], '-') << id;
        else
            EXPECT_NE(std::string("0123456789abcdef").find(id[i]), std::string::npos) << id;
    }
    EXPECT_EQ(id[14], '4') << id;
    // The variant's top bits are 10, which leaves 1000 to 1011 in binary: 8, 9, a or b.
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
    // Comparing the full string checks the order of the keys too. The & in the network's name must
    // arrive as %26, or it would end the value early and begin another key.
    EXPECT_EQ(server.seen()[0].target,
              "/rt-revenue-api/?bundle=org.tumblestar.game&revenue=0.0125&country=DE&network=Net%20%26%20Co%20Ads"
              "&precision=publisher%20defined&idfa=" +
                  id);
    // The log shows the identifier's last four characters, never the whole of it.
    EXPECT_TRUE(Log::Contains("AAID: ****" + id.substr(32), engine::LogLevel::Debug));
    EXPECT_TRUE(Log::Contains("OnRewardedAdRevenuePaidEvent: " + server.base() + "/rt-revenue-api/?bundle=org.tumblestar.game",
                              engine::LogLevel::Info));
    // The server counts a request before its answer is logged here. Waiting for the answer puts
    // that line within reach of the checks that follow.
    ASSERT_TRUE(FramesUntil([&] { return Log::Contains("Response = ok"); }));
    for (const auto& l : Log::Captured()) EXPECT_EQ(l.text.find(id), std::string::npos) << l.text;
    // A paid impression and its report are routine: nothing of them is a warning or an error, and
    // the identifier line is for debugging only.
    for (const auto& l : Log::Captured()) EXPECT_LT(l.level, engine::LogLevel::Warning) << l.text;
    EXPECT_FALSE(Log::Contains("AAID: ", engine::LogLevel::Info));
    EXPECT_FALSE(Log::Contains("Response = ", engine::LogLevel::Info));
}

// Each row: what a revenue server answers, and the one log line it becomes: printable, one line,
// bounded, so that the answer can neither forge a line nor move the terminal's cursor.
TEST_F(AdsTest, TheServersAnswerIsCleanedBeforeItIsLogged) {
    // A control character comes out as a backslash, an x and two hex digits, so the newline 0x0a
    // turns into four visible characters. The body of 5000 bytes keeps its first 200 and is
    // followed by its full size.
    const struct {
        std::string body;
        std::string logged;
    } rows[] = {
        {"ok", "Response = ok"},
        {"ok\n[04:00:00.000] [error] forged line", "Response = ok\\x0a[04:00:00.000] [error] forged line"},
        {"\x1b[2J\x1b[31mred", "Response = \\x1b[2J\\x1b[31mred"},
        {"done\rovertyped", "Response = done\\x0dovertyped"},
        {std::string(5000, 'a'), "Response = " + std::string(200, 'a') + "… (5000 bytes)"},
    };
    LoopbackServer server;
    s.revenueUrl = server.base();
    StartAds();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.logged.substr(0, 40));
        server.SetReply(200, row.body);
        // The log is emptied for each row, so the wait below cannot be satisfied by the previous
        // row's answer. The server's count keeps growing, hence the comparison with `before`.
        Log::ClearCaptured();
        const size_t before = server.count();
        RaiseRevenue("House", 0.5);
        ASSERT_TRUE(FramesUntil([&] { return server.count() == before + 1 && Log::Contains("Response = "); }));
        std::string line;
        for (const auto& l : Log::Captured())
            if (l.text.rfind("Response = ", 0) == 0) line = l.text;
        EXPECT_EQ(line, row.logged);
        // Every captured line is searched, not just the answer's, in case the raw body is logged
        // elsewhere.
        for (const auto& l : Log::Captured()) {
            EXPECT_EQ(l.text.find('\n'), std::string::npos) << l.text;
            EXPECT_EQ(l.text.find('\x1b'), std::string::npos) << l.text;
            EXPECT_EQ(l.text.find('\r'), std::string::npos) << l.text;
        }
    }
}

// The format keeps at most 15 significant digits and turns to an exponent for very small or very
// large values.
TEST_F(AdsTest, RevenueValuesReachTheEndpointInTheGeneralNumberFormat) {
    LoopbackServer server;
    s.revenueUrl = server.base();
    StartAds();
    // 0.1 + 0.2 is 0.30000000000000004 as a double and rounds to 0.3 at 15 digits. 0.0001 is still
    // written out, while 0.00001 becomes 1E-05. 1e15 needs a sixteenth digit, so it becomes 1E+15,
    // whose plus sign travels as %2B.
    const std::vector<std::pair<double, std::string>> table = {
        {0.0125, "0.0125"},
        {0.00001, "1E-05"},
        {0.5, "0.5"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {1.0 / 3, "0.333333333333333"},
        {0.1 + 0.2, "0.3"},
        {2.5e-7, "2.5E-07"},
        {123456.789, "123456.789"},
        {1e15, "1E%2B15"},
        {0, "0"},
        {123456789012345678.0, "1.23456789012346E%2B17"},
    };
    // (Appended, not "n" + …: GCC 12 at -O3 sees a false overlap in that.)
    auto name = [](size_t i) {
        std::string n = "n";
        n += std::to_string(i);
        return n;
    };
    for (size_t i = 0; i < table.size(); ++i) RaiseRevenue(name(i), table[i].first);
    ASSERT_TRUE(FramesUntil([&] { return server.count() == table.size(); }));
    // They travel side by side, so they may arrive in any order: the network name says which.
    std::map<std::string, std::string> got;
    for (const auto& seen : server.seen()) got[Query(seen.target, "network")] = Query(seen.target, "revenue");
    // A report that never came gives an empty string here, which differs from every expected
    // value.
    for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(got[name(i)], table[i].second) << table[i].first;
}

// Banners have to be paid during the run, or the absence of their reports would prove nothing.
// That is why they refresh every second and their paid events are counted.
TEST_F(AdsTest, EveryRewardedImpressionIsReportedOnceAndNoBannerImpressionIs) {
    LoopbackServer server;
    s.revenueUrl = server.base();
    s.local.bannerRefresh = 1;
    int bannerRevenue = 0;
    // Connected before the start, so the first banner's payment is counted as well.
    AdMediation::Get().Banner.OnAdRevenuePaidEvent.Connect([&](const std::string&, const AdInfo&) { ++bannerRevenue; });
    AdsController& ads = StartAds();
    Seconds(4);
    EXPECT_GE(bannerRevenue, 3) << "banners were shown and paid";
    EXPECT_TRUE(Net().bannerStrip());
    WatchVideo(ads);
    // The next video starts loading when the last one closes and needs half a second.
    Seconds(0.6);
    WatchVideo(ads);
    // Waits for at least two, so that a surplus report fails the exact count below rather than
    // this wait.
    ASSERT_TRUE(FramesUntil([&] { return server.count() >= 2; }));
    // Engine time and real time both pass here, to give a third report the chance to be sent and
    // to arrive.
    Seconds(1);
    std::this_thread::sleep_for(100ms);
    Seconds(1);
    EXPECT_EQ(server.count(), 2u);
}

// The settings name no endpoint in this test. The address is still built and logged, without a
// host in front.
TEST_F(AdsTest, WithoutAnEndpointTheReportIsLoggedAndNotSent) {
    AdsController& ads = StartAds();
    Seconds(0.6);
    WatchVideo(ads);
    EXPECT_TRUE(Log::Contains("OnRewardedAdRevenuePaidEvent: /rt-revenue-api/?bundle=org.tumblestar.game&revenue="));
    EXPECT_TRUE(Log::Contains("revenue report not sent: no revenue endpoint is configured"));
    auto* http = e.FindModule<engine::http::HttpClient>();
    // A null client passes too: with no client there is nothing in flight or queued.
    EXPECT_TRUE(!http || http->inFlight() + http->queued() == 0);
}

// The fault is told at the start, before any advert is paid, and names where the address was set
// so that the player can find it.
TEST_F(AdsTest, AMalformedEndpointAddressIsReportedOnceAtStartWithItsFileAndKey) {
    s.revenueUrl = "https://example.com/api/";
    s.revenueUrlOrigin = "/home/player/.config/tumblestar/config.toml: key \"ads.revenue_url\"";
    AdsController& ads = StartAds();
    EXPECT_EQ(
        Warnings(
            "/home/player/.config/tumblestar/config.toml: key \"ads.revenue_url\": the revenue endpoint's address must not end "
            "with a slash"),
        1);
    Seconds(0.6);
    WatchVideo(ads);
    // The report's own path begins with a slash, so the configured address yields a double one.
    // The line is logged although nothing is sent.
    EXPECT_TRUE(Log::Contains("OnRewardedAdRevenuePaidEvent: https://example.com/api//rt-revenue-api/"));
    auto* http = e.FindModule<engine::http::HttpClient>();
    EXPECT_TRUE(!http || http->inFlight() + http->queued() == 0);
    // Still one after a paid video: the report itself adds no second warning.
    EXPECT_EQ(Warnings("revenue"), 1);
}

// One way for an endpoint to fail. A zero, false or null field leaves that part of the server as
// it is, so each row sets just what makes its fault.
struct EndpointFault {
    const char* name;
    int status;
    size_t bodySize;
    bool refuse;
    bool hold;
    // When set, it replaces the loopback server's address.
    const char* host;
    // Text that the warning has to contain.
    const char* words;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
// struct's raw bytes.
void PrintTo(const EndpointFault& f, std::ostream* os) { *os << f.name; }

// Adds the row to the ad fixture, as TEST_P requires.
struct AdsFaults : AdsTest, ::testing::WithParamInterface<EndpointFault> {};

TEST_P(AdsFaults, AFaultyEndpointCostsOneWarningAndNothingElse) {
    const EndpointFault& f = GetParam();
    LoopbackServer server;
    if (f.status) server.SetReply(f.status, "no");
    if (f.bodySize) server.SetBodySize(f.bodySize);
    // The hold of five seconds far outlasts the client's limit of 700 ms set below, so the client
    // gives up first.
    if (f.hold) server.Hold(5s);
    s.revenueUrl = f.host ? f.host : server.base();
    // The address was taken above while the server ran. Nothing listens there once it has stopped,
    // so the connection is refused.
    if (f.refuse) server.Stop();
    StartAds();
    engine::http::HttpClient::Options o;
    o.totalTimeoutMs = 700;
    // Set before the report is raised, so that its request runs under the short limit.
    engine::http::HttpClient::Get().SetOptions(o);
    RaiseRevenue("House", 0.01);
    ASSERT_TRUE(FramesUntil([&] { return Warnings("revenue report to") > 0; })) << f.name;
    // Further frames give a repeated warning time to show up before the exact count.
    Seconds(0.5);
    EXPECT_EQ(Warnings("revenue report to"), 1);
    EXPECT_TRUE(Log::Contains(f.words, engine::LogLevel::Warning)) << f.name;
    EXPECT_FALSE(Log::Contains("Response = "));
    // Ends a hold before the server is destroyed. Rows without one pass through here too.
    server.Release();
}

INSTANTIATE_TEST_SUITE_P(Ads, AdsFaults,
                         ::testing::Values(EndpointFault{"Refused", 0, 0, true, false, nullptr, "refused"},
                                           EndpointFault{"ServerError", 500, 0, false, false, nullptr, "HTTP 500"},
                                           EndpointFault{"Megabytes", 0, 4 << 20, false, false, nullptr, "longer than"},
                                           EndpointFault{"Slow", 0, 0, false, true, nullptr, "time limit"},
                                           EndpointFault{"NoSuchHost", 0, 0, false, false, "https://no-such-host.invalid",
                                                         "does not resolve"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, OnAndroidTheReportCarriesTheIdentifierAndPackageFromTheJavaBridge) {
    LoopbackServer server;
    s.revenueUrl = server.base();
    // The bridge takes ownership of the fake; the reference stays so that the test can change the
    // identifier later.
    auto& android = engine::JavaBridge::Get().SetRuntime(std::make_unique<FakeAndroidRuntime>());
    StartAds();
    RaiseRevenue("House", 0.5);
    ASSERT_TRUE(FramesUntil([&] { return server.count() == 1; }));
    const std::string target = server.seen()[0].target;
    EXPECT_EQ(Query(target, "idfa"), android.advertisingId);
    EXPECT_EQ(Query(target, "bundle"), "org.tumblestar.android");
    // The desktop identifier must not be made as a side effect when the platform supplies one.
    EXPECT_FALSE(settings.store().HasKey(DeviceIdentity::kAdvertisingIdKey));
    EXPECT_TRUE(Log::Contains("AAID: ****000d"));
    for (const auto& l : Log::Captured()) EXPECT_EQ(l.text.find(android.advertisingId), std::string::npos) << l.text;
    // A failed lookup abandons that impression's report.
    android.advertisingId.clear();
    // The controller runs on with the emptied identifier, so the lookup is made anew for each
    // report. The count staying at 1 shows that nothing was sent without one.
    RaiseRevenue("House", 0.5);
    Seconds(0.5);
    EXPECT_EQ(server.count(), 1u);
    EXPECT_TRUE(Log::Contains("revenue report abandoned: no advertising identifier", engine::LogLevel::Warning));
}

// Notes which thread wrote each key, and passes everything on to a real store file.
class ThreadNotingStore final : public engine::SettingsStore {
  public:
    // Holds a reference only, so the inner store must outlive this one.
    explicit ThreadNotingStore(engine::SettingsStore& inner) : inner_(inner) {}
    // The threads that wrote keys beginning with `prefix`.
    std::set<std::thread::id> Writers(const std::string& prefix) const {
        // Writes may be noted on other threads while the test asks.
        std::lock_guard lock(mutex_);
        std::set<std::thread::id> out;
        for (const auto& [key, thread] : writes_)
            if (key.rfind(prefix, 0) == 0) out.insert(thread);
        return out;
    }
    // Reads pass through unnoted, since only writes are of interest.
    int GetInt(const std::string& k, int d) const override { return inner_.GetInt(k, d); }
    void SetInt(const std::string& k, int v) override {
        Note(k);
        inner_.SetInt(k, v);
    }
    float GetFloat(const std::string& k, float d) const override { return inner_.GetFloat(k, d); }
    void SetFloat(const std::string& k, float v) override {
        Note(k);
        inner_.SetFloat(k, v);
    }
    std::string GetString(const std::string& k, const std::string& d) const override { return inner_.GetString(k, d); }
    void SetString(const std::string& k, const std::string& v) override {
        Note(k);
        inner_.SetString(k, v);
    }
    bool HasKey(const std::string& k) const override { return inner_.HasKey(k); }
    void DeleteKey(const std::string& k) override {
        // A removal counts as a write, so taking an answered report out of the outbox is noted as
        // well.
        Note(k);
        inner_.DeleteKey(k);
    }
    void DeleteAll() override {
        Note("");
        inner_.DeleteAll();
    }

  private:
    void Note(const std::string& key) {
        // The lock covers the note alone and is released before the caller goes on to the inner
        // store.
        std::lock_guard lock(mutex_);
        writes_.push_back({key, std::this_thread::get_id()});
    }
    engine::SettingsStore& inner_;
    // Mutable, so that the const Writers can lock it.
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, std::thread::id>> writes_;
};

// The frame of a paid impression only hands the report over: it is kept in the outbox off the
// main thread, yet before its request reaches the endpoint, and removed there once answered.
TEST_F(AdsTest, AReportIsKeptOffTheFrameBeforeItsRequestLeavesAndRemovedOnceAnswered) {
    LoopbackServer server;
    // Keeps the request unanswered while the outbox is looked at; an answer would remove the
    // report.
    server.Hold(10s);
    s.revenueUrl = server.base();
    ThreadNotingStore noting(settings.store());
    // Makes the noting store the current one until the test ends. It is declared after `noting`
    // and so is undone before that store is destroyed, and it comes before StartAds so that the
    // controller's writes pass through it.
    const engine::SettingsStore::Scope current(noting);
    StartAds();
    // Posted rather than called directly, so that the event is raised inside the frame, as a real
    // impression would be.
    AdMediation::Get().Post([&] { RaiseRevenue("House", 0.5); });
    e.RunFrames(1);
    // One frame was enough: the request leaves without waiting for another.
    ASSERT_TRUE(server.WaitFor(1));
    // Held at the endpoint: the report is in the outbox already.
    ASSERT_EQ(RevenueOutbox(settings.store()).Pending().size(), 1u);
    EXPECT_THAT(RevenueOutbox(settings.store()).Pending()[0].address, HasSubstr("&revenue=0.5&"));
    server.Release();
    // The removal follows the answer, so frames are run until the outbox is empty.
    ASSERT_TRUE(FramesUntil([&] { return RevenueOutbox(settings.store()).Pending().empty(); }));
    const auto writers = noting.Writers(RevenueOutbox::kPrefix);
    // Without this check, a run with no noted writes would pass the next one.
    EXPECT_FALSE(writers.empty());
    EXPECT_EQ(writers.count(std::this_thread::get_id()), 0u) << "an outbox write ran in the frame";
}

// A replay's identity: the report carries it, and neither the device's identifier nor the stored
// one is looked up, made or changed.
TEST_F(AdsTest, UnderAnAssumedIdentityTheReportCarriesItAndTheStoredOneIsLeftAlone) {
    LoopbackServer server;
    s.revenueUrl = server.base();
    const std::string stored = "0f8fad5b-d9cb-469f-a165-70867728950e";
    const std::string assumed = "7d444840-9dc0-41b2-9ed9-6d3b2e1c1f3a";
    for (const bool android : {false, true}) {
        SCOPED_TRACE(android ? "android" : "desktop");
        if (android)
            engine::JavaBridge::Get().SetRuntime(std::make_unique<FakeAndroidRuntime>());
        else
            settings.store().SetString(DeviceIdentity::kAdvertisingIdKey, stored);
        // Lasts for one pass of the loop; after the last pass no assumed identity may remain.
        const DeviceIdentity::Assumed as(assumed);
        if (!AdsController::Instance) StartAds();
        RaiseRevenue("House", 0.5);
        // The server's count carries over, so the second pass waits for two requests and looks at
        // the last, index n - 1.
        const size_t n = android ? 2 : 1;
        ASSERT_TRUE(FramesUntil([&] { return server.count() == n; }));
        EXPECT_EQ(Query(server.seen()[n - 1].target, "idfa"), assumed);
        EXPECT_EQ(settings.store().GetString(DeviceIdentity::kAdvertisingIdKey), stored);
    }
    EXPECT_EQ(DeviceIdentity::AssumedId(), nullptr);
}

TEST_F(AdsTest, TheDesktopAdvertisingIdentifierIsMadeOncePerInstallation) {
    const std::string first = DeviceIdentity::DesktopAdvertisingId();
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(first[14], '4');
    // Reopening stands for a later run: the same value can then only come from what was stored.
    settings.Reopen();
    EXPECT_EQ(DeviceIdentity::DesktopAdvertisingId(), first);
    // Two fresh identifiers differ, so the equality above is not due to a fixed value.
    EXPECT_NE(DeviceIdentity::NewUuidV4(), DeviceIdentity::NewUuidV4());
    // Of 36 characters the mask hides the first 32 and shows four.
    EXPECT_EQ(DeviceIdentity::Masked(first), "****" + first.substr(32));
}

}  // namespace
