// The script language of `velmora --script FILE`: one user action a line.
// Parsing is separate from running, so a script with a mistake is refused
// before anything happens.  The language is described in docs/script.md.
#pragma once

#include <string>
#include <vector>

namespace fw::script {

struct KeyStroke {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    unsigned vk = 0; // virtual-key code
};

struct Command {
    enum class Kind {
        Menu,      // text = caption path "File>Save As..."
        CommandId, // number
        Click,     // x, y, window (empty: active view, logical coordinates)
        DblClick,
        RClick,
        Drag,       // x, y -> x2, y2
        Key,        // key
        Type,       // text
        DlgSet,     // control, text
        DlgCheck,   // control, number 0|1
        DlgSelect,  // control, text (item text, or #index)
        DlgPress,   // control ("OK", "Cancel" or an id)
        AnswerFile, // text = path
        AnswerBox,  // text = OK|Cancel|Yes|No
        ExpectBox,  // text = substring
        Wait,       // number = milliseconds
        Idle,
        Screenshot,  // text = PNG path
        Log,         // text = log path
        PointerDown, // x, y at screen coordinates, button, key's modifiers
        PointerUp,
        PointerMove,
        KeyDown, // key (with the modifiers held)
        KeyUp,
    };
    Kind kind = Kind::Idle;
    int line = 0;
    std::string text;
    std::string window;  // window title for coordinates, empty for the active view
    std::string control; // dialog control: a number, or OK / Cancel
    long number = 0;
    int x = 0, y = 0, x2 = 0, y2 = 0;
    int button = 0; // pointer actions: 0 left, 1 right, 2 middle
    KeyStroke key;
};

struct ParseResult {
    std::vector<Command> commands;
    std::string error; // empty when the whole script parsed; else "line N: ..."
};

ParseResult ParseScript(const std::string& text);

// Parses "Ctrl+Shift+S", "Enter", "F5", "Delete", "a"; false when unknown.
bool ParseKeyStroke(const std::string& text, KeyStroke& out);

} // namespace fw::script
