/*
 * Binds dotted TOML keys to variables of the caller, fills them from a file and prints them back
 * as TOML. The Add overloads record a pointer to each variable in entries_, which reading and
 * printing both go through, so keys have to be declared before a load. Load fetches the text and
 * hands it to LoadText, which runs LoadParsed on a large stack. LoadParsed checks the parsed tree
 * against the entries, gathers one setter per value and runs the setters last.
 */
#include "engine/services/ConfigFile.h"

#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <system_error>

#include <toml++/toml.h>

#include "engine/core/FileRead.h"
#include "engine/core/Numbers.h"

namespace engine {

namespace {

std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (unsigned char ch : s) {
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (ch < 0x20 || ch == 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04X", ch);
                    out += buf;
                } else {
                    out += static_cast<char>(ch);
                }
        }
    }
    return out + "\"";
}

// Each phrase carries its article because it ends a message such as "must be a boolean, got an
// integer".
const char* KindOf(const toml::node& n) {
    switch (n.type()) {
        case toml::node_type::table:
            return "a table";
        case toml::node_type::array:
            return "an array";
        case toml::node_type::string:
            return "a string";
        case toml::node_type::integer:
            return "an integer";
        case toml::node_type::floating_point:
            return "a number";
        case toml::node_type::boolean:
            return "a boolean";
        default:
            return "a date or time";
    }
}

std::string Where(const std::string& shown, const toml::node& n) {
    const auto& src = n.source();
    if (src.begin.line == 0) return shown;
    return shown + ":" + std::to_string(src.begin.line);
}

}  // namespace

// The path is looked up before the entry is stored, so a refused duplicate leaves the earlier
// declaration as it was.
void ConfigFile::Declare(Entry e) {
    if (Find(e.path)) throw Error("configuration key \"" + e.path + "\" is declared twice");
    entries_.push_back(std::move(e));
}

// Keeps the address of `target`, not a copy: the variable has to outlive each later load and
// print. The braces fill Entry by position, so a change to the order of its fields must be
// followed in every Add overload.
void ConfigFile::Add(std::string path, std::string& target, std::string help, Check<std::string> check, bool secret) {
    Entry e{std::move(path), std::move(help), &target, std::move(check), {}, {}, secret, {}};
    Declare(std::move(e));
}

void ConfigFile::Add(std::string path, std::int64_t& target, std::string help, Check<std::int64_t> check) {
    Entry e{std::move(path), std::move(help), &target, {}, std::move(check), {}, false, {}};
    Declare(std::move(e));
}

void ConfigFile::Add(std::string path, double& target, std::string help, Check<double> check) {
    Entry e{std::move(path), std::move(help), &target, {}, {}, std::move(check), false, {}};
    Declare(std::move(e));
}

void ConfigFile::Add(std::string path, bool& target, std::string help) {
    Entry e{std::move(path), std::move(help), &target, {}, {}, {}, false, {}};
    Declare(std::move(e));
}

// The list check goes last, after `secret`, because that is where Entry declares it.
void ConfigFile::Add(std::string path, std::vector<std::string>& target, std::string help,
                     Check<std::vector<std::string>> check) {
    Entry e{std::move(path), std::move(help), &target, {}, {}, {}, false, std::move(check)};
    Declare(std::move(e));
}

// The pointer refers into entries_, so a later Declare, which may make the vector grow, can
// invalidate it.
const ConfigFile::Entry* ConfigFile::Find(std::string_view path) const {
    for (const Entry& e : entries_)
        if (e.path == path) return &e;
    return nullptr;
}

// True when some declared key lies below `path`. With "ads.sdk_key" declared, "ads" matches
// because a dot follows at index 3, while "ad" does not, as index 2 holds "s". The size test comes
// first and keeps that index inside the string.
bool ConfigFile::IsTable(std::string_view path) const {
    for (const Entry& e : entries_)
        if (e.path.size() > path.size() && e.path.compare(0, path.size(), path) == 0 && e.path[path.size()] == '.') return true;
    return false;
}

bool ConfigFile::Load(const std::filesystem::path& file) {
    std::string text;
    try {
        text = ReadFile(file, FileKinds::kConfiguration);
    } catch (const FileReadError& e) {
        // Only a missing file counts as "no configuration"; other read failures become
        // ConfigError, so callers have one type to catch.
        if (e.reason() == FileReadError::Reason::Missing) return false;
        throw ConfigError(e.what());
    }
    LoadText(text, file.string());
    return true;
}

