// Menus and accelerators: what the user finds where, loaded through the
// framework the way the frames load them.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "fw/wnd/Menu.h"
#include "fw/wnd/Messages.h"
#include "res/Resources.h"

namespace {

// Checks the program's menus and keyboard accelerators against tables of expected commands. Menus
// are loaded through the framework and searched recursively, which turns a command id into the
// path of captions leading to it or gathers the ids a menu offers. Accelerators and the raw menu
// entries are read straight from the program's tables, and one last test loads the accelerator
// table through the framework and compares sizes. The fixture registers the resources before each
// test body runs.
class ResMenu : public ::testing::Test {
  protected:
    // gtest calls this before every test of the fixture, so the registration is repeated within
    // one process.
    void SetUp() override { RegisterProgramResources(); }
};

// The caption path ("Settings>Size of Sheet>(1)640x400") of the command in
// the menu, without mnemonics and accelerator texts.
std::optional<std::string> PathOf(const CMenu& menu, UINT id, const std::string& prefix = "") {
    // Depth first in menu order, so a command that sits in two places yields the path of the
    // first. For 32800 in menu 129 the prefix grows from "" to "Settings>" and "Settings>Size of
    // Sheet>", and the item's own caption completes it.
    for (const CMenu::Item& item : menu.m_items) {
        std::string caption = prefix + fw::MenuCaptionPlain(item.text).GetString();
        if (item.sub) {
            // A popup without the command does not end the search; the loop goes on with its next
            // sibling.
            if (auto p = PathOf(*item.sub, id, caption + ">")) return p;
        } else if (!(item.flags & MF_SEPARATOR) && item.id == id) {
            return caption;
        }
    }
    return std::nullopt;
}

// Adds to the set without clearing it, so several menus can be gathered in turn and a command they
// share is kept once. Popups and separators contribute no id of their own.
void CollectIds(const CMenu& menu, std::set<UINT>& ids) {
    for (const CMenu::Item& item : menu.m_items) {
        if (item.sub)
            CollectIds(*item.sub, ids);
        else if (!(item.flags & MF_SEPARATOR))
            ids.insert(item.id);
    }
}

// EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
// function that returns a menu. After a failed load the caller still goes on with the menu it
// gets.
CMenu Loaded(UINT id) {
    CMenu menu;
    EXPECT_TRUE(menu.LoadMenu(id)) << "menu " << id;
    return menu;
}

struct MenuCase {
    UINT menu;
    UINT id;
    const char* path;
};

// Paths and ids as the design names them.
const MenuCase kMenuCases[] = {
    {128, 32853, "File>New"},
    {128, 32851, "File>Open"},
    {128, 57606, "File>Printer Settings"},
    {128, 59392, "View>Tool Bar"},
    {128, 59393, "View>Status Bar"},
    {128, 32813, "Settings>Parts Preview"},
    {128, 32794, "Settings>Library"},
    {128, 32795, "Settings>Comment Font"},
    {128, 57670, "Help>Velmora Help"},
    {128, 57664, "Help>Version Info"},
    {129, 32853, "File>New"},
    {129, 32851, "File>Open"},
    {129, 32866, "File>Save"},
    {129, 32868, "File>Save As"},
    {129, 57607, "File>Print"},
    {129, 57609, "File>Print Preview"},
    {129, 57606, "File>Printer Settings"},
    {129, 32812, "File>Print Options"},
    {129, 32809, "File>Export Bitmap File"},
    {129, 32811, "File>Export BID File"},
    {129, 57643, "Edit>Undo"},
    {129, 32807, "Edit>Delete"},
    {129, 32793, "Edit>Attribute"},
    {129, 59392, "View>Tool Bar"},
    {129, 59393, "View>Status Bar"},
    {129, 32791, "View>Zoom In"},
    {129, 32792, "View>Zoom Out"},
    {129, 32798, "View>Grid"},
    {129, 32797, "View>Parts Frame"},
    {129, 32808, "View>Refresh View"},
    {129, 32787, "Tools>Selector"},
    {129, 32789, "Tools>Drag"},
    {129, 32786, "Tools>Parts"},
    {129, 32772, "Tools>Wire"},
    {129, 32775, "Tools>Junction"},
    {129, 32785, "Tools>Comment"},
    {129, 32800, "Settings>Size of Sheet>(1)640x400"},
    {129, 32801, "Settings>Size of Sheet>(2)1000x750"},
    {129, 32802, "Settings>Size of Sheet>(3)1600x1200"},
    {129, 32803, "Settings>Size of Sheet>(4)2000x1500"},
    {129, 32804, "Settings>Size of Sheet>(5)3000x2000"},
    {129, 32826, "Settings>Size of Sheet>(6)Free Size"},
    {129, 32822, "Settings>Layers"},
    {129, 32799, "Settings>Snap to Grid"},
    {129, 32830, "Settings>Cross Cursor"},
    {129, 32813, "Settings>Parts Preview"},
    {129, 32794, "Settings>Library"},
    {129, 32795, "Settings>Comment Font"},
    {129, 32841, "Window>Open a Monitor"},
    {129, 57670, "Help>Velmora Help"},
    {129, 57664, "Help>Version Info"},
    {145, 32787, "FLOAT>Selector"},
    {145, 32789, "FLOAT>Drag"},
    {145, 32786, "FLOAT>Parts"},
    {145, 32772, "FLOAT>Wire"},
    {145, 32775, "FLOAT>Junction"},
    {145, 32785, "FLOAT>Comment"},
    {145, 32774, "FLOAT>Tools>Broken line"},
    {145, 57643, "FLOAT>Undo"},
    {145, 32793, "FLOAT>Attribute"},
    {145, 32830, "FLOAT>Cross Cursor"},
    {145, 32808, "FLOAT>Refresh View"},
    {173, 57607, "File>Print"},
    {173, 57609, "File>Print Preview"},
    {173, 32849, "View>Scale Change"},
    {173, 32861, "View>Channel Select"},
    {173, 32847, "Tools>Play Wave"},
    {173, 32848, "Tools>Stop Wave"},
    {173, 32855, "Tools>Save Wave"},
    {173, 32857, "Tools>Save Text"},
    {173, 32856, "Tools>Save Coefficients"},
    {173, 32858, "Tools>FFT Start"},
    {173, 32859, "Tools>FFT Stop"},
    {173, 32883, "Tools>LINEIN Begin"},
    {173, 32884, "Tools>LINEIN End"},
    {173, 32885, "Tools>LINEOUT Begin"},
    {173, 32886, "Tools>LINEOUT End"},
    {173, 32841, "Window>Open a Monitor"},
};

TEST_F(ResMenu, CommandsSitWhereTheUserLooksForThem) {
    for (const MenuCase& c : kMenuCases) {
        CMenu menu = Loaded(c.menu);
        EXPECT_EQ(PathOf(menu, c.id).value_or("(missing)"), c.path)
            << "menu " << c.menu << ", command " << c.id;
    }
}

// PathOf on the whole menu would stop at the entry under View, so the Window popup is picked out
// and searched by itself.
TEST_F(ResMenu, RefreshViewIsInBothViewAndWindowOfTheSchematicMenu) {
    CMenu menu = Loaded(129);
    // Points into a popup owned by the loaded menu, which therefore has to outlive it.
    CMenu* window = nullptr;
    for (auto& item : menu.m_items)
        if (fw::MenuCaptionPlain(item.text) == "Window") window = item.sub.get();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(PathOf(*window, 32808).has_value());
}

TEST_F(ResMenu, LayerItemsShareOnePopupInLayerOrder) {
    CMenu menu = Loaded(129);
    // The eight layer commands have consecutive ids, 32814 for layer 0 up to 32821 for layer 7,
    // and the digit in the caption has to follow the id.
    for (UINT n = 0; n < 8; ++n) {
        CString text;
        ASSERT_GT(menu.GetMenuString(32814 + n, text, MF_BYCOMMAND), 0);
        EXPECT_EQ(std::string(fw::MenuCaptionPlain(text).GetString()),
                  "ﾚｲﾔｰ" + std::to_string(n) + "へ移動");
    }
    // The popup's first item is layer 0: its update handler serves the popup.
    auto path0 = PathOf(menu, 32814).value_or("");
    auto path7 = PathOf(menu, 32821).value_or("");
    // Cutting at the last '>' drops the item's own caption and leaves the path of the popup that
    // holds it.
    EXPECT_EQ(path0.substr(0, path0.rfind('>')), path7.substr(0, path7.rfind('>')));
}

TEST_F(ResMenu, ContextMenuIsTheFirstPopupOfMenu145) {
    CMenu menu = Loaded(145);
    // Only top-level entries are counted. The expected paths of menu 145 begin with "FLOAT>"
    // because this single popup wraps all its commands.
    ASSERT_EQ(menu.GetMenuItemCount(), 1u);
    ASSERT_NE(menu.GetSubMenu(0), nullptr);
    EXPECT_STREQ(menu.m_items[0].text.GetString(), "FLOAT");
}

TEST_F(ResMenu, EveryMenuTableClosesEachPopupItOpens) {
    for (UINT id : {128u, 129u, 145u, 173u}) {
        int depth = 0;
        for (const fw::MenuRes& e : ProgramMenu(id)) {
            // The end mark is tested first, so an entry carrying it closes a level whatever other
            // flags it has.
            if (e.flags & fw::kMenuEnd) {
                --depth;
                // Checked at each end mark, because the final sum alone would miss a wrong order:
                // an end followed by a popup gives -1 and then 0.
                ASSERT_GE(depth, 0) << "menu " << id;
            } else if (e.flags & MF_POPUP) {
                ++depth;
            }
        }
        EXPECT_EQ(depth, 0) << "menu " << id;
    }
    // An id without a menu gives an empty table.
    EXPECT_TRUE(ProgramMenu(130).empty());
}

// Every command a menu offers has a prompt for the status bar.
TEST_F(ResMenu, EveryMenuCommandHasAPrompt) {
    std::set<UINT> ids;
    for (UINT id : {128u, 129u, 145u, 173u})
        CollectIds(Loaded(id), ids);
    for (UINT id : ids) {
        const char* s = FindProgramString(id);
        // ASSERT rather than EXPECT, since the next check reads the first character through this
        // pointer.
        ASSERT_NE(s, nullptr) << "command " << id;
        // In the framework's manner a string holds the status bar prompt, a newline and then the
        // tool tip, so a leading newline means that the prompt part is empty.
        EXPECT_NE(s[0], '\n') << "command " << id << " has an empty prompt";
    }
}

// ---------------------------------------------------------------------------

struct AccelCase {
    BYTE mods; // FSHIFT, FCONTROL, FALT
    // A virtual-key code; for letters and digits it equals the upper-case ASCII character, which
    // is why 'A' or '0' can be written here.
    WORD key;
    WORD cmd;
};

// A command may have several keys, as 57634 has Ctrl+C and Ctrl+Insert, but a key with its
// modifiers appears once.
const AccelCase kAccelCases[] = {
    {FCONTROL, '0', 32814},     {FCONTROL, '1', 32815},     {FCONTROL, '2', 32816},
    {FCONTROL, '3', 32817},     {FCONTROL, '4', 32818},     {FCONTROL, '5', 32819},
    {FCONTROL, '6', 32820},     {FCONTROL, '7', 32821},     {FCONTROL, 'A', 32793},
    {FCONTROL, 'B', 32829},     {FCONTROL, 'C', 57634},     {FCONTROL, VK_INSERT, 57634},
    {FCONTROL, 'X', 57635},     {FSHIFT, VK_DELETE, 57635}, {FCONTROL, 'V', 57637},
    {FSHIFT, VK_INSERT, 57637}, {FCONTROL, 'Z', 57643},     {FALT, VK_BACK, 57643},
    {0, VK_DELETE, 32807},      {FCONTROL, 'E', 32833},     {FCONTROL, 'F', 57636},
    {FCONTROL, 'I', 32831},     {FCONTROL, 'J', 32832},     {FCONTROL, 'M', 32805},
    {FCONTROL, 'R', 32806},     {FCONTROL, 'P', 57607},     {0, VK_ESCAPE, 32787},
    {FCONTROL, 'G', 32799},     {0, VK_F1, 57670},          {FCONTROL, 'N', 57600},
    {FCONTROL, 'O', 57601},     {FCONTROL, 'S', 57603},     {0, VK_F6, 57680},
    {FSHIFT, VK_F6, 57681},
};

// The modifiers must match exactly, so Ctrl+Shift+A would not be taken for Ctrl+A. The mask
// removes FVIRTKEY before comparing: Ctrl+A is stored as 1 | 8 = 9, and 9 masked with 4 | 8 | 16
// gives 8, which is FCONTROL.
std::optional<WORD> CommandOf(BYTE mods, WORD key) {
    for (const ACCEL& a : ProgramAccelerators())
        if ((a.fVirt & FVIRTKEY) && a.key == key && (a.fVirt & (FSHIFT | FCONTROL | FALT)) == mods)
            return a.cmd;
    return std::nullopt;
}

TEST_F(ResMenu, AcceleratorsSendTheCommandsOfTheirKeys) {
    for (const AccelCase& c : kAccelCases)
        EXPECT_EQ(CommandOf(c.mods, c.key).value_or(0), c.cmd)
            << "key " << c.key << " with modifiers " << int(c.mods);
    // The loop proves that each listed key works; equal sizes then show up additional entries in
    // the program's table, so a new accelerator needs a line in kAccelCases too.
    EXPECT_EQ(ProgramAccelerators().size(), std::size(kAccelCases)) << "keys nobody asked for";
}

TEST_F(ResMenu, NoKeyIsBoundTwice) {
    std::set<std::pair<int, int>> seen;
    for (const ACCEL& a : ProgramAccelerators())
        EXPECT_TRUE(seen.insert({a.fVirt, a.key}).second) << "key " << a.key;
}

TEST_F(ResMenu, AcceleratorTableLoadsFromTheFramework) {
    // Here 128 is the id of an accelerator table; resource ids are separate for each type, so menu
    // 128 does not clash with it.
    HACCEL table = LoadAccelerators(nullptr, 128);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->size(), ProgramAccelerators().size());
}

} // namespace
