/*
 * Plays the part of an ad network with house ads read from a JSON list. Load requests only mark a
 * unit in units_ as loading; Step, run once a frame, counts its wait down and Answer then decides
 * between an ad and a failure. The same Step drives banner refreshes and the one rewarded video
 * that show_ describes, from its countdown to Finish. Results leave through AdMediation's queue,
 * so handlers run after the call that caused them, when the state here is already settled.
 */
#include "engine/ads/LocalAdNetwork.h"

#include <cmath>
#include <fstream>

#include "engine/ads/AdMediation.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Json.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/core/Translation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprite.h"

namespace engine::ads {

namespace {

constexpr const char* kOverlayTemplate = "Ads/RewardedOverlay";
constexpr const char* kBannerTemplate = "Ads/Banner";
constexpr int kNoFill = 204;
constexpr int kNotReady = -5601;

// A missing child or Text is passed over, so a template may leave out parts it does not want to
// show.
void SetText(SceneObject& root, const char* path, const std::string& text) {
    if (SceneObject* o = root.FindChild(path))
        if (auto* t = o->GetComponent<Text>()) t->text = text;
}

// An empty path leaves the sprite that is already on the image.
void SetSprite(SceneObject& root, const char* path, const std::string& sprite) {
    if (sprite.empty()) return;
    if (SceneObject* o = root.FindChild(path))
        if (auto* i = o->GetComponent<Image>()) i->sprite = Resources::Load<UiSprite>(sprite);
}

}  // namespace

LocalAdNetwork::LocalAdNetwork(AdMediation& mediation, Engine& engine, LocalNetworkSettings settings)
    : mediation_(mediation), engine_(engine), settings_(std::move(settings)) {
    // Its own source, so house ads never shift the game's random sequence, and the same seed
    // serves the same ads at the same moments.
    std::seed_seq seq{static_cast<std::uint32_t>(engine_.seed()), static_cast<std::uint32_t>(engine_.seed() >> 32), 0x61647321u};
    random_.seed(seq);
    // Draw picks an index from 0 to size - 1, which would wrap round for an empty list, so both
    // lists get at least one entry here.
    if (settings_.networks.empty()) settings_.networks.push_back("Tumblestar House");
    if (settings_.precisions.empty()) settings_.precisions.push_back("exact");
    LoadInventory();
}

LocalAdNetwork::~LocalAdNetwork() {
    // Replaced while a video was up: the game must not stay paused under a video that is gone.
    if (show_.active) engine_.time().pauses &= ~static_cast<unsigned>(Time::kAdvertPause);
}

// Reads the whole list at construction and throws ContentError on the first fault, naming the file
// and the entry, as in "ads[2]". No provider comes into being with a partly read inventory.
void LocalAdNetwork::LoadInventory() {
    const std::string shown = Resources::Normalise(settings_.inventory) + ".json";
    const auto file = engine_.assetsDir() / shown;
    std::string text;
    try {
        text = ReadFile(file, FileKinds::kDocument, shown);
    } catch (const FileReadError& e) { throw ContentError(shown + ": the house-ad inventory cannot be read (" + e.what() + ")"); }
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const std::exception& e) { throw ContentError(shown + ": not a valid JSON document: " + e.what()); }
    // An empty list is refused as well, since Draw needs at least one ad to pick from.
    if (!doc.is_object() || !doc.contains("ads") || !doc["ads"].is_array() || doc["ads"].empty())
        throw ContentError(shown + ": \"ads\" must be a list of at least one house ad");
    for (size_t i = 0; i < doc["ads"].size(); ++i) {
        const Json& a = doc["ads"][i];
        const std::string where = shown + ": ads[" + std::to_string(i) + "]";
        if (!a.is_object()) throw ContentError(where + ": must be an object");
        Creative c;
        // An optional key may be absent, which leaves the field empty, but if present it must
        // still be a string.
        auto text = [&](const char* key, std::string& out, bool required) {
            if (!a.contains(key)) {
                if (required) throw ContentError(where + ": \"" + key + "\" is missing");
                return;
            }
            if (!a[key].is_string()) throw ContentError(where + ": \"" + key + "\" must be a string");
            out = a[key].get<std::string>();
        };
        text("id", c.id, true);
        text("image", c.image, true);
        text("banner", c.banner, false);
        text("title", c.title, true);
        text("text", c.text, false);
        inventory_.push_back(std::move(c));
    }
}

