/*
 * Turns the text of a session script into a list of checked commands. Load reads the file and
 * hands it to Parse, which cuts it into lines; Tokenize splits a line into words and quoted texts,
 * and ParseLine matches them against the grammar and fills a SessionCommand. The helpers throw
 * ScriptError without knowing where they are, and Parse puts the script name and line number in
 * front. The first bad line ends the parse, so a caller gets either the whole script or an error,
 * never a part of it.
 */
#include "app/SessionScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/FileRead.h"
#include "engine/core/NumberText.h"

namespace {
// Also written out in the error text of expect objects, so the two have to change together.
constexpr double kMostObjects = 1000000;

// The quoted flag stays with the text so that the grammar can tell a keyword from a name: a bare
// to or within can steer a command, while the same word in quotes is just text.
struct Token {
    std::string text;
    bool quoted = false;
};

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 have where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Splits a line into words and quoted texts; stops at a "#" outside quotes.
std::vector<Token> Tokenize(std::string_view line) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // A "#" also ends a bare word, so Block#2 gives the word Block and the rest is a comment.
        // A name with "#" in it has to be quoted.
        if (c == '#') break;
        Token t;
        if (c == '"') {
            // The flag is set before any text is read, so "" still gives a token, with empty text.
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    t.text += line[i++];
                    continue;
                }
                t.text += q;
            }
            if (!closed) throw ScriptError("the quoted text has no closing \"");
            // Quoted text has to end at a space, a comment or the end of the line. Otherwise "a"b
            // would silently become two tokens.
            if (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '#')
                throw ScriptError("expected a space after the closing \" of " + SessionScript::Quote(t.text));
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '#') {
                if (line[i] == '"') throw ScriptError("a \" inside a word; quote the whole name instead");
                t.text += line[i++];
            }
        }
        out.push_back(std::move(t));
    }
    return out;
}

// Infinity and NaN are refused here because range checks alone don't catch NaN: both v <= 0 and v
// > limit are false for it.
bool Number(const std::string& s, double& v) { return engine::ReadFloat(s, v) && std::isfinite(v); }

// `what` names the command for the message. Zero is refused as well as negative times, and the
// 3600 in the text has to follow kMaxSeconds.
double Seconds(const Token& t, const char* what) {
    double v = 0;
    if (t.quoted || !Number(t.text, v))
        throw ScriptError(std::string(what) + ": expected a number of seconds, got " + SessionScript::Quote(t.text));
    if (v <= 0 || v > SessionScript::kMaxSeconds)
        throw ScriptError(std::string(what) + ": seconds must be above 0 and at most 3600, got " + t.text);
    return v;
}

// A name from the tokens [from, to): one quoted text, or words joined by single spaces.
std::string Name(const std::vector<Token>& t, size_t from, size_t to, const char* what) {
    if (from >= to) throw ScriptError(std::string(what) + ": expected a name");
    // A single token is taken as it is, quoted or not, so quotes are the way to keep double spaces
    // or a "#" in a name.
    if (to - from == 1) return t[from].text;
    std::string out;
    for (size_t i = from; i < to; ++i) {
        // Several tokens must all be bare words: Play Button becomes "Play Button" however many
        // spaces were between them, while Play "Button" is refused.
        if (t[i].quoted) throw ScriptError(std::string(what) + ": quote the whole name or none of it");
        if (!out.empty()) out += ' ';
        out += t[i].text;
    }
    return out;
}

std::string ListOf(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + names[i];
    return out;
}

// An exact, case-sensitive match; callers that accept any case lower the text first.
bool Known(const std::vector<std::string>& names, const std::string& s) {
    return std::find(names.begin(), names.end(), s) != names.end();
}

// Key names as the input feed spells them.
std::string KeyName(const std::string& given) {
    // Lowered first, so Enter, ENTER and enter all end up as "return".
    std::string k = Lower(given);
    if (k == "enter") k = "return";
    if (k == "esc") k = "escape";
    static const std::vector<std::string> named = {
        "escape", "return", "space", "tab",        "backspace",   "delete",    "up",         "down",     "left",
        "right",  "home",   "end",   "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt"};
    if (k.size() == 1 && std::isalnum(static_cast<unsigned char>(k[0]))) return k;
    // At most three characters, the last ones all digits, so stoi gets one or two digits and can't
    // overflow. F12 gives 12 and passes; F13 falls through to the unknown key error.
    if (k.size() >= 2 && k[0] == 'f' && std::all_of(k.begin() + 1, k.end(), ::isdigit) && k.size() <= 3) {
        const int n = std::stoi(k.substr(1));
        if (n >= 1 && n <= 12) return k;
    }
    if (Known(named, k)) return k;
    throw ScriptError("key: unknown key " + SessionScript::Quote(given) +
                      " (a letter, a digit, F1 to F12, or one of: Escape, Return, Space, Tab, Backspace, Delete, Up, Down, Left, "
                      "Right, Home, End, Left Shift, Right Shift, Left Ctrl, Right Ctrl, Left Alt, Right Alt)");
}

