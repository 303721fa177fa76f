/*
 * Turns script text into a list of commands, one for each line that is neither blank nor a
 * comment, or into a single error that names the first bad line. ParseScript splits a line into
 * its verb and the rest, and the verb decides how the rest is read. The helpers consume words from
 * the front of that rest, so whatever remains afterwards is either a window title, free text or an
 * error. Nothing is executed here: commands just carry the numbers, key strokes and text for a
 * later run.
 */
#include "fw/script/Script.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>

namespace fw::script {
namespace {

// Narrows the half-open range [b, e) from both ends; for an all-blank string the two meet and the
// result is empty. The casts to unsigned char matter because isspace is undefined for negative
// values, which bytes above 127 can be where char is signed.
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Splits off the first blank-separated word; the rest keeps its inner blanks.
std::string NextWord(std::string& rest) {
    // The caller's string is shortened as a side effect: "10 20 in My View" returns "10" and
    // leaves "20 in My View". Once nothing is left the word is empty, which callers use as their
    // end or error signal.
    rest = Trim(rest);
    size_t p = 0;
    while (p < rest.size() && !std::isspace(static_cast<unsigned char>(rest[p])))
        ++p;
    std::string w = rest.substr(0, p);
    rest = Trim(rest.substr(p));
    return w;
}

bool ToInt(const std::string& s, long& out) {
    // Without this test an empty string would pass as 0, since strtol stops at once on the
    // terminator. That is how a missing word becomes an error in the callers.
    if (s.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // The number must fill the whole string, so "12px" is refused, and out keeps its old value on
    // failure.
    if (*end != '\0') return false;
    out = v;
    return true;
}

// Reads "X Y [in TITLE]" or, for drags, "X1 Y1 X2 Y2 [in TITLE]".
bool ParsePoints(std::string rest, int count, Command& c, std::string& err) {
    // Room for the largest count, a drag's four values. A click reads two, and its second point
    // stays 0, 0.
    long v[4] = {0, 0, 0, 0};
    for (int i = 0; i < count; ++i) {
        if (!ToInt(NextWord(rest), v[i])) {
            err = "expected " + std::to_string(count) + " whole-number coordinates";
            return false;
        }
    }
    c.x = static_cast<int>(v[0]), c.y = static_cast<int>(v[1]);
    c.x2 = static_cast<int>(v[2]), c.y2 = static_cast<int>(v[3]);
    if (!rest.empty()) {
        std::string in = NextWord(rest);
        // The keyword is accepted in any letter case, and a title must follow it. The title is the
        // whole remainder, inner blanks included. With no "in" part the window stays empty, which
        // the target takes as the active view.
        if (Upper(in) != "IN" || rest.empty()) {
            err = "expected 'in WINDOW TITLE' after the coordinates";
            return false;
        }
        c.window = rest;
    }
    return true;
}

// Reads "X Y" and then the pointer's button and modifiers in any order:
// "left", "right", "middle" and "Shift", "Ctrl", "Alt" (joined by '+' or
// blanks).
bool ParsePointer(std::string rest, Command& c, std::string& err) {
    long v[2] = {0, 0};
    for (long& n : v)
        if (!ToInt(NextWord(rest), n)) {
            err = "expected two whole-number screen coordinates";
            return false;
        }
    c.x = static_cast<int>(v[0]), c.y = static_cast<int>(v[1]);
    // The outer loop takes blank-separated words and the inner one their '+' parts, so "Ctrl+Shift
    // left" sets two modifiers and then the button. If several buttons are named, the last one
    // counts.
    for (std::string w = NextWord(rest); !w.empty(); w = NextWord(rest)) {
        size_t start = 0;
        for (;;) {
            // With no further '+', npos is passed on as the length, so substr takes the rest of
            // the word. A trailing '+' gives an empty part, which is refused as unknown.
            size_t plus = w.find('+', start);
            std::string part =
                Upper(w.substr(start, plus == std::string::npos ? plus : plus - start));
            if (part == "LEFT")
                c.button = 0;
            else if (part == "RIGHT")
                c.button = 1;
            else if (part == "MIDDLE")
                c.button = 2;
            else if (part == "SHIFT")
                c.key.shift = true;
            else if (part == "CTRL" || part == "CONTROL")
                c.key.ctrl = true;
            else if (part == "ALT")
                c.key.alt = true;
            else {
                err = "unknown button or modifier '" + part + "'";
                return false;
            }
            if (plus == std::string::npos) break;
            start = plus + 1;
        }
    }
    return true;
}

const std::map<std::string, unsigned>& KeyNames() {
    // Built once, on the first call, and keyed in upper case because ParseKeyStroke looks names up
    // that way. The values are Windows virtual-key codes. Letters, digits and function keys are
    // absent because their codes are computed.
    static const std::map<std::string, unsigned> names = {
        {"BACKSPACE", 0x08}, {"TAB", 0x09},   {"ENTER", 0x0D},  {"RETURN", 0x0D},
        {"SHIFT", 0x10},     {"CTRL", 0x11},  {"ALT", 0x12},    {"ESC", 0x1B},
        {"ESCAPE", 0x1B},    {"SPACE", 0x20}, {"PAGEUP", 0x21}, {"PAGEDOWN", 0x22},
        {"END", 0x23},       {"HOME", 0x24},  {"LEFT", 0x25},   {"UP", 0x26},
        {"RIGHT", 0x27},     {"DOWN", 0x28},  {"INSERT", 0x2D}, {"DELETE", 0x2E},
        {"DEL", 0x2E},       {"+", 0xBB},     {"-", 0xBD},      {"ADD", 0x6B},
        {"SUBTRACT", 0x6D},  {"PLUS", 0xBB},  {"MINUS", 0xBD},
    };
    return names;
}

} // namespace

bool ParseKeyStroke(const std::string& text, KeyStroke& out) {
    KeyStroke k;
    std::string rest = text;
    for (;;) {
        size_t plus = rest.find('+');
        // A '+' in last place is the key itself and not a separator. "Ctrl++" first gives up
        // "Ctrl", then stops at the remaining "+", which the table maps to 0xBB. "Ctrl+" is left
        // whole and fails the lookup.
        if (plus == std::string::npos || plus + 1 >= rest.size()) break;
        // Trimming permits blanks around the separator, as in "Ctrl + S".
        std::string mod = Upper(Trim(rest.substr(0, plus)));
        if (mod == "CTRL" || mod == "CONTROL")
            k.ctrl = true;
        else if (mod == "SHIFT")
            k.shift = true;
        else if (mod == "ALT")
            k.alt = true;
        else
            return false;
        rest = rest.substr(plus + 1);
    }
    std::string name = Upper(Trim(rest));
    // A letter or digit uses its upper-case ASCII code as key code. This comes before the function
    // keys, so a lone "F" is the letter.
    if (name.size() == 1 && (std::isalnum(static_cast<unsigned char>(name[0])))) {
        k.vk = static_cast<unsigned char>(name[0]);
    } else if (name.size() >= 2 && name[0] == 'F' &&
               std::isdigit(static_cast<unsigned char>(name[1]))) {
        long n = 0;
        // Function key codes are consecutive from 0x70, so F5 is 0x70 + 5 - 1 = 0x74 and F24 is
        // 0x87. F0 and F25 are refused.
        if (!ToInt(name.substr(1), n) || n < 1 || n > 24) return false;
        k.vk = static_cast<unsigned>(0x70 + n - 1);
    } else {
        auto it = KeyNames().find(name);
        if (it == KeyNames().end()) return false;
        k.vk = it->second;
    }
    // Assigned just on success, so a failed parse leaves the caller's stroke unchanged.
    out = k;
    return true;
}

ParseResult ParseScript(const std::string& text) {
    ParseResult r;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so reported numbers match what an
        // editor shows.
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string line = Trim(raw);
        // A '#' starts a comment only as the first non-blank character; later in a line it belongs
        // to the text.
        if (line.empty() || line[0] == '#') continue;
        std::string rest = line;
        // Verbs are compared as written, so "Click" is unknown, while key, button and modifier
        // names ignore case.
        std::string verb = NextWord(rest);
        Command c;
        c.line = lineNo;
        std::string err;
        using K = Command::Kind;
        // Works on the current line's c, rest and err by reference. It records a missing text in
        // err and leaves the reporting to the common check after the branches.
        auto needText = [&](K kind, const char* what) {
            c.kind = kind;
            c.text = rest;
            if (rest.empty()) err = std::string("expected ") + what;
        };
        if (verb == "menu") {
            needText(K::Menu, "a menu path such as File>Save As...");
        } else if (verb == "command") {
            c.kind = K::CommandId;
            // The order of the tests matters: NextWord must take the number off first, so that
            // what is then left in rest is surplus text.
            if (!ToInt(NextWord(rest), c.number) || !rest.empty() || c.number <= 0 ||
                c.number > 0xFFFF)
                err = "expected a command id from 1 to 65535";
        } else if (verb == "click" || verb == "dblclick" || verb == "rclick") {
            c.kind = verb == "click" ? K::Click : (verb == "dblclick" ? K::DblClick : K::RClick);
            // The return value can be ignored, because a false result comes with a message in err.
            ParsePoints(rest, 2, c, err);
        } else if (verb == "drag") {
            c.kind = K::Drag;
            ParsePoints(rest, 4, c, err);
        } else if (verb == "key") {
            c.kind = K::Key;
            c.text = rest;
            if (!ParseKeyStroke(rest, c.key)) err = "unknown key '" + rest + "'";
        } else if (verb == "pointer-down" || verb == "pointer-up" || verb == "pointer-move") {
            c.kind = verb == "pointer-down" ? K::PointerDown
                     : verb == "pointer-up" ? K::PointerUp
                                            : K::PointerMove;
            ParsePointer(rest, c, err);
        } else if (verb == "key-down" || verb == "key-up") {
            c.kind = verb == "key-down" ? K::KeyDown : K::KeyUp;
            c.text = rest;
            if (!ParseKeyStroke(rest, c.key)) err = "unknown key '" + rest + "'";
        } else if (verb == "type") {
            c.kind = K::Type;
            // The text is everything after the verb and one blank, kept as it stands.
            size_t p = raw.find("type");
            // Cut from the raw line because rest has lost its outer blanks. The first match is the
            // verb itself, as just blanks can precede it. Text may be empty here without an error.
            c.text = p == std::string::npos ? rest : raw.substr(p + 4);
            if (!c.text.empty() && (c.text[0] == ' ' || c.text[0] == '\t')) c.text.erase(0, 1);
        } else if (verb == "dlg-set" || verb == "dlg-select") {
            c.kind = verb == "dlg-set" ? K::DlgSet : K::DlgSelect;
            c.control = NextWord(rest);
            // For dlg-set an empty text is accepted, which allows a script to clear a field;
            // dlg-select requires an item.
            c.text = rest;
            if (c.control.empty()) err = "expected a control id";
            if (verb == "dlg-select" && rest.empty()) err = "expected an item";
        } else if (verb == "dlg-check") {
            c.kind = K::DlgCheck;
            c.control = NextWord(rest);
            if (c.control.empty() || !ToInt(NextWord(rest), c.number) ||
                (c.number != 0 && c.number != 1) || !rest.empty())
                err = "expected a control id and 0 or 1";
        } else if (verb == "dlg-press") {
            c.kind = K::DlgPress;
            c.control = NextWord(rest);
            if (c.control.empty() || !rest.empty()) err = "expected one control id, OK or Cancel";
        } else if (verb == "answer-file") {
            needText(K::AnswerFile, "a path");
        } else if (verb == "answer-box") {
            c.kind = K::AnswerBox;
            c.text = rest;
            // Compared in upper case, but c.text keeps the script's spelling; QueueBoxAnswer folds
            // the case again when it picks the button.
            std::string u = Upper(rest);
            if (u != "OK" && u != "CANCEL" && u != "YES" && u != "NO")
                err = "expected OK, Cancel, Yes or No";
        } else if (verb == "expect-box") {
            needText(K::ExpectBox, "a text to look for");
        } else if (verb == "wait") {
            c.kind = K::Wait;
            if (!ToInt(NextWord(rest), c.number) || !rest.empty() || c.number < 0 ||
                c.number > 600000)
                err = "expected milliseconds from 0 to 600000";
        } else if (verb == "idle") {
            c.kind = K::Idle;
            if (!rest.empty()) err = "idle takes nothing";
        } else if (verb == "screenshot") {
            needText(K::Screenshot, "a PNG file name");
        } else if (verb == "log") {
            needText(K::Log, "a log file name");
        } else {
            err = "unknown action '" + verb + "'";
        }
        if (!err.empty()) {
            r.commands.clear();
            r.error = "line " + std::to_string(lineNo) + ": " + err;
            return r;
        }
        r.commands.push_back(c);
    }
    // Text with no actions at all ends here with an empty list and no error.
    return r;
}

} // namespace fw::script