// Only the first call posts the event. The mediation layer counts as initialized once that event
// is delivered, not when this returns.
void LocalAdNetwork::Initialize(const std::string&, const std::string&) {
    if (initialized_) return;
    initialized_ = true;
    mediation_.PostInitialized(Configuration());
}

SdkConfiguration LocalAdNetwork::Configuration() const { return SdkConfiguration{settings_.country}; }

void LocalAdNetwork::ShowMediationDebugger() {
    Log::Infof("mediation debugger: local ad network, {}, country {}, {} house ads",
               initialized_ ? "initialized" : "not initialized", settings_.country, inventory_.size());
    Log::Infof("mediation debugger: fill rate {}, latency {} s, countdown {} s, failure pattern \"{}\", banner refresh {} s",
               settings_.fillRate, settings_.latency, settings_.countdown, settings_.failurePattern, settings_.bannerRefresh);
    Log::Infof("mediation debugger: {} loads, {} failed, {} impressions", loads_, fails_, impressions_);
    for (const auto& [unit, u] : units_) {
        const char* state = u.loading ? "loading" : u.ready ? "ready" : "idle";
        Log::Infof("mediation debugger: {} unit \"{}\": {}{}", u.format == Format::Banner ? "banner" : "rewarded", unit, state,
                   show_.active && show_.unit == unit ? ", on screen" : "");
    }
}

// Takes the next letter of the failure pattern, if there is one, else goes by the fill rate. With
// "ox?" the first load is filled, the second fails, the third goes by the rate and the fourth is
// filled again.
bool LocalAdNetwork::DecideFill(Format format) {
    const std::string& p = settings_.failurePattern;
    char decision = '?';
    if (!p.empty()) {
        // Banners and rewarded videos each walk the pattern with their own cursor, so banner
        // refreshes do not use up letters meant for videos.
        size_t& cursor = patternCursor_[format == Format::Banner ? 0 : 1];
        decision = p[cursor % p.size()];
        ++cursor;
    }
    // The draw is made either way, so a pattern does not shift the ads that follow.
    const bool byRate = std::uniform_real_distribution<double>(0.0, 1.0)(random_) < settings_.fillRate;
    if (decision == 'o') return true;
    if (decision == 'x') return false;
    return byRate;
}

// Makes up one impression. The order of the draws is part of the result: adding or moving one
// changes which ads a given seed serves from there on.
AdInfo LocalAdNetwork::Draw(const std::string& adUnit, size_t& creative) {
    AdInfo info;
    info.adUnitIdentifier = adUnit;
    creative = std::uniform_int_distribution<size_t>(0, inventory_.size() - 1)(random_);
    info.creativeIdentifier = inventory_[creative].id;
    info.networkName = settings_.networks[std::uniform_int_distribution<size_t>(0, settings_.networks.size() - 1)(random_)];
    info.revenuePrecision =
        settings_.precisions[std::uniform_int_distribution<size_t>(0, settings_.precisions.size() - 1)(random_)];
    // Limits given the wrong way round are put in order, as the distribution requires the lower
    // one first.
    const double lo = std::min(settings_.revenueMin, settings_.revenueMax),
                 hi = std::max(settings_.revenueMin, settings_.revenueMax);
    // The distribution leaves out its upper end, so that end is moved to the next double above hi.
    // This lets hi itself be drawn and gives the range a width even when both limits are equal.
    info.revenue = std::uniform_real_distribution<double>(lo, std::nextafter(hi, hi + 1))(random_);
    return info;
}

// Only sets the state; the answer comes from Step once wait has run down. As ready is cleared, a
// banner being refreshed cannot be shown anew until its load is filled.
void LocalAdNetwork::StartLoad(Unit& u, const std::string&) {
    u.loading = true;
    u.ready = false;
    u.wait = settings_.latency;
    ++loads_;
}