// "… [within SECONDS]" after a wait until's subject, which is the tokens [from, end - 2) or [from, end).
double Within(const std::vector<Token>& t, size_t& end) {
    // Looks at the second to last token, so within has to be followed by exactly one more. For
    // wait until GAME_WIN within 5, `end` goes from 5 to 3 and the caller sees only the subject.
    // Callers must test `end` afterwards, not the token count.
    if (end >= 2 && !t[end - 2].quoted && t[end - 2].text == "within") {
        const double s = Seconds(t[end - 1], "wait until … within");
        end -= 2;
        return s;
    }
    return SessionScript::kDefaultWithin;
}

// Needs at least one token, which Parse makes sure of by skipping blank lines. The first word
// picks the form, and anything left over or lacking throws. The line number and source text are
// filled in by Parse.
SessionCommand ParseLine(const std::vector<Token>& t) {
    SessionCommand c;
    const std::string& word = t[0].text;
    const size_t n = t.size();
    if (t[0].quoted) throw ScriptError("a line starts with a command, not with quoted text");
    if (word == "click") {
        c.kind = SessionCommand::Kind::Click;
        c.name = Name(t, 1, n, "click");
    } else if (word == "tap") {
        double x = 0, y = 0;
        // Exactly two bare numbers mean a point: tap 10 20 is a position, tap "10 20" an object's
        // name.
        if (n == 3 && !t[1].quoted && !t[2].quoted && Number(t[1].text, x) && Number(t[2].text, y)) {
            if (x < 0 || y < 0) throw ScriptError("tap: screen pixels are 0 or more, got " + t[1].text + " " + t[2].text);
            c.kind = SessionCommand::Kind::TapPoint;
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
        } else {
            c.kind = SessionCommand::Kind::TapName;
            c.name = Name(t, 1, n, "tap");
        }
    } else if (word == "wait") {
        if (n < 2) throw ScriptError("wait: expected SECONDS, \"until EVENT\" or \"until screen NAME\"");
        if (!t[1].quoted && t[1].text == "until") {
            // A copy of the token count that Within may shorten, so the checks below work the same
            // with and without a time limit.
            size_t end = n;
            c.seconds = Within(t, end);
            // Tested before the events, so screen and checks are read as keywords and not looked
            // up as event names.
            if (end >= 3 && !t[2].quoted && t[2].text == "screen") {
                c.kind = SessionCommand::Kind::WaitScreen;
                if (end != 4)
                    throw ScriptError("wait until screen: expected one screen name (" + ListOf(SessionScript::ScreenNames()) +
                                      ")");
                // Lowered for the lookup and for the runner, while the error message below shows
                // the name as it was written.
                c.name = Lower(t[3].text);
                if (!Known(SessionScript::ScreenNames(), c.name))
                    throw ScriptError("wait until screen: unknown screen " + SessionScript::Quote(t[3].text) + " (" +
                                      ListOf(SessionScript::ScreenNames()) + ")");
            } else if (end == 3 && !t[2].quoted && t[2].text == "checks") {
                c.kind = SessionCommand::Kind::WaitChecks;
            } else {
                c.kind = SessionCommand::Kind::WaitEvent;
                if (end != 3) throw ScriptError("wait until: expected one event name, then optionally \"within SECONDS\"");
                // Not lowered, unlike screen names: GAME_WIN is known, game_win is refused.
                c.name = t[2].text;
                if (!Known(SessionScript::EventNames(), c.name))
                    throw ScriptError("wait until: unknown event " + SessionScript::Quote(c.name) + " (" +
                                      ListOf(SessionScript::EventNames()) + ", screen NAME, or checks)");
            }
        } else {
            if (n != 2) throw ScriptError("wait: expected one number of seconds");
            c.kind = SessionCommand::Kind::Wait;
            c.seconds = Seconds(t[1], "wait");
        }
    } else if (word == "expect") {
        if (n < 2) throw ScriptError("expect: expected \"screen NAME\", \"text NAME \\\"TEXT\\\"\" or \"stored KEY VALUE\"");
        const std::string& what = t[1].text;
        if (what == "screen") {
            c.kind = SessionCommand::Kind::ExpectScreen;
            if (n != 3)
                throw ScriptError("expect screen: expected one screen name (" + ListOf(SessionScript::ScreenNames()) + ")");
            c.name = Lower(t[2].text);
            if (!Known(SessionScript::ScreenNames(), c.name))
                throw ScriptError("expect screen: unknown screen " + SessionScript::Quote(t[2].text) + " (" +
                                  ListOf(SessionScript::ScreenNames()) + ")");
        } else if (what == "no" && n >= 3 && t[2].text == "screen") {
            c.kind = SessionCommand::Kind::ExpectNoScreen;
            if (n != 4)
                throw ScriptError("expect no screen: expected one screen name (" + ListOf(SessionScript::ScreenNames()) + ")");
            c.name = Lower(t[3].text);
            if (!Known(SessionScript::ScreenNames(), c.name))
                throw ScriptError("expect no screen: unknown screen " + SessionScript::Quote(t[3].text) + " (" +
                                  ListOf(SessionScript::ScreenNames()) + ")");
        } else if (what == "text") {
            c.kind = SessionCommand::Kind::ExpectText;
            // The last token must be the quoted text, and what stands between it and the keyword
            // is the label's name, so that name may be several bare words.
            if (n < 4 || !t[n - 1].quoted)
                throw ScriptError(
                    "expect text: expected a label's name and the quoted text, as in expect text Caption \"LEVEL 1\"");
            c.name = Name(t, 2, n - 1, "expect text");
            c.text = t[n - 1].text;
        } else if (what == "stored") {
            c.kind = SessionCommand::Kind::ExpectStored;
            if (n < 4) throw ScriptError("expect stored: expected a key and a value, as in expect stored currentLevel 2");
            // The key is one token, so a key with spaces needs quotes; the words after it are
            // joined into the value.
            c.name = t[2].text;
            c.text = Name(t, 3, n, "expect stored");
        } else if (what == "objects") {
            c.kind = SessionCommand::Kind::ExpectObjects;
            double v = 0;
            // Bounded before the conversion: a count beyond an int's range is not a count of objects.
            if (n != 3 || !Number(t[2].text, v) || v < 0 || v > kMostObjects || v != static_cast<int>(v))
                throw ScriptError("expect objects: expected a whole number up to 1000000, as in expect objects 3");
            // The cast loses nothing: 2.5 has been refused above because it differs from its own
            // whole part, 2.
            c.count = static_cast<int>(v);
        } else if (what == "selected") {
            c.kind = SessionCommand::Kind::ExpectSelected;
            c.name = Name(t, 2, n, "expect selected");
        } else {
            throw ScriptError("expect: unknown check " + SessionScript::Quote(what) +
                              " (screen, no screen, text, stored, objects or selected)");
        }
    } else if (word == "key") {
        c.kind = SessionCommand::Kind::Key;
        // "Ctrl+Shift+Z": modifiers held, the last part pressed.
        std::string given = Name(t, 1, n, "key");
        // Takes one modifier off the front each time round: Ctrl+Shift+Z leaves Shift+Z, then Z,
        // which has no plus and ends the loop. A plus at the very end is not a separator, so Ctrl+
        // stays whole and KeyName refuses it.
        for (size_t plus; given.size() > 1 && (plus = given.find('+')) != std::string::npos && plus + 1 < given.size();) {
            const std::string m = Lower(given.substr(0, plus));
            // A modifier always means the left-hand key; right ctrl and the other right-hand ones
            // can only be the key pressed.
            if (m == "ctrl" || m == "control")
                c.modifiers.push_back("left ctrl");
            else if (m == "shift")
                c.modifiers.push_back("left shift");
            else if (m == "alt")
                c.modifiers.push_back("left alt");
            else
                throw ScriptError("key: unknown modifier " + SessionScript::Quote(given.substr(0, plus)) +
                                  " (Ctrl, Shift or Alt, as in key Ctrl+Z)");
            given = given.substr(plus + 1);
        }
        c.name = KeyName(given);
    } else if (word == "drag") {
        c.kind = SessionCommand::Kind::Drag;
        size_t to = 0;
        // The last bare to wins, so a name may hold the word itself: drag Way to Go to 540 900
        // splits at the second one. Index 0 is the command, so 0 can stand for not found.
        for (size_t i = 1; i < n; ++i)
            if (!t[i].quoted && t[i].text == "to") to = i;
        double x = 0, y = 0, x2 = 0, y2 = 0;
        if (to == 0 || to + 3 != n || !Number(t[to + 1].text, x2) || !Number(t[to + 2].text, y2) || x2 < 0 || y2 < 0)
            throw ScriptError("drag: expected NAME or X Y, then \"to X Y\" in screen pixels, as in drag Block1 to 540 900");
        // A start point needs exactly two bare numbers before to, which puts it at index 3.
        // Anything else is taken as the object's name, and x and y keep their defaults.
        if (to == 3 && !t[1].quoted && !t[2].quoted && Number(t[1].text, x) && Number(t[2].text, y)) {
            if (x < 0 || y < 0) throw ScriptError("drag: screen pixels are 0 or more, got " + t[1].text + " " + t[2].text);
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
        } else {
            c.name = Name(t, 1, to, "drag");
        }
        c.toX = static_cast<float>(x2);
        c.toY = static_cast<float>(y2);
    } else if (word == "press") {
        c.kind = SessionCommand::Kind::Press;
        c.name = Name(t, 1, n, "press");
    } else if (word == "type") {
        c.kind = SessionCommand::Kind::Type;
        // Quotes are required, so spaces in the typed text are kept exactly.
        if (n != 2 || !t[1].quoted) throw ScriptError("type: expected the quoted text to type, as in type \"12\"");
        c.text = t[1].text;
    } else if (word == "screenshot") {
        c.kind = SessionCommand::Kind::Screenshot;
        if (n != 2) throw ScriptError("screenshot: expected one file name (quote it when it has spaces)");
        c.name = t[1].text;
        if (c.name.empty()) throw ScriptError("screenshot: the file name is empty");
    } else if (word == "quit") {
        c.kind = SessionCommand::Kind::Quit;
        if (n != 1) throw ScriptError("quit: takes nothing after it");
    } else {
        throw ScriptError("unknown command " + SessionScript::Quote(word) +
                          " (click, tap, drag, press, wait, expect, key, type, screenshot or quit)");
    }
    return c;
}

