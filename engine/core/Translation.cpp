/*
 * Chooses the language and looks texts up through gettext. Choose turns a setting and the locale
 * environment into a shipped code; Use makes a code current, binds the catalogue folder when
 * needed and points LANGUAGE at it; Tr and TrPlural then follow that shared state. English
 * bypasses gettext altogether. A folder given to SetCatalogueFolder takes effect at the next Use
 * of another language.
 */
#include "engine/core/Translation.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

// glibc's count of loaded catalogues: raising it makes gettext forget the translations it cached,
// so a change of LANGUAGE takes effect at the next lookup.
extern "C" int _nl_msg_cat_cntr;

namespace engine {

namespace fs = std::filesystem;

namespace {

// An empty folder means none was given or found yet; bound tells whether gettext has been set up
// for the present folder.
struct State {
    std::string current = "en";
    fs::path folder;
    bool bound = false;
};

State& state() {
    static State s;
    return s;
}

bool English() { return state().current == "en"; }

// The German catalogue serves as the probe for the whole tree. With the executable in /x/bin the
// order is /x/share/locale, /x/locale, /x/bin/locale. The error_code keeps an unreadable path from
// throwing; it counts as missing.
fs::path FindCatalogues() {
    const fs::path exe = Paths::ExecutableDir();
    for (const fs::path& c : {exe.parent_path() / "share/locale", exe.parent_path() / "locale", exe / "locale"}) {
        std::error_code ec;
        if (fs::is_regular_file(c / "de/LC_MESSAGES" / (std::string(Language::kDomain) + ".mo"), ec)) return c;
    }
    return {};
}

// "de_AT.UTF-8@euro" -> "de_AT"
std::string_view Bare(std::string_view locale) {
    if (const size_t cut = locale.find_first_of(".@"); cut != std::string_view::npos) locale = locale.substr(0, cut);
    return locale;
}

// An exact code wins over the language alone: "pt_PT.UTF-8" is cut to "pt_PT", has no exact entry,
// and its "pt" then finds "pt_BR".
const ShippedLanguage* Match(std::string_view locale) {
    locale = Bare(locale);
    if (locale.empty()) return nullptr;
    if (const ShippedLanguage* exact = Language::Find(locale)) return exact;
    const std::string_view lang = locale.substr(0, locale.find('_'));
    for (const ShippedLanguage& l : Language::Shipped()) {
        const std::string_view code = l.code;
        if (code.substr(0, code.find('_')) == lang) return &l;
    }
    return nullptr;
}

}  // namespace

const char* Tr(const char* english) {
    // The empty text must not reach gettext, which answers it with the catalogue's header.
    if (English() || !english || !*english) return english;
    return dgettext(Language::kDomain, english);
}

const char* Tr(const std::string& english) { return Tr(english.c_str()); }

// In English only n == 1 takes the singular, so 0 uses the plural form. A translated form that fmt
// rejects is replaced by the English one.
std::string TrPlural(const char* one, const char* many, unsigned long n) {
    const char* form = English() ? (n == 1 ? one : many) : dngettext(Language::kDomain, one, many, n);
    try {
        return fmt::format(fmt::runtime(form), n);
    } catch (const fmt::format_error&) { return fmt::format(fmt::runtime(n == 1 ? one : many), n); }
}

// The order counts: matching by language alone takes the first entry that fits. The list is
// static, so pointers into it stay valid.
const std::vector<ShippedLanguage>& Language::Shipped() {
    static const std::vector<ShippedLanguage> languages = {
        {"en", "English"}, {"de", "Deutsch"}, {"es", "Español"}, {"fr", "Français"}, {"pt_BR", "Português (Brasil)"},
        {"ru", "Русский"},
    };
    return languages;
}

const ShippedLanguage* Language::Find(std::string_view code) {
    for (const ShippedLanguage& l : Shipped())
        if (code == l.code) return &l;
    return nullptr;
}

// An empty or unknown setting falls through to the environment. With LANG=de_AT.UTF-8 and
// LANGUAGE=it:fr, "it" is not shipped and the result is "fr"; without LANGUAGE it is "de".
std::string Language::Choose(std::string_view setting, const Environment& env) {
    if (const ShippedLanguage* chosen = Find(setting)) return chosen->code;
    auto get = [&](const char* name) -> std::string_view {
        const char* v = env(name);
        return v ? v : "";
    };
    // The first variable that is not empty decides; one set to an empty text counts as unset.
    std::string_view locale = get("LC_ALL");
    if (locale.empty()) locale = get("LC_MESSAGES");
    if (locale.empty()) locale = get("LANG");
    // As gettext: the C locale shows the original texts whatever LANGUAGE says.
    if (locale.empty() || Bare(locale) == "C" || Bare(locale) == "POSIX") return "en";
    std::string_view list = get("LANGUAGE");
    // Empty entries, as between two colons, match nothing and are passed over.
    while (!list.empty()) {
        const size_t colon = list.find(':');
        if (const ShippedLanguage* l = Match(list.substr(0, colon))) return l->code;
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    if (const ShippedLanguage* l = Match(locale)) return l->code;
    return "en";
}

std::string Language::Choose(std::string_view setting) {
    return Choose(setting, [](const char* name) { return static_cast<const char*>(std::getenv(name)); });
}

void Language::Use(const std::string& code) {
    State& s = state();
    s.current = Find(code) ? code : "en";
    // Tr returns the originals in English, so the locale and LANGUAGE can stay as they are.
    if (s.current == "en") return;
    if (!s.bound) {
        if (s.folder.empty()) s.folder = FindCatalogues();
        if (s.folder.empty())
            Log::Warning("no translations found beside the game; texts stay in English");
        else
            bindtextdomain(kDomain, s.folder.c_str());
        bind_textdomain_codeset(kDomain, "UTF-8");
        // gettext reads LANGUAGE only under a locale other than "C"; C.UTF-8 keeps every other
        // category (numbers in files above all) as it is.
        std::setlocale(LC_MESSAGES, "C.UTF-8");
        // Set even when no folder was found, so later calls do not repeat the search and the
        // warning.
        s.bound = true;
    }
    ::setenv("LANGUAGE", s.current.c_str(), 1);
    ++_nl_msg_cat_cntr;
}

const std::string& Language::Current() { return state().current; }

// Clearing bound makes the next Use of a language other than English bind the new folder; until
// then gettext keeps the old one.
void Language::SetCatalogueFolder(const fs::path& folder) {
    State& s = state();
    s.folder = folder;
    s.bound = false;
}

fs::path Language::CatalogueFolder() {
    State& s = state();
    // A failed search leaves the folder empty, so the next call looks again.
    if (s.folder.empty()) s.folder = FindCatalogues();
    return s.folder;
}

}  // namespace engine