// Ends a load. For a banner, wait now changes its meaning from time until the answer to time until
// the next refresh, whether the load was filled or not. A rewarded unit gets no such timer and
// stays as it is until the game asks again.
void LocalAdNetwork::Answer(Unit& u, const std::string& adUnit) {
    u.loading = false;
    if (DecideFill(u.format)) {
        u.ready = true;
        u.info = Draw(adUnit, u.creative);
        // The event carries its own copy, as the unit may hold another ad by the time it is
        // delivered.
        const AdInfo info = u.info;
        Log::Debug(fmt::format("local ad network: {} \"{}\" filled with \"{}\" by {} ({} {})",
                               u.format == Format::Banner ? "banner" : "rewarded", adUnit, info.creativeIdentifier,
                               info.networkName, info.revenue, info.revenuePrecision));
        if (u.format == Format::Banner) {
            u.wait = settings_.bannerRefresh;
            mediation_.Post([this, adUnit, info] { mediation_.Banner.OnAdLoadedEvent.Raise(adUnit, info); });
        } else {
            mediation_.Post([this, adUnit, info] { mediation_.Rewarded.OnAdLoadedEvent.Raise(adUnit, info); });
        }
    } else {
        ++fails_;
        const AdError error{kNoFill, "no fill"};
        Log::Debug(
            fmt::format("local ad network: {} \"{}\" not filled", u.format == Format::Banner ? "banner" : "rewarded", adUnit));
        if (u.format == Format::Banner) {
            // A banner keeps trying on its refresh interval, as a mediation SDK does on its own.
            u.wait = settings_.bannerRefresh;
            mediation_.Post([this, adUnit, error] { mediation_.Banner.OnAdLoadFailedEvent.Raise(adUnit, error); });
        } else {
            mediation_.Post([this, adUnit, error] { mediation_.Rewarded.OnAdLoadFailedEvent.Raise(adUnit, error); });
        }
    }
}

// Starts the unit's endless cycle of load and refresh. A second call for the same unit leaves the
// running cycle alone.
void LocalAdNetwork::CreateBanner(const std::string& adUnit, BannerPosition) {
    Unit& u = units_[adUnit];
    u.format = Format::Banner;
    if (u.created) return;
    u.created = true;
    StartLoad(u, adUnit);
}

void LocalAdNetwork::ShowBanner(const std::string& adUnit) {
    auto it = units_.find(adUnit);
    // Without a loaded ad the call has no effect and is not remembered; the caller has to show the
    // banner again after the loaded event.
    if (it == units_.end() || it->second.format != Format::Banner || !it->second.ready) return;
    Unit& u = it->second;
    // Must be worked out before ShowBannerStrip, which sets banner_ and bannerUnit_. Showing the
    // same ad twice counts as one impression; after a refresh Step has cleared visible, so the
    // next showing is counted and paid again.
    const bool fresh = !u.visible || bannerUnit_ != adUnit || !banner_;
    u.visible = true;
    ShowBannerStrip(adUnit, u);
    if (fresh) {
        ++impressions_;
        const AdInfo info = u.info;
        mediation_.Post([this, adUnit, info] { mediation_.Banner.OnAdRevenuePaidEvent.Raise(adUnit, info); });
    }
}

// Takes the strip away but not the unit: its refresh cycle goes on, and a loaded ad can be shown
// again, which then counts as a new impression. A strip that belongs to another unit stays.
void LocalAdNetwork::HideBanner(const std::string& adUnit) {
    auto it = units_.find(adUnit);
    if (it != units_.end()) it->second.visible = false;
    if (bannerUnit_ == adUnit) RemoveBannerStrip();
}

// One strip serves all banner units: it is built when there is none and afterwards only refilled.
void LocalAdNetwork::ShowBannerStrip(const std::string& adUnit, const Unit& u) {
    if (!banner_) {
        SceneObject& strip = Instantiate(Resources::Load<Template>(kBannerTemplate));
        DontDestroyOnLoad(strip);
        banner_ = &strip;
        if (SceneObject* o = strip.FindChild("Strip"))
            if (auto* b = o->GetComponent<Button>())
                b->onClick.AddListener([this] {
                    // The unit is looked up at the time of the click, because the strip may have
                    // passed to another unit since the listener was added.
                    auto it = units_.find(bannerUnit_);
                    if (it == units_.end()) return;
                    const std::string unit = bannerUnit_;
                    const AdInfo info = it->second.info;
                    mediation_.Post([this, unit, info] { mediation_.Banner.OnAdClickedEvent.Raise(unit, info); });
                });
    }
    bannerUnit_ = adUnit;
    const Creative& c = inventory_[u.creative];
    SetSprite(*banner_, "Strip/Icon", c.banner.empty() ? c.image : c.banner);
    SetText(*banner_, "Strip/Title", c.title);
    SetText(*banner_, "Strip/Body", c.text);
}

void LocalAdNetwork::RemoveBannerStrip() {
    if (banner_) Destroy(*banner_);
    banner_.reset();
    bannerUnit_.clear();
}

