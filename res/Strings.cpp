// The string table: captions, the document string and the command prompts
// (status-bar text, then "\n" and the tooltip).  Texts are UTF-8; the loader
// below hands them to CString::LoadString.
#include <algorithm>
#include <iterator>

#include "res/Resources.h"

#include "fw/wnd/Messages.h"

namespace {

// Maps resource ids to fixed texts and looks them up without any setup at run time. The table is a
// constexpr array of these entries in rising id order; SortedById checks that order during
// compilation, and FindProgramString relies on it for its binary search. Nothing here changes
// after the build, so lookups share no mutable state and may come in any order. To add a text, put
// its entry where its id belongs by value, not beside related commands.
struct StringEntry {
    // The ids are constants from the headers, so their order can't be read off the names.
    // ID_EDIT_TO_LAYER0 must have seven free ids after it, because the layer commands are made by
    // adding 0 to 7; another entry with an id in that range would collide or fall between them.
    UINT id;
    // Fields are separated by "\n", and an entry without one, such as the caption of the main
    // frame, has a single field. The IDR_PELKTYPE text follows the MFC document string with its
    // seven fields; it begins with "\n" because the first one, the window title, is empty, and
    // dropping that character would shift all the others. Lengths are in UTF-8 bytes: the three
    // half-width characters of ﾀｸﾞ take nine.
    const char* text;
};

// Sorted by id: the lookup is a binary search.
constexpr StringEntry kStrings[] = {
    {IDR_MAINFRAME, "Velmora Ulvet Edition"},
    {IDR_PELKTYPE,
     "\nUntitled\nVelmora\nVelmora Files (*.VL2)\n.VL2\nPelk.Document\nVelmora Document"},
    {ID_TOOL_WIRE, "Place wire\nWire"},
    {ID_TOOL_BUS, "Place bus\nBus"},
    {ID_TOOL_DASH, "Place broken line\nBroken line"},
    {ID_TOOL_JUNCTION, "Place junction\nJunction"},
    {ID_TOOL_BUS_ENTRY, "Place bus entry\nBus entry"},
    {ID_TOOL_BUS_ENTRY_MIRRORED, "Place bus entry\nBus entry"},
    {ID_TOOL_WIRE_ENTRY, "Place wire entry\nWire entry"},
    {ID_TOOL_WIRE_ENTRY_MIRRORED, "Place wire entry\nWire entry"},
    {ID_TOOL_LABEL, "Place label\nLabel"},
    {ID_TOOL_TAG, "ﾀｸﾞ配置\nﾀｸﾞ"},
    {ID_TOOL_COMMENT, "Place comment\nComment"},
    {ID_TOOL_PARTS, "Place parts\nParts"},
    {ID_TOOL_SELECTOR, "Selector\nSelector"},
    {ID_TOOL_DRAG, "Select an area and drag it with its wires\nDrag"},
    {ID_VIEW_ZOOM_IN, "Zoom in\nZoom In"},
    {ID_VIEW_ZOOM_OUT, "Zoom out\nZoom Out"},
    {ID_EDIT_ATTRIBUTE, "Edit the attributes of the selection\nAttribute"},
    {ID_SETTINGS_LIBRARY, "Set the part libraries\nLibrary"},
    {ID_SETTINGS_COMMENT_FONT, "Set the font of comments\nComment Font"},
    {ID_VIEW_PARTS_FRAME, "Show or hide the frames of parts\nParts Frame"},
    {ID_VIEW_GRID, "Show or hide the grid\nGrid"},
    {ID_SETTINGS_SNAP_GRID, "Snap points to the grid\nSnap to Grid"},
    {ID_SHEET_SIZE_640X400, "Sheet size 640 x 400\n640x400"},
    {ID_SHEET_SIZE_1000X750, "Sheet size 1000 x 750\n1000x750"},
    {ID_SHEET_SIZE_1600X1200, "Sheet size 1600 x 1200\n1600x1200"},
    {ID_SHEET_SIZE_2000X1500, "Sheet size 2000 x 1500\n2000x1500"},
    {ID_SHEET_SIZE_3000X2000, "Sheet size 3000 x 2000\n3000x2000"},
    {ID_EDIT_MIRROR, "Mirror the selection\nMirror"},
    {ID_EDIT_ROTATE, "Rotate the selection\nRotate"},
    {ID_EDIT_DELETE, "Delete the selection\nDelete"},
    {ID_VIEW_REFRESH, "Analyse the schematic and redraw every window\nRefresh View"},
    {ID_FILE_EXPORT_BMP, "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙの出力"},
    {ID_FILE_EXPORT_BID, "BIDﾌｧｲﾙの出力"},
    {ID_FILE_PRINT_OPTION, "印刷ｵﾌﾟｼｮﾝの設定"},
    {ID_SETTINGS_PARTS_PREVIEW, "Show a preview of the part being chosen\nParts Preview"},
    {ID_EDIT_TO_LAYER0 + 0, "Move the selection to layer 0\nLayer 0"},
    {ID_EDIT_TO_LAYER0 + 1, "Move the selection to layer 1\nLayer 1"},
    {ID_EDIT_TO_LAYER0 + 2, "Move the selection to layer 2\nLayer 2"},
    {ID_EDIT_TO_LAYER0 + 3, "Move the selection to layer 3\nLayer 3"},
    {ID_EDIT_TO_LAYER0 + 4, "Move the selection to layer 4\nLayer 4"},
    {ID_EDIT_TO_LAYER0 + 5, "Move the selection to layer 5\nLayer 5"},
    {ID_EDIT_TO_LAYER0 + 6, "Move the selection to layer 6\nLayer 6"},
    {ID_EDIT_TO_LAYER0 + 7, "Move the selection to layer 7\nLayer 7"},
    {ID_SETTINGS_LAYER, "ﾚｲﾔｰの設定"},
    {ID_SHEET_SIZE_FREE, "Sheet of a size of your own\nFree Size"},
    {ID_EDIT_COPY_BITMAP, "Copy the selection with its picture\nCopy with Bitmap"},
    {ID_SETTINGS_CROSS_CURSOR, "Use the cross-hair cursor\nCross Cursor"},
    {ID_EDIT_LOGIC_INVERSION, "Swap the symbol for its logic inversion\nLogic Inversion"},
    {ID_EDIT_JUMP, "Jump to a point of the sheet\nJump"},
    {ID_EDIT_OPEN_COMMENT_FILE, "Open the file the comment names\nOpen File"},
    {ID_WINDOW_SCHEMATIC, "Activate the schematic window\nSchematic"},
    {ID_WINDOW_OPEN_MONITOR, "Open the monitor of the selected part\nOpen a Monitor"},
    {ID_TOOLS_CODE_GEN, "Generate code\nCode Generation"},
    {ID_TOOLS_PLAY_WAVE, "Play the wave\nPlay Wave"},
    {ID_TOOLS_STOP_WAVE, "Stop playing the wave\nStop Wave"},
    {ID_VIEW_SCALE_CHANGE, "Scale Change"},
    {ID_FILE_OPEN_SCHEMATIC, "Open a schematic\nOpen"},
    {ID_FILE_NEW_SCHEMATIC, "Create a new schematic\nNew"},
    {ID_TOOLS_SAVE_WAVE, "Save the wave to a file\nSave Wave"},
    {ID_TOOLS_SAVE_COEFFICIENTS, "Save the coefficients to a file\nSave Coefficients"},
    {ID_TOOLS_SAVE_TEXT, "Save the samples to a text file\nSave Text"},
    {ID_TOOLS_FFT_START, "Start the FFT monitor\nFFT Start"},
    {ID_TOOLS_FFT_STOP, "Stop the FFT monitor\nFFT Stop"},
    {ID_VIEW_CHANNEL_SELECT, "Select the channel shown\nChannel Select"},
    {ID_FILE_SAVE_SCHEMATIC, "Save the schematic\nSave"},
    {ID_FILE_SAVE_AS_SCHEMATIC, "Save the schematic under a new name\nSave As"},
    {ID_TOOLS_LINEIN_BEGIN, "Start recording from the line input\nLINEIN Begin"},
    {ID_TOOLS_LINEIN_END, "Stop recording from the line input\nLINEIN End"},
    {ID_TOOLS_LINEOUT_BEGIN, "Start playing to the line output\nLINEOUT Begin"},
    {ID_TOOLS_LINEOUT_END, "Stop playing to the line output\nLINEOUT End"},
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {ID_FILE_NEW, "Create a new schematic\nNew"},
    {ID_FILE_OPEN, "Open a schematic\nOpen"},
    {ID_FILE_CLOSE, "Close the schematic\nClose"},
    {ID_FILE_SAVE, "Save the schematic\nSave"},
    {ID_FILE_SAVE_AS, "Save the schematic under a new name\nSave As"},
    {ID_FILE_PRINT_SETUP, "Choose the printer and its settings\nPrinter Settings"},
    {ID_FILE_PRINT, "Print\nPrint"},
    {ID_FILE_PRINT_PREVIEW, "Show the pages as they will print\nPrint Preview"},
    {ID_EDIT_COPY, "Copy the selection to the clipboard\nCopy"},
    {ID_EDIT_CUT, "Cut the selection to the clipboard\nCut"},
    {ID_EDIT_FIND, "Find a part, label, tag or comment\nFind"},
    {ID_EDIT_PASTE, "Paste from the clipboard\nPaste"},
    {ID_EDIT_UNDO, "Undo the last change\nUndo"},
    {ID_WINDOW_ARRANGE, "Arrange the icons of the windows\nArrange Icons"},
    {ID_WINDOW_CASCADE, "Arrange the windows overlapping\nCascade"},
    {ID_WINDOW_TILE_HORZ, "Arrange the windows side by side\nTile"},
    {ID_APP_ABOUT, "Show the version of the program\nVersion Info"},
    {ID_APP_EXIT, "Quit the program\nExit"},
    {ID_HELP, "Show the help\nHelp"},
    {ID_NEXT_PANE, "Switch to the next window pane\nNext Pane"},
    {ID_PREV_PANE, "Switch to the previous window pane\nPrevious Pane"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_VIEW_TOOLBAR, "Show or hide the tool bar\nTool Bar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nStatus Bar"},
};

// Compares each entry with the one before it, which is enough to prove the whole order. The test
// is >= and not >, so equal ids fail too: with 5, 7, 7 the last pair gives 7 >= 7 and the result
// is false.
constexpr bool SortedById() {
    // Starting at 1 keeps i - 1 inside the array; a table of one entry skips the loop and counts
    // as sorted.
    for (size_t i = 1; i < std::size(kStrings); ++i)
        if (kStrings[i - 1].id >= kStrings[i].id) return false;
    return true;
}
// Turns a misplaced or repeated entry into a build error. Renumbering a command in a header can
// trigger it as well, and the cure is then to move the entry. Without the check the search could
// miss texts that are in the table.
static_assert(SortedById(), "the string table must be sorted by id, without duplicates");

} // namespace

// Returns the whole text with its "\n" separators, so the caller has to split prompt from tooltip.
// The pointer refers to a string literal: it stays valid for the life of the program and must not
// be freed. An unknown id gives null, which callers have to test.
const char* FindProgramString(UINT id) {
    // lower_bound stops at the first entry whose id is not less than the wanted one, so it can
    // land on a different id or on the end.
    auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                               [](const StringEntry& e, UINT key) { return e.id < key; });
    // The end test must come first, since the end iterator can't be read. With ids 10, 20 and 30,
    // a search for 20 stops on its entry; 25 stops on 30, fails the comparison and gives null; 31
    // reaches the end and gives null.
    return it != std::end(kStrings) && it->id == id ? it->text : nullptr;
}
