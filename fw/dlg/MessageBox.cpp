/*
 * Settles each message box in one of three ways: from a queue of prepared answers, by its default
 * button, or through a presenter that asks a person. ShowMessageBox fills a record and either
 * passes it to ShowNow at once or, when the wait test says so, posts it for later and returns the
 * default button. The hook set by InstallMessageBoxes builds its own record and goes straight to
 * ShowNow. ShowNow logs the finished record. The settings, queue and log share one state object,
 * and callbacks are copied out under its lock but run after it is released.
 */
#include "fw/dlg/MessageBox.h"

#include <deque>
#include <mutex>

#include "fw/core/CString.h"
#include "fw/wnd/BoxQueue.h"
#include "fw/wnd/Wnd.h"

namespace fw {

namespace {

struct BoxState {
    std::mutex lock;
    std::deque<int> answers;
    std::vector<MessageBoxRecord> log;
    bool autoAnswer = false;
    std::string appName = "Velmora";
    MessageBoxPresenter presenter;
    BoxWaitTest mustWait;
    BoxPoster post;
};

// Built on the first call, so it is ready even for callers that run while other static objects are
// still being initialised.
BoxState& State() {
    static BoxState s;
    return s;
}

bool Offers(const BoxButtons& b, int id) {
    for (int x : b.ids)
        if (x == id) return true;
    return false;
}

} // namespace

BoxButtons MessageBoxButtons(UINT type) {
    BoxButtons b;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        b.ids = {IDOK, IDCANCEL};
        break;
    case MB_ABORTRETRYIGNORE:
        b.ids = {IDABORT, IDRETRY, IDIGNORE};
        break;
    case MB_YESNOCANCEL:
        b.ids = {IDYES, IDNO, IDCANCEL};
        break;
    case MB_YESNO:
        b.ids = {IDYES, IDNO};
        break;
    case MB_RETRYCANCEL:
        b.ids = {IDRETRY, IDCANCEL};
        break;
    // MB_OK and unlisted type values end here, so ids is never empty and callers may index it with
    // defaultIndex unchecked.
    default:
        b.ids = {IDOK};
        break;
    }
    // MB_DEFBUTTON2 (0x0100) gives index 1. MB_DEFBUTTON3 on a Yes/No box gives 2, which is past
    // its two buttons, so the first becomes the default.
    int def = static_cast<int>((type & MB_DEFMASK) >> 8);
    b.defaultIndex = def < static_cast<int>(b.ids.size()) ? def : 0;
    return b;
}

const char* MessageBoxButtonText(int id) {
    switch (id) {
    case IDOK:
        return "OK";
    case IDCANCEL:
        return "キャンセル";
    case IDABORT:
        return "中止(&A)";
    case IDRETRY:
        return "再試行(&R)";
    case IDIGNORE:
        return "無視(&I)";
    case IDYES:
        return "はい(&Y)";
    case IDNO:
        return "いいえ(&N)";
    default:
        return "";
    }
}

int MessageBoxEscapeAnswer(UINT type) {
    BoxButtons b = MessageBoxButtons(type);
    if (Offers(b, IDCANCEL)) return IDCANCEL;
    // MB_YESNO and MB_ABORTRETRYIGNORE pass neither test and give 0.
    if (b.ids.size() == 1 && b.ids[0] == IDOK) return IDOK;
    return 0;
}

void QueueMessageBoxAnswer(int id) {
    std::lock_guard<std::mutex> l(State().lock);
    State().answers.push_back(id);
}

void ClearMessageBoxAnswers() {
    std::lock_guard<std::mutex> l(State().lock);
    State().answers.clear();
}

size_t QueuedMessageBoxAnswers() {
    std::lock_guard<std::mutex> l(State().lock);
    return State().answers.size();
}

void SetMessageBoxAutoAnswer(bool on) {
    std::lock_guard<std::mutex> l(State().lock);
    State().autoAnswer = on;
}

bool GetMessageBoxAutoAnswer() {
    std::lock_guard<std::mutex> l(State().lock);
    return State().autoAnswer;
}

std::vector<MessageBoxRecord> TakeMessageBoxLog() {
    std::lock_guard<std::mutex> l(State().lock);
    std::vector<MessageBoxRecord> out;
    // Swapping under the lock empties the log in the same step, so no record added by another
    // thread falls between copying and clearing.
    out.swap(State().log);
    return out;
}

const std::vector<MessageBoxRecord>& MessageBoxLog() {
    return State().log;
}

void SetMessageBoxAppName(const std::string& name) {
    std::lock_guard<std::mutex> l(State().lock);
    State().appName = name;
}