void LocalAdNetwork::LoadRewarded(const std::string& adUnit) {
    Unit& u = units_[adUnit];
    u.format = Format::Rewarded;
    // A load under way or a video waiting already answers this request.
    if (u.loading || u.ready) return;
    // A request for the unit whose video is on screen is dropped without an event. It works again
    // once Finish has cleared show_, so a handler of the hidden event can make it.
    if (show_.active && show_.unit == adUnit) return;
    StartLoad(u, adUnit);
}

// False for every unit while a video is up, even for one with an ad waiting, because ShowRewarded
// would refuse it then.
bool LocalAdNetwork::IsRewardedReady(const std::string& adUnit) const {
    auto it = units_.find(adUnit);
    return it != units_.end() && it->second.format == Format::Rewarded && it->second.ready && !show_.active;
}

// Uses up the unit's loaded ad, builds the overlay and pauses the game. Step takes over from there
// until Finish undoes it all.
void LocalAdNetwork::ShowRewarded(const std::string& adUnit, const std::string& placement, const std::string&) {
    auto it = units_.find(adUnit);
    // A refused call changes nothing: an ad that was waiting stays ready for a later try.
    if (show_.active || it == units_.end() || !it->second.ready || it->second.format != Format::Rewarded) {
        AdInfo info;
        info.adUnitIdentifier = adUnit;
        const AdError error{kNotReady, show_.active ? "another ad is on screen" : "no ad is ready"};
        mediation_.Post([this, adUnit, error, info] { mediation_.Rewarded.OnAdDisplayFailedEvent.Raise(adUnit, error, info); });
        return;
    }
    Unit& u = it->second;
    // One load pays for one showing; nothing here or in Finish starts the next load.
    u.ready = false;
    show_ = Show{};
    show_.active = true;
    show_.unit = adUnit;
    show_.info = u.info;
    show_.info.placement = placement;
    show_.creative = u.creative;

    SceneObject& overlay = Instantiate(Resources::Load<Template>(kOverlayTemplate));
    DontDestroyOnLoad(overlay);
    show_.overlay = &overlay;
    const Creative& c = inventory_[u.creative];
    SetSprite(overlay, "Creative", c.image);
    SetText(overlay, "Title", c.title);
    SetText(overlay, "Body", c.text);
    // Both parts are optional in the template. Without a Close button the video can still end
    // through autoClose or the escape key.
    if (SceneObject* o = overlay.FindChild("Countdown")) show_.countdown = o->GetComponent<Text>();
    if (SceneObject* o = overlay.FindChild("Close")) show_.close = o->GetComponent<Button>();
    if (SceneObject* o = overlay.FindChild("Creative"))
        if (auto* b = o->GetComponent<Button>())
            b->onClick.AddListener([this] {
                if (!show_.active) return;
                const std::string unit = show_.unit;
                const AdInfo info = show_.info;
                mediation_.Post([this, unit, info] { mediation_.Rewarded.OnAdClickedEvent.Raise(unit, info); });
            });
    if (show_.close) {
        // Stays dead until Step sees the countdown run out.
        show_.close->interactable = false;
        show_.closeListener = show_.close->onClick.AddListener([this] { PressClose(); });
    }
    // Writes the first text at once instead of waiting for the next Step.
    UpdateCountdownText();
    // Full screen, as on a phone: the game stands still under it (its overlay takes the pointer
    // and the keys), so nothing is won or lost while the player watches.
    Time::SetPaused(Time::kAdvertPause, true);

    ++impressions_;
    const AdInfo info = show_.info;
    // Events are delivered in the order they are posted, so handlers hear of the display before
    // its revenue.
    mediation_.Post([this, adUnit, info] { mediation_.Rewarded.OnAdDisplayedEvent.Raise(adUnit, info); });
    mediation_.Post([this, adUnit, info] { mediation_.Rewarded.OnAdRevenuePaidEvent.Raise(adUnit, info); });
}

bool LocalAdNetwork::IsLoading(const std::string& adUnit) const {
    auto it = units_.find(adUnit);
    return it != units_.end() && it->second.loading;
}

double LocalAdNetwork::countdownLeft() const {
    if (!show_.active) return 0;
    return std::max(0.0, settings_.countdown - show_.elapsed);
}