void ConfigFile::LoadText(std::string_view text, const std::string& shown) {
    if (text.size() > kMaxBytes)
        throw ConfigError(shown + ": larger than " + std::to_string(kMaxBytes / 1024) +
                          " KiB, too large for a configuration file");
    // The TOML parser recurses once per part of a dotted key ("a.a.a…" of 30,000 parts fits in
    // 64 KiB) and its tables free themselves recursively: parsing, reading and freeing run on a
    // thread whose stack holds the deepest file the size cap lets through.
    std::exception_ptr failure;
    // An exception that left the thread's start function would end the process, so whatever is
    // thrown is kept in `failure` and thrown again on the calling thread.
    auto work = [&] {
        try {
            LoadParsed(text, shown);
        } catch (...) { failure = std::current_exception(); }
    };
#ifdef __EMSCRIPTEN__
    // No threads in the browser build: on the main stack (the page passes no configuration file).
    work();
#else
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, kParseStackBytes);
    pthread_t thread;
    // pthread_create takes a plain function pointer, which a lambda with captures cannot become;
    // this one captures nothing and gets `work` through the void pointer.
    auto trampoline = [](void* w) -> void* {
        (*static_cast<decltype(work)*>(w))();
        return nullptr;
    };
    const int rc = pthread_create(&thread, &attr, trampoline, &work);
    pthread_attr_destroy(&attr);
    // pthread_create returns its error code instead of setting errno. On failure `work` has not
    // run and there is no thread to join.
    if (rc != 0) throw ConfigError(shown + ": cannot be read (no thread to parse it: " + std::strerror(rc) + ")");
    // The thread uses `work`, `text` and `failure` by reference, so it has to finish before this
    // function returns or reads `failure`.
    pthread_join(thread, nullptr);
#endif
    if (failure) std::rethrow_exception(failure);
}

namespace {
// How a file's value of a declared key is set, once the whole file is known to be good; throws
// ConfigError at `at` when the value is of the wrong kind or its check refuses it. (A template:
// the declared entry is the configuration's own type.)
template <class Entry>
std::function<void()> SetterFor(const Entry& e, const toml::node& node, const std::string& key, const std::string& at) {
    // Does not return, so the code after each kind test may dereference the node's value without
    // another check.
    auto wrong = [&](const char* expected) {
        throw ConfigError(at + ": key \"" + key + "\" must be " + expected + ", got " + KindOf(node));
    };
    // Adds the place and key to the reason a check gives. An empty check accepts everything, and
    // exceptions not derived from Error pass through unchanged.
    auto checked = [&](auto& check, const auto& value) {
        if (!check) return;
        try {
            check(value);
        } catch (const Error& err) { throw ConfigError(at + ": key \"" + key + "\": " + err.what()); }
    };
    if (auto* s = std::get_if<std::string*>(&e.target)) {
        if (!node.is_string()) wrong("a string");
        std::string v = *node.template value<std::string>();
        checked(e.checkString, v);
        // The setter holds its own copy of the value and of the target pointer, since both locals
        // are gone by the time it runs.
        return [s = *s, v] { *s = v; };
    }
    if (auto* i = std::get_if<std::int64_t*>(&e.target)) {
        // Strict about the kind: 30 is accepted, 30.0 is not.
        if (!node.is_integer()) wrong("an integer");
        std::int64_t v = *node.template value<std::int64_t>();
        checked(e.checkInt, v);
        return [i = *i, v] { *i = v; };
    }
    if (auto* d = std::get_if<double*>(&e.target)) {
        // Integers are accepted too, so `volume = 1` sets a double to 1.0.
        if (!node.is_number()) wrong("a number");
        double v = *node.template value<double>();
        if (!CheckedNumber<double>(v))
            throw ConfigError(at + ": key \"" + key + "\" must be a finite number, got " + std::to_string(v));
        checked(e.checkDouble, v);
        return [d = *d, v] { *d = v; };
    }
    if (auto* b = std::get_if<bool*>(&e.target)) {
        if (!node.is_boolean()) wrong("true or false");
        bool v = *node.template value<bool>();
        return [b = *b, v] { *b = v; };
    }
    if (auto* l = std::get_if<std::vector<std::string>*>(&e.target)) {
        if (!node.is_array()) wrong("a list of strings");
        std::vector<std::string> v;
        // An empty array skips the loop and still goes to the check as an empty list.
        for (const toml::node& item : *node.as_array()) {
            if (!item.is_string()) wrong("a list of strings");
            v.push_back(*item.template value<std::string>());
        }
        checked(e.checkStrings, v);
        return [l = *l, v] { *l = v; };
    }
    // The branches above cover each type a target can have; this gives the function a value to
    // return at its end.
    return [] {};
}
}  // namespace