const std::string& GetMessageBoxAppName() {
    return State().appName;
}

void SetMessageBoxPresenter(MessageBoxPresenter presenter) {
    std::lock_guard<std::mutex> l(State().lock);
    State().presenter = std::move(presenter);
}

void SetMessageBoxDeferral(BoxWaitTest mustWait, BoxPoster post) {
    std::lock_guard<std::mutex> l(State().lock);
    // Both are replaced under one lock, and ShowMessageBox copies both under one lock, so it never
    // pairs an old test with a new poster.
    State().mustWait = std::move(mustWait);
    State().post = std::move(post);
}

namespace {

// Shows the box now, on the UI thread.
int ShowNow(MessageBoxRecord box) {
    BoxState& s = State();
    BoxButtons buttons = MessageBoxButtons(box.type);
    int defaultId = buttons.ids[static_cast<size_t>(buttons.defaultIndex)];
    // Stays empty when the queue or auto answer settles the box; that is what skips the call
    // further down.
    MessageBoxPresenter presenter;
    {
        std::lock_guard<std::mutex> l(s.lock);
        if (!s.answers.empty()) {
            int id = s.answers.front();
            s.answers.pop_front();
            box.queued = true;
            // A queued IDYES for a box with only OK is used up all the same, and IDOK is the
            // answer.
            box.answer = Offers(buttons, id) ? id : defaultId;
        } else if (s.autoAnswer) {
            // Scripts and tests: the default button answers.
            box.answer = defaultId;
        } else {
            presenter = s.presenter ? s.presenter : MessageBoxPresenter(RunMessageBoxWindow);
        }
    }
    // Called without the lock: a modal presenter can raise another box, which would lock the same
    // non-recursive mutex again.
    if (presenter) {
        box.answer = presenter(box);
        if (!Offers(buttons, box.answer)) box.answer = defaultId;
    }
    // Logged only once answered, so a box raised and answered while this one waits comes earlier
    // in the log.
    std::lock_guard<std::mutex> l(s.lock);
    s.log.push_back(box);
    return box.answer;
}

} // namespace

int ShowMessageBox(const std::string& caption, const std::string& text, BoxText encoding,
                   UINT type) {
    MessageBoxRecord box;
    {
        std::lock_guard<std::mutex> l(State().lock);
        box.caption = caption.empty() ? State().appName : caption;
    }
    box.text = text;
    box.encoding = encoding;
    box.type = type;
    BoxWaitTest mustWait;
    BoxPoster post;
    {
        std::lock_guard<std::mutex> l(State().lock);
        mustWait = State().mustWait;
        post = State().post;
    }
    if (!mustWait) mustWait = [] { return BoxMustWait(); };
    if (!post) post = [](std::function<void()> f) { PostToUiThread(std::move(f)); };
    if (mustWait()) {
        // Set before the lambda copies the record, or the log would not show it.
        box.deferred = true;
        // The record is captured by value because this function has returned by the time it is
        // shown. The answer given then reaches only the log.
        post([box]() { ShowNow(box); });
        BoxButtons b = MessageBoxButtons(type);
        return b.ids[static_cast<size_t>(b.defaultIndex)];
    }
    return ShowNow(std::move(box));
}

void InstallMessageBoxes() {
    // The hook takes the text before the caption, the reverse of ShowMessageBox. The encoding
    // stays at the record's default, Cp932.
    SetMessageBoxHook([](const std::string& text, const std::string& caption, UINT type) {
        MessageBoxRecord box;
        {
            std::lock_guard<std::mutex> l(State().lock);
            box.caption = caption.empty() ? State().appName : caption;
        }
        box.text = text;
        box.type = type;
        return ShowNow(std::move(box));
    });
}

namespace {
// The comma expression runs the installation during static initialisation; the constant exists
// only to carry that call.
const bool g_installed = (InstallMessageBoxes(), true);
} // namespace

} // namespace fw

int AfxMessageBox(const char* text, UINT type, UINT /*helpId*/) {
    // A null text becomes an empty one, since a std::string must not be built from null. The empty
    // caption selects the application name.
    return fw::ShowMessageBox({}, text ? text : "", BoxText::Cp932, type);
}

int AfxMessageBox(const char* text, UINT type, BoxText encoding) {
    return fw::ShowMessageBox({}, text ? text : "", encoding, type);
}

int AfxMessageBox(UINT idPrompt, UINT type, UINT /*helpId*/) {
    CString s;
    s.LoadString(idPrompt);
    return fw::ShowMessageBox({}, s.str(), BoxText::Utf8, type);
}