// Rounds the time left up, so 4.2 seconds read as 5 and the text reaches 0 only at the end. The
// tiny amount taken off first keeps a rounding remainder such as 3.0000000001 from showing as 4.
// The value -1 stands for the reward text.
void LocalAdNetwork::UpdateCountdownText() {
    if (!show_.countdown) return;
    // Rewritten only when the shown second changes.
    const int shown = show_.rewardEarned ? -1 : static_cast<int>(std::ceil(countdownLeft() - 1e-9));
    if (shown == show_.shownSeconds) return;
    show_.shownSeconds = shown;
    show_.countdown->text = shown < 0 ? std::string(Tr("Reward granted")) : TrFormat("Reward in {0}", shown);
}

// Closes only with the reward earned, unlike PressBack.
void LocalAdNetwork::PressClose() {
    if (!show_.active || !show_.rewardEarned) return;
    Finish();
}

// Leaves at any moment: before the countdown ends the reward is lost, afterwards it is still paid
// by Finish.
void LocalAdNetwork::PressBack() {
    if (show_.active) Finish();
}

// The one way a running video ends, whether by button, key, timer or loss of its overlay. The
// values the events need are copied first, because show_ is reset before they are posted.
void LocalAdNetwork::Finish() {
    const std::string unit = show_.unit;
    const AdInfo info = show_.info;
    const bool rewarded = show_.rewardEarned;
    if (show_.close) show_.close->onClick.RemoveListener(show_.closeListener);
    if (show_.overlay) Destroy(*show_.overlay);
    show_ = Show{};
    Time::SetPaused(Time::kAdvertPause, false);
    // The reward goes out ahead of the hidden event, so a handler that settles up on hidden
    // already knows whether it was earned.
    if (rewarded) {
        const AdReward reward{"reward", 1};
        mediation_.Post([this, unit, reward, info] { mediation_.Rewarded.OnAdReceivedRewardEvent.Raise(unit, reward, info); });
    }
    mediation_.Post([this, unit, info] { mediation_.Rewarded.OnAdHiddenEvent.Raise(unit, info); });
}

// While this is true the mediation layer may stop calling Step, so anything that counts time must
// make it false. A created banner does so even when hidden, as its refresh goes on; a rewarded ad
// that is merely waiting does not.
bool LocalAdNetwork::Idle() const {
    if (show_.active) return false;
    for (const auto& [unit, u] : units_)
        if (u.loading || (u.format == Format::Banner && u.created)) return false;
    return true;
}

void LocalAdNetwork::Step(double dt) {
    // Written this way round so that NaN becomes 0 along with negative times.
    if (!(dt > 0)) dt = 0;
    for (auto& [unit, u] : units_) {
        if (u.loading) {
            // With a latency of 1 and frames of 0.25 seconds the fourth Step answers. A latency of
            // 0 is answered by the next Step, not within the request.
            u.wait -= dt;
            if (u.wait <= 0) Answer(u, unit);
        } else if (u.format == Format::Banner && u.created) {
            u.wait -= dt;
            if (u.wait <= 0) {
                // Refresh: the next load; the strip keeps its ad until the new one is shown.
                u.visible = false;
                // The refresh interval runs from the answer, not from the request: with 30 seconds
                // between reloads and a latency of 1, a banner loads about every 31 seconds.
                StartLoad(u, unit);
            }
        }
    }
    // Units are served first, so loads and refreshes go on while a video is up.
    if (!show_.active) return;
    if (!show_.overlay) {
        // Taken down from outside (a scene teardown): the video ends without a reward.
        show_.rewardEarned = false;
        // Still needed without an overlay: it lifts the pause and posts the hidden event.
        Finish();
        return;
    }
    // The mediation layer passes unscaled time, so the countdown can run while the game is paused.
    show_.elapsed += dt;
    if (!show_.rewardEarned && show_.elapsed >= settings_.countdown) {
        show_.rewardEarned = true;
        if (show_.close) show_.close->interactable = true;
    }
    UpdateCountdownText();
    // Checked after the countdown, so escape in the very frame it ends still brings the reward.
    if (Input::GetKeyDown("escape")) {
        PressBack();
        return;
    }
    // With a countdown of 5 and autoClose of 3 the video closes at 8 seconds. At 0 it stays until
    // the player closes it.
    if (show_.rewardEarned && settings_.autoClose > 0 && show_.elapsed >= settings_.countdown + settings_.autoClose) Finish();
}

}  // namespace engine::ads
