/*
 * Checks how message boxes choose their buttons and get their answers without a real window. A box
 * that may not be shown now is posted for later and its caller returns at once. Otherwise a queued
 * answer is used first, then the default button in automatic mode or the presenter when that mode
 * is off. Boxes that were shown are logged. These settings are shared by the whole process, so the
 * fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "fw/dlg/MessageBox.h"

namespace {

class MessageBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fw::ClearMessageBoxAnswers();
        // Taking the log also empties it, so the result is dropped here just to start each test
        // with no entries.
        fw::TakeMessageBoxLog();
        fw::SetMessageBoxAutoAnswer(true);
        fw::SetMessageBoxAppName("Velmora");
    }
    void TearDown() override {
        // The installed functions capture locals of the test body by reference, so they must not
        // stay in place for the next test.
        fw::SetMessageBoxDeferral(nullptr, nullptr);
        fw::SetMessageBoxPresenter(nullptr);
        fw::ClearMessageBoxAnswers();
    }
};

TEST_F(MessageBoxTest, ButtonsAndDefaultsFollowTheType) {
    // The expected default is a button id, looked up through defaultIndex: MB_DEFBUTTON2 on a
    // yes/no box gives index 1, so IDNO. An escape answer of 0 means Escape gives no answer, as a
    // yes/no box has no cancel button.
    struct Case {
        UINT type;
        std::vector<int> ids;
        int def, esc;
    } cases[] = {
        {MB_OK, {IDOK}, IDOK, IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION, {IDOK, IDCANCEL}, IDOK, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, 0},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, {IDYES, IDNO, IDCANCEL}, IDNO, IDCANCEL},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL, IDCANCEL},
        {MB_OK | MB_DEFBUTTON3, {IDOK}, IDOK, IDOK}, // no third button: the first
    };
    for (const Case& c : cases) {
        fw::BoxButtons b = fw::MessageBoxButtons(c.type);
        EXPECT_EQ(b.ids, c.ids) << c.type;
        EXPECT_EQ(b.ids[static_cast<size_t>(b.defaultIndex)], c.def) << c.type;
        EXPECT_EQ(fw::MessageBoxEscapeAnswer(c.type), c.esc) << c.type;
    }
}

TEST_F(MessageBoxTest, QueuedAnswersComeFirstThenTheDefaultButton) {
    fw::QueueMessageBoxAnswer(IDNO);
    fw::QueueMessageBoxAnswer(IDYES); // not offered by an OK box: the default answers
    EXPECT_EQ(AfxMessageBox("Save changes?", MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox("Done.", MB_OK | MB_ICONINFORMATION), IDOK);
    // The first two boxes used up both queued answers, so this one falls back to its second
    // button.
    EXPECT_EQ(AfxMessageBox("Really?", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(fw::QueuedMessageBoxAnswers(), 0u);

    auto log = fw::TakeMessageBoxLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].caption, "Velmora");
    EXPECT_EQ(log[0].text, "Save changes?");
    EXPECT_EQ(log[0].answer, IDNO);
    EXPECT_TRUE(log[0].queued);
    // The entry counts as queued although the default button answered, because the unsuitable
    // IDYES was still taken from the queue.
    EXPECT_TRUE(log[1].queued);
    EXPECT_EQ(log[1].answer, IDOK);
    EXPECT_FALSE(log[2].queued);
    EXPECT_EQ(log[2].type, static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2));
    EXPECT_TRUE(fw::TakeMessageBoxLog().empty());
}

TEST_F(MessageBoxTest, PresenterAsksWhenNotAnsweredAutomatically) {
    fw::SetMessageBoxAutoAnswer(false);
    std::string seen;
    fw::SetMessageBoxPresenter([&](const fw::MessageBoxRecord& b) {
        seen = b.caption + ":" + b.text;
        return IDCANCEL;
    });
    EXPECT_EQ(fw::ShowMessageBox("Title", "Text\r\nLine 2", BoxText::Utf8, MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(seen, "Title:Text\r\nLine 2");
    // A queued answer still wins over the person.
    fw::QueueMessageBoxAnswer(IDOK);
    // The presenter would return IDCANCEL, so IDOK can only have come from the queue.
    EXPECT_EQ(fw::ShowMessageBox("Title", "again", BoxText::Utf8, MB_OKCANCEL), IDOK);
}

TEST_F(MessageBoxTest, BoxThatMustWaitIsShownLaterOnce) {
    std::vector<std::function<void()>> posted;
    bool painting = true;
    fw::SetMessageBoxDeferral([&] { return painting; },
                              [&](std::function<void()> f) { posted.push_back(std::move(f)); });
    // The caller gets its answer before anyone has seen the box, so a deferred box cannot pass a
    // later choice back to this call.
    EXPECT_EQ(AfxMessageBox("Bad value", MB_OK | MB_ICONEXCLAMATION), IDOK);
    EXPECT_TRUE(fw::MessageBoxLog().empty()); // not shown while painting
    ASSERT_EQ(posted.size(), 1u);
    painting = false;
    // Running the posted function by hand plays the part of the message loop.
    posted[0]();
    auto log = fw::TakeMessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].deferred);
    EXPECT_EQ(log[0].text, "Bad value");
}

TEST_F(MessageBoxTest, WorkerThreadBoxesAreHandedToTheUiThread) {
    std::thread::id ui = std::this_thread::get_id();
    std::vector<std::function<void()>> posted;
    std::mutex m;
    // The condition is evaluated on the thread that asks for the box: true on the worker, but
    // false when this test later runs the posted function itself.
    fw::SetMessageBoxDeferral([&] { return std::this_thread::get_id() != ui; },
                              [&](std::function<void()> f) {
                                  std::lock_guard<std::mutex> l(m);
                                  posted.push_back(std::move(f));
                              });
    std::thread worker([] { AfxMessageBox("from worker", MB_YESNO); });
    // Joining first guarantees that the worker has finished with posted, so the reads below need
    // no lock.
    worker.join();
    EXPECT_TRUE(fw::MessageBoxLog().empty());
    ASSERT_EQ(posted.size(), 1u);
    posted[0]();
    // With nothing queued, automatic mode picks the first button, IDYES. That answer reaches only
    // the log, as the worker has already ended.
    EXPECT_EQ(fw::TakeMessageBoxLog().at(0).answer, IDYES);
}

} // namespace