void ConfigFile::LoadParsed(std::string_view text, const std::string& shown) {
    toml::table root;
    try {
        root = toml::parse(text, shown);
    } catch (const toml::parse_error& e) {
        throw ConfigError(shown + ":" + std::to_string(e.source().begin.line) +
                          ": not a valid TOML file: " + std::string(e.description()));
    }
    // Everything is checked before anything is set, so a bad file changes nothing.
    std::vector<std::function<void()>> sets;
    // The lambda receives itself as `self` because it cannot name itself. For sdk_key inside
    // [ads], "ads" is no entry but a table, so the walk goes down with that prefix and finds
    // "ads.sdk_key". The first bad key throws and ends the walk before any setter has run.
    auto walk = [&](auto& self, const toml::table& table, const std::string& prefix) -> void {
        for (const auto& entry : table) {
            const auto& k = entry.first;
            const toml::node& node = entry.second;
            const std::string key = prefix.empty() ? std::string(k.str()) : prefix + "." + std::string(k.str());
            const std::string at = Where(shown, node);
            if (const Entry* e = Find(key)) {
                sets.push_back(SetterFor(*e, node, key, at));
            } else if (IsTable(key)) {
                if (!node.is_table()) throw ConfigError(at + ": key \"" + key + "\" must be a table, got " + KindOf(node));
                self(self, *node.as_table(), key);
            } else {
                throw ConfigError(at + ": unknown key \"" + key + "\"");
            }
        }
    };
    walk(walk, root, "");
    // Variables whose keys the file leaves out keep their present values.
    for (auto& s : sets) s();
}

std::string ConfigFile::Print() const {
    std::ostringstream out;
    // Top-level keys first (TOML puts them before any table), then each table in the order its
    // first key was declared.
    std::vector<std::string> tables;
    for (const Entry& e : entries_) {
        // Splits at the last dot: "a.b.c" is key "c" in table [a.b], and a path without a dot
        // belongs to the unnamed top level.
        const auto dot = e.path.rfind('.');
        std::string t = dot == std::string::npos ? std::string() : e.path.substr(0, dot);
        bool seen = false;
        for (const auto& x : tables) seen = seen || x == t;
        if (!seen) tables.push_back(t);
    }
    // The partition is stable so that the named tables keep their declaration order.
    std::stable_partition(tables.begin(), tables.end(), [](const std::string& t) { return t.empty(); });
    bool first = true;
    for (const std::string& t : tables) {
        if (!t.empty()) out << (first ? "" : "\n") << "[" << t << "]\n";
        first = false;
        for (const Entry& e : entries_) {
            const auto dot = e.path.rfind('.');
            const std::string et = dot == std::string::npos ? std::string() : e.path.substr(0, dot);
            if (et != t) continue;
            const std::string key = dot == std::string::npos ? e.path : e.path.substr(dot + 1);
            if (!e.help.empty()) out << "# " << e.help << "\n";
            out << key << " = ";
            // Tested before the types, so a secret's real value is not read, and an empty one
            // prints the same mask.
            if (e.secret) {
                out << Quoted(kMask);
            } else if (auto* s = std::get_if<std::string*>(&e.target)) {
                out << Quoted(**s);
            } else if (auto* i = std::get_if<std::int64_t*>(&e.target)) {
                out << **i;
            } else if (auto* d = std::get_if<double*>(&e.target)) {
                // The shortest text that reads back as the same number: 0.9, not 0.90000000000000002.
                std::string n;
                // 17 significant digits are enough to restore any double, so the loop ends with an
                // exact text. 0.25 gives "0.2" with one digit, which reads back differently, then
                // "0.25" with two, which matches. Infinity and nan stop at the first round.
                for (int digits = 1; digits <= 17; ++digits) {
                    std::ostringstream num;
                    num << std::setprecision(digits) << **d;
                    n = num.str();
                    if (!std::isfinite(**d) || std::strtod(n.c_str(), nullptr) == **d) break;
                }
                // 3.0 comes out as "3", which TOML would read as an integer; ".0" keeps it a
                // floating-point value.
                if (std::isfinite(**d) && n.find_first_of(".eE") == std::string::npos) n += ".0";
                out << n;
            } else if (auto* b = std::get_if<bool*>(&e.target)) {
                out << (**b ? "true" : "false");
            } else if (auto* l = std::get_if<std::vector<std::string>*>(&e.target)) {
                out << "[";
                for (size_t i = 0; i < (*l)->size(); ++i) out << (i ? ", " : "") << Quoted((**l)[i]);
                out << "]";
            }
            out << "\n";
        }
    }
    return out.str();
}

}  // namespace engine
