/*
 * Checks global memory blocks and the clipboard built on them, including the exchange of text with
 * a system clipboard. Blocks are made and read through handles, and a block passes to the
 * clipboard once SetClipboardData accepts it. Clipboard contents and the installed host outlive a
 * single test, so the clipboard tests share a fixture that clears both.
 */
#include "fw/core/clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace {
// The caller owns the returned block until the clipboard accepts it.
HGLOBAL Block(const std::string& bytes) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

std::string Contents(HGLOBAL h) {
    const char* p = static_cast<const char*>(GlobalLock(h));
    std::string s(p, GlobalSize(h));
    GlobalUnlock(h);
    return s;
}

struct ResetClipboard : ::testing::Test {
    ~ResetClipboard() override {
        // The host goes first: its callbacks capture locals of the test body, which no longer
        // exist when this destructor runs.
        fw::SetClipboardHost({});
        if (OpenClipboard()) {
            EmptyClipboard();
            CloseClipboard();
        }
    }
};
} // namespace

TEST(GlobalMemory, LockCountsAndUnknownHandles) {
    HGLOBAL h = GlobalAlloc(GHND, 16);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalSize(h), 16u);
    auto* p = static_cast<unsigned char*>(GlobalLock(h));
    EXPECT_EQ(p[15], 0); // zero-filled
    EXPECT_EQ(GlobalLock(h), p);
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
    // Two locks are held, so the first unlock returns true because one remains, and the second
    // returns false because the count has reached zero.
    EXPECT_TRUE(GlobalUnlock(h));
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GlobalFree(h), nullptr);
    // A freed handle is unknown from then on, never touched again.
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalSize(h), 0u);
    // On failure GlobalFree returns the handle it was given, and on success null.
    EXPECT_EQ(GlobalFree(h), h);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, ~size_t(0)), nullptr);
}

TEST_F(ResetClipboard, PrivateFormatRoundTrip) {
    UINT fmt = RegisterClipboardFormat("Pelk RZ2 format data");
    EXPECT_GE(fmt, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("PELK RZ2 FORMAT DATA"), fmt);
    EXPECT_NE(RegisterClipboardFormat("Other"), fmt);

    int owner = 0;
    ASSERT_TRUE(OpenClipboard(&owner));
    EXPECT_TRUE(EmptyClipboard());
    HGLOBAL h = Block(std::string("\x09 RZ", 4));
    EXPECT_EQ(SetClipboardData(fmt, h), h);
    EXPECT_EQ(GlobalFree(h), h); // the clipboard owns it now
    HGLOBAL replacement = Block("second");
    SetClipboardData(fmt, replacement); // frees the first block
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(fmt));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_EQ(GetClipboardData(fmt), nullptr); // not open
    ASSERT_TRUE(OpenClipboard(&owner));
    EXPECT_EQ(Contents(GetClipboardData(fmt)), "second");
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ResetClipboard, OneOpenerAtATime) {
    int a = 0, b = 0;
    ASSERT_TRUE(OpenClipboard(&a));
    EXPECT_FALSE(OpenClipboard(&b));
    BOOL fromThread = TRUE;
    // Passing the same owner does not help, because the opening belongs to the thread that made
    // it.
    std::thread([&] { fromThread = OpenClipboard(&a); }).join();
    EXPECT_FALSE(fromThread);
    HGLOBAL h = Block("x");
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(SetClipboardData(CF_TEXT, h), nullptr); // not open: stays the caller's
    EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST_F(ResetClipboard, TextGoesToAndComesFromTheSystemClipboard) {
    std::string published;
    std::optional<std::string> system;
    fw::SetClipboardHost({[&](const std::string& t) { published = t; }, [&] { return system; }});

    ASSERT_TRUE(OpenClipboard());
    EmptyClipboard();
    // The block has 11 bytes: six of text, a zero and four more. Only the part before the zero is
    // published.
    SetClipboardData(CF_TEXT, Block(std::string("R1\r\nR2\0junk", 11)));
    EXPECT_EQ(published, ""); // only at close
    CloseClipboard();
    EXPECT_EQ(published, "R1\r\nR2");

    // Another program copies text: our data goes, its text is pasted.
    fw::ClipboardLostOwnership();
    system = "from outside";
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(OpenClipboard());
    HGLOBAL t = GetClipboardData(CF_TEXT);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(t)), "from outside");
    // Losing ownership while a reader holds the block frees nothing yet.
    fw::ClipboardLostOwnership();
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(t)), "from outside");
    GlobalUnlock(t);
    GlobalUnlock(t);
    CloseClipboard();
    system.reset();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}
