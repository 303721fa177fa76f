// Message boxes: AfxMessageBox and the box window drawn by fw.  Scripts and
// tests answer them through a queue of answers; every box shown is logged
// with its caption, text and answer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fw/core/types.h"
#include "fw/dlg/DlgStyles.h"

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;

// How the text of a box is encoded: the program's own strings and stored
// text are CP932 bytes; resource texts and the framework's prompts are UTF-8.
enum class BoxText { Cp932, Utf8 };

// Shows a message box owned by the active window; the caption is the
// application name.  Returns IDOK, IDCANCEL, IDYES, IDNO, ...
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(const char* text, UINT type, BoxText encoding);
// The text of a string resource (UTF-8).
int AfxMessageBox(UINT idPrompt, UINT type = MB_OK, UINT helpId = 0);

namespace fw {

// The buttons of a box type, left to right, and the index of the default one
// (MB_DEFBUTTON2 and 3 pick the second and third where the type has them).
struct BoxButtons {
    std::vector<int> ids;
    int defaultIndex = 0;
};
BoxButtons MessageBoxButtons(UINT type);
// The button text for a result id ("OK", "ｷｬﾝｾﾙ", "はい(&Y)", ...), UTF-8.
const char* MessageBoxButtonText(int id);
// Esc answers Cancel where the box has it, OK in a box with only OK, and
// nothing otherwise (0).
int MessageBoxEscapeAnswer(UINT type);

struct MessageBoxRecord {
    std::string caption;
    std::string text; // as given, in its encoding
    BoxText encoding = BoxText::Cp932;
    UINT type = 0;
    int answer = 0;
    bool queued = false;   // the answer came from the queue
    bool deferred = false; // raised off the UI thread or while painting
};

// The answers for the next boxes, in order.  An answer that the box does not
// offer is taken out of the queue and the default button answers instead
// (the log shows it).
void QueueMessageBoxAnswer(int id);
void ClearMessageBoxAnswers();
size_t QueuedMessageBoxAnswers();

// Under the script driver (and in tests) a box with no queued answer takes
// its default button without waiting for a person.
void SetMessageBoxAutoAnswer(bool on);
bool GetMessageBoxAutoAnswer();

// Every box shown since the last take.
std::vector<MessageBoxRecord> TakeMessageBoxLog();
const std::vector<MessageBoxRecord>& MessageBoxLog();

// The caption of boxes that name none: the application's name.
void SetMessageBoxAppName(const std::string& name);
const std::string& GetMessageBoxAppName();

// Shows a box: from the queue, by auto answer, or through the installed
// presenter (the box window's modal loop).  When raised off the UI thread or
// while a window paints, the box is handed to the deferrer, which shows it
// after the current message, and IDOK (or the default button) is returned at
// once; the worker does not wait for a person.
int ShowMessageBox(const std::string& caption, const std::string& text, BoxText encoding,
                   UINT type);

// Runs the box window modally and returns the answer; installed by the box
// window code once windows exist.
// Without one set, fw's box window (RunMessageBoxWindow) asks.
using MessageBoxPresenter = std::function<int(const MessageBoxRecord& box)>;
void SetMessageBoxPresenter(MessageBoxPresenter presenter);
int RunMessageBoxWindow(const MessageBoxRecord& box);

// Tells whether a box must wait its turn now, and queues a function to run
// on the UI thread after the current message.  By default these are the
// window layer's (painting or off the UI thread; its UI-thread queue); tests
// may set their own (null restores the default).
using BoxWaitTest = std::function<bool()>;
using BoxPoster = std::function<void(std::function<void()>)>;
void SetMessageBoxDeferral(BoxWaitTest mustWait, BoxPoster post);

// Makes the window layer's boxes (CWnd::MessageBox) go through these boxes:
// queue, log and window.  Done once at start-up; also done when this file's
// code is linked in.
void InstallMessageBoxes();

} // namespace fw