// Text of nothing but spaces gives an empty string, as the two ends meet without crossing.
std::string Trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

}  // namespace

const std::vector<std::string>& SessionScript::EventNames() {
    // Built once and kept for the whole run, so the returned reference stays valid. An event
    // missing here can't be waited for, as ParseLine refuses it.
    static const std::vector<std::string> names = {"STAR_REACHED", "STAR_EXIT", "STYLE_CHANGED",
                                                   "GAME_WIN",     "GAME_END",  "GAME_LOOSE"};
    return names;
}

const std::vector<std::string>& SessionScript::ScreenNames() {
    // These have to be lower case, because the names from a script are lowered before they are
    // looked up.
    static const std::vector<std::string> names = {"menu", "map", "level", "win", "lose", "settings", "ending", "custom"};
    return names;
}

SessionScript SessionScript::Parse(std::string_view text, const std::string& shown) {
    SessionScript s;
    s.shown = shown;
    int lineNo = 0;
    size_t pos = 0;
    // The bound is inclusive and the last line sets `pos` to size + 1 to end the loop. For "a\nb",
    // of size 3, it goes 0, 2, 4. Text ending in a newline gives one more empty line, which is
    // skipped as blank.
    while (pos <= text.size()) {
        const size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        // Counted before blank and comment lines are skipped, so the numbers match those in a text
        // editor.
        ++lineNo;
        // Files with Windows line endings leave a carriage return at the end, which would
        // otherwise end up in the source text.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        try {
            std::vector<Token> tokens = Tokenize(line);
            if (tokens.empty()) continue;
            SessionCommand c = ParseLine(tokens);
            c.line = lineNo;
            // The command as written: up to a comment outside quotes.
            size_t cut = line.size();
            bool inQuote = false;
            for (size_t i = 0; i < line.size(); ++i) {
                // Skips the character after a backslash, so an escaped quote doesn't end the
                // quoted part. This has to agree with Tokenize on where quotes open and close:
                // type "a#b" # note must be cut at the second "#".
                if (line[i] == '\\' && inQuote) {
                    ++i;
                    continue;
                }
                if (line[i] == '"') inQuote = !inQuote;
                if (line[i] == '#' && !inQuote) {
                    cut = i;
                    break;
                }
            }
            // Kept for the runner, which prints it before the command runs and again if it fails.
            c.source = Trim(line.substr(0, cut));
            s.commands.push_back(std::move(c));
        } catch (const ScriptError& e) { throw ScriptError(shown + ":" + std::to_string(lineNo) + ": " + e.what()); }
    }
    return s;
}

SessionScript SessionScript::Load(const std::filesystem::path& file) {
    const std::string body = engine::ReadFileAs<ScriptError>(file, engine::FileKinds::kScript);
    // A zero byte marks a binary file, which is refused whole instead of giving a puzzling error
    // on some line.
    if (body.find('\0') != std::string::npos) throw ScriptError(file.string() + ": not a text file");
    // The path becomes the script's shown name, so it stands in front of parse errors and of the
    // runner's output.
    return Parse(body, file.string());
}
