// Dialog templates of the schematic editor's editing dialogs.  Japanese texts
// are written as they appear; the dialog layer converts them to the CP932
// bytes the windows hold.
#include "res/EditDialogs.h"

#include "res/TemplateKit.h"
#include "res/resource.h"

namespace {

using namespace tk;

// Boxes whose state the dialog's code sets.
constexpr DWORD kCodeCheck = WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX;

// Each radio sits under its icon: icon x 14, 40, 66, 92 and radio x = icon x + 6. The icons run
// 139, 140, 142, 141, so the third frame id goes with icon 142 and the fourth with 141; reordering
// the icons by number would swap two choices. WS_GROUP on the first radio and again on OK bounds
// the set, so that checking one radio clears just the other three.
DlgTemplate TagAttributes() {
    return Make(IDD_TAGATRB, "ﾀｸﾞの設定", kJapanese, 186, 92,
                {
                    Label("文字列(&S)", 7, 9, 36),
                    Item(DlgCtl::Edit, IDC_TAG_TEXT, "", 44, 7, 76, 12, kEdit),
                    Item(DlgCtl::Button, 0xFFFF, "枠の種類(&F)", 7, 26, 113, 59, kGroupBox),
                    Item(DlgCtl::Static, 0xFFFF, "#139", 14, 38, 21, 20, kVis | SS_ICON),
                    Item(DlgCtl::Static, 0xFFFF, "#140", 40, 38, 21, 20, kVis | SS_ICON),
                    Item(DlgCtl::Static, 0xFFFF, "#142", 66, 38, 21, 20, kVis | SS_ICON),
                    Item(DlgCtl::Static, 0xFFFF, "#141", 92, 38, 21, 20, kVis | SS_ICON),
                    Item(DlgCtl::Button, IDC_TAG_FRAME0, "", 20, 66, 10, 10,
                         kRadio | WS_GROUP | WS_TABSTOP),
                    Item(DlgCtl::Button, IDC_TAG_FRAME0 + 1, "", 46, 66, 10, 10, kRadio),
                    Item(DlgCtl::Button, IDC_TAG_FRAME0 + 2, "", 72, 66, 10, 10, kRadio),
                    Item(DlgCtl::Button, IDC_TAG_FRAME3, "", 98, 66, 10, 10, kRadio),
                    Item(DlgCtl::Button, IDOK, "OK", 129, 7, 50, 14, kDefault | WS_GROUP),
                    Item(DlgCtl::Button, IDCANCEL, "ｷｬﾝｾﾙ", 129, 24, 50, 14, kButton),
                });
}

// English text in its own font, unlike the kJapanese dialogs around it. The hidden check box lacks
// WS_VISIBLE but is still created, so code can reach it by id and it keeps a check state.
DlgTemplate CommentAttributes() {
    return Make(IDD_CMNTATRB, "Comment Settings", DialogFont{8, "MS Sans Serif"}, 280, 46,
                {
                    Label("String(&S)", 7, 9, 34),
                    Item(DlgCtl::Edit, IDC_CMNT_TEXT, "", 42, 7, 174, 12, kEdit),
                    // Present but never shown: the user cannot change a
                    // comment's font choice.
                    Item(DlgCtl::Button, IDC_CMNT_FONT, "use RZ font", 42, 26, 80, 10,
                         WS_TABSTOP | BS_AUTOCHECKBOX),
                    Item(DlgCtl::Button, IDOK, "OK", 223, 7, 50, 14, kDefault),
                    Item(DlgCtl::Button, IDCANCEL, "Cancel", 223, 24, 50, 14, kButton),
                });
}

// Uses the text, edit and button positions of the tag dialog without its frame group, hence the
// smaller height.
DlgTemplate LabelAttributes() {
    return Make(IDD_LBLATRB, "ﾗﾍﾞﾙの設定", kJapanese, 186, 46,
                {
                    Label("文字列(&S)", 7, 9, 36),
                    Item(DlgCtl::Edit, IDC_LBL_TEXT, "", 44, 7, 76, 12, kEdit),
                    Item(DlgCtl::Button, IDOK, "OK", 129, 7, 50, 14, kDefault),
                    Item(DlgCtl::Button, IDCANCEL, "ｷｬﾝｾﾙ", 129, 24, 50, 14, kButton),
                });
}

// Builds two columns of eight boxes, shown layers on the left and edited layers on the right. A
// box's layer is its id minus IDC_LAYER_SHOW0 or IDC_LAYER_EDIT0, so both id runs must stay
// contiguous. These ids also occur in other dialogs (1050 is IDC_SIZE_DELETE too), which works
// because an id has to be unique just within its own dialog.
DlgTemplate Layers() {
    std::vector<DlgItemTemplate> items;
    items.push_back(Item(DlgCtl::Button, 0xFFFF, "表示", 7, 4, 56, 116, kGroupBox));
    static const char* const kNames[8] = {"ﾚｲﾔｰ0", "ﾚｲﾔｰ1", "ﾚｲﾔｰ2", "ﾚｲﾔｰ3",
                                          "ﾚｲﾔｰ4", "ﾚｲﾔｰ5", "ﾚｲﾔｰ6", "ﾚｲﾔｰ7"};
    // Row n stands at y = 16 + 13n, so layer 7 is at 107 and ends at 117, inside the group box
    // that ends at 120. BS_CHECKBOX does not toggle on a click: the dialog's code has to set the
    // new state itself.
    for (UINT n = 0; n < 8; ++n)
        items.push_back(Item(DlgCtl::Button, IDC_LAYER_SHOW0 + n, kNames[n], 14,
                             16 + 13 * static_cast<int>(n), 44, 10,
                             kCodeCheck | (n == 0 ? WS_GROUP : 0)));
    items.push_back(Item(DlgCtl::Button, 0xFFFF, "編集", 70, 4, 56, 116, kGroupBox));
    // The first box carries WS_GROUP again, which ends the group of the left column for the arrow
    // keys.
    for (UINT n = 0; n < 8; ++n)
        items.push_back(Item(DlgCtl::Button, IDC_LAYER_EDIT0 + n, kNames[n], 77,
                             16 + 13 * static_cast<int>(n), 44, 10,
                             kCodeCheck | (n == 0 ? WS_GROUP : 0)));
    items.push_back(Item(DlgCtl::Button, IDC_LAYER_HIGHLIGHT, "編集ﾚｲﾔｰだけをﾊｲﾗｲﾄ表示", 7, 126,
                         119, 10, kCodeCheck | WS_GROUP));
    // The one push button reports IDCANCEL, so there is no separate step that accepts or discards
    // the changes.
    items.push_back(Item(DlgCtl::Button, IDCANCEL, "閉じる", 41, 142, 50, 14, kButton));
    return Make(IDD_SETLAYER, "ﾚｲﾔｰの設定", kJapanese, 133, 163, std::move(items),
                kModal | WS_VISIBLE);
}

// A label with a mnemonic passes the focus to the next control that can take it, so "&X" and "&Y"
// must stand directly before their edits. The bounds in brackets are label text and limit nothing
// by themselves. LBS_SORT orders the entries as text, "1000" before "640", so an entry's index
// need not be its order of insertion; LBS_NOTIFY makes the list report selection changes and
// double clicks.
DlgTemplate FreeSize() {
    return Make(IDD_SETFREESIZE, "図面ｻｲｽﾞの設定", kJapanese, 200, 112,
                {
                    Label("&X", 7, 9, 10),
                    Item(DlgCtl::Edit, IDC_SIZE_X, "", 18, 7, 30, 12, kEdit),
                    Label("(640..3000)", 52, 9, 50),
                    Label("&Y", 7, 25, 10),
                    Item(DlgCtl::Edit, IDC_SIZE_Y, "", 18, 23, 30, 12, kEdit),
                    Label("(400..2000)", 52, 25, 50),
                    Item(DlgCtl::Button, 0xFFFF, "ﾏｲｽﾀﾝﾀﾞｰﾄﾞ(&S)", 7, 40, 129, 65, kGroupBox),
                    Item(DlgCtl::ListBox, IDC_SIZE_LIST, "", 14, 52, 66, 48,
                         kTab | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY),
                    Item(DlgCtl::Button, IDC_SIZE_ADD, "追加(&A)", 86, 52, 44, 14, kButton),
                    Item(DlgCtl::Button, IDC_SIZE_DELETE, "削除(&D)", 86, 70, 44, 14, kButton),
                    Item(DlgCtl::Button, IDOK, "OK", 143, 7, 50, 14, kDefault),
                    Item(DlgCtl::Button, IDCANCEL, "ｷｬﾝｾﾙ", 143, 24, 50, 14, kButton),
                });
}

// IDOK carries the search caption and is the default button, so Enter starts a search. The boxes
// here toggle themselves, unlike those of the layer dialog. A report-style list shows rows only
// once code has added columns, and LVS_SHOWSELALWAYS keeps the chosen hit marked while the focus
// is in the text field. WS_THICKFRAME lets the user resize the window, so the size given here is
// just the starting one.
DlgTemplate Find() {
    return Make(
        IDD_FIND, "検索", kJapanese, 220, 188,
        {
            Label("検索する文字列(&S)", 7, 9, 64),
            Item(DlgCtl::Edit, IDC_FIND_TEXT, "", 72, 7, 84, 12, kEdit),
            Item(DlgCtl::Button, IDOK, "検索", 163, 7, 50, 14, kDefault),
            Item(DlgCtl::Button, IDCANCEL, "閉じる", 163, 24, 50, 14, kButton),
            Item(DlgCtl::Button, IDC_FIND_COMPLETE, "完全に一致するもの(&P)", 7, 24, 120, 10,
                 kAutoCheck),
            Item(DlgCtl::Button, 0xFFFF, "検索する対象", 7, 38, 206, 50, kGroupBox),
            Item(DlgCtl::Button, IDC_FIND_PARTNUM, "ﾊﾟｰﾂ番号(&N)", 14, 50, 60, 10, kAutoCheck),
            Item(DlgCtl::Button, IDC_FIND_PARTVAL, "ﾊﾟｰﾂ値(&V)", 78, 50, 60, 10, kAutoCheck),
            Item(DlgCtl::Button, IDC_FIND_LIBNAME, "ﾊﾟｰﾂのﾗｲﾌﾞﾗﾘからの呼出名(&B)", 14, 62, 124, 10,
                 kAutoCheck),
            Item(DlgCtl::Button, IDC_FIND_TAG, "ﾀｸﾞ(&T)", 14, 74, 44, 10, kAutoCheck),
            Item(DlgCtl::Button, IDC_FIND_LABEL, "ﾗﾍﾞﾙ(&L)", 78, 74, 44, 10, kAutoCheck),
            Item(DlgCtl::Button, IDC_FIND_COMMENT, "ｺﾒﾝﾄ(&C)", 142, 74, 44, 10, kAutoCheck),
            Item(DlgCtl::ListView, IDC_FIND_LIST, "", 7, 94, 206, 87,
                 kTab | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS),
        },
        kModal | WS_THICKFRAME);
}

// IDOK carries the jump caption and answers Enter. As in the size dialog, each axis label must
// come directly before its edit for the mnemonic to work.
DlgTemplate Jump() {
    return Make(IDD_JUMP, "座標を指定してｼﾞｬﾝﾌﾟ", kJapanese, 150, 46,
                {
                    Label("&X", 7, 9, 10),
                    Item(DlgCtl::Edit, IDC_JUMP_X, "", 18, 7, 32, 12, kEdit),
                    Label("&Y", 7, 27, 10),
                    Item(DlgCtl::Edit, IDC_JUMP_Y, "", 18, 25, 32, 12, kEdit),
                    Item(DlgCtl::Button, IDOK, "ｼﾞｬﾝﾌﾟ", 93, 7, 50, 14, kDefault),
                    Item(DlgCtl::Button, IDCANCEL, "閉じる", 93, 24, 50, 14, kButton),
                });
}

// The three ids are consecutive, 1045 to 1047, so code can treat them as one radio range. The
// template checks none of them; the first choice has to be set when the dialog starts.
DlgTemplate PasteType() {
    return Make(IDD_PTTYPE, "貼り付けるテキストのタイプ", kJapanese, 160, 58,
                {
                    Item(DlgCtl::Button, IDC_PASTE_TAG, "タグ(&T)", 10, 9, 60, 10,
                         kRadio | WS_GROUP | WS_TABSTOP),
                    Item(DlgCtl::Button, IDC_PASTE_LABEL, "ラベル(&L)", 10, 24, 60, 10, kRadio),
                    Item(DlgCtl::Button, IDC_PASTE_COMMENT, "コメント(&C)", 10, 39, 60, 10, kRadio),
                    Item(DlgCtl::Button, IDOK, "OK", 103, 7, 50, 14, kDefault | WS_GROUP),
                    Item(DlgCtl::Button, IDCANCEL, "ｷｬﾝｾﾙ", 103, 24, 50, 14, kButton),
                });
}

// The C radio comes first on screen but has the higher id, 1091 against 1090 for VHDL. Code that
// names the radios as a range must start from IDC_CODEGEN_VHDL, while WS_GROUP belongs on the C
// radio because grouping follows the order of the items.
DlgTemplate CodeGen() {
    return Make(
        IDD_CODEGEN, "コード生成", kJapanese, 160, 46,
        {
            Item(DlgCtl::Button, IDC_CODEGEN_C, "Cソースコード", 10, 9, 80, 10,
                 kRadio | WS_GROUP | WS_TABSTOP),
            Item(DlgCtl::Button, IDC_CODEGEN_VHDL, "VHDLソースコード", 10, 25, 80, 10, kRadio),
            Item(DlgCtl::Button, IDOK, "OK", 103, 7, 50, 14, kDefault | WS_GROUP),
            Item(DlgCtl::Button, IDCANCEL, "ｷｬﾝｾﾙ", 103, 24, 50, 14, kButton),
        });
}

} // namespace

// Calls each builder in turn and hands the result over by id. A new dialog needs its builder in
// this list, or it is never registered.
void RegisterEditDialogs() {
    for (DlgTemplate (*make)() : {TagAttributes, CommentAttributes, LabelAttributes, Layers,
                                  FreeSize, Find, Jump, PasteType, CodeGen})
        fw::RegisterDialogTemplate(make());
}
