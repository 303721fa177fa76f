// The font dialog as a person sees it: the font it was given is chosen (also
// one the system lists under another name), and its sample follows the
// choice as the keys change it.
#include <cstring>

#include "platform/gfx/gfx.h"
#include "tests/fw_script/RawInput.h"

namespace rawinput {
namespace {

class FontDialogTest : public RawInputTest {
  protected:
    void SetUp() override {
        // Real glyphs, so a change of size shows in the sample.
        fw::SetFontEngine(platform::MakeFreeTypeFontEngine());
        RawInputTest::SetUp();
        ::SetFontFaceLister([] { return std::vector<std::string>{"Arial", "Courier New"}; });
    }
    void TearDown() override {
        ::SetFontFaceLister(nullptr);
        RawInputTest::TearDown();
        fw::SetFontEngine(nullptr);
    }
    // The pixels of the sample (the group box's inside) as they are now.
    static std::vector<std::uint32_t> SamplePixels() {
        std::vector<std::uint32_t> out;
        if (CDialog::ModalDialogs().empty()) return out;
        for (CWnd* c : CDialog::ModalDialogs().back()->GetChildren()) {
            auto* group = dynamic_cast<CButton*>(c);
            if (!group || group->GetButtonStyle() != BS_GROUPBOX) continue;
            CRect r;
            group->GetWindowRect(&r);
            const fw::Surface& s = fw::automation::Screen();
            for (int y = r.top + 14; y < r.bottom - 6; ++y)
                for (int x = r.left + 6; x < r.right - 6; ++x)
                    out.push_back(s.Get(x, y) & 0xFFFFFF);
        }
        return out;
    }
};

TEST_F(FontDialogTest, TheGivenFaceIsChosenAndTheSampleFollowsTheChoice) {
    std::strcpy(g_seen.font.lfFaceName, "Terminal");
    g_seen.font.lfHeight = -16;
    CString chosen;
    std::vector<std::uint32_t> first, second;
    // Tab, Tab to the size, Up to the next smaller one.
    std::string script = "command " + std::to_string(kCmdFont) + "\nidle\n" + Key("Tab") +
                         Key("Tab") + Key("Up") + "idle\n" + Key("Enter");
    EXPECT_EQ(Run(script,
                  [&](int line) {
                      if (CDialog::ModalDialogs().empty()) return;
                      if (line == 2) {
                          auto* face = static_cast<CComboBox*>(
                              CDialog::ModalDialogs().back()->GetDlgItem(1136));
                          face->GetLBText(face->GetCurSel(), chosen);
                          first = SamplePixels();
                      }
                      if (line == 9) second = SamplePixels();
                  }),
              "");
    EXPECT_EQ(chosen, "Terminal");
    ASSERT_FALSE(first.empty());
    // The sample has text in it, and other text once Up chose another size.
    EXPECT_NE(std::count(first.begin(), first.end(), first.front()),
              static_cast<std::ptrdiff_t>(first.size()));
    EXPECT_NE(first, second);
    EXPECT_EQ(g_seen.dialogResult, IDOK);
    EXPECT_STREQ(g_seen.font.lfFaceName, "Terminal");
    EXPECT_EQ(g_seen.font.lfHeight, -15); // 11 points at 96 dots an inch, rounded
}

} // namespace
} // namespace rawinput
