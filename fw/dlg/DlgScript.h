// What scripts do to a dialog, by control id ("OK" and "Cancel" name the
// buttons 1 and 2): set a field's text, check a box, choose a list item (by
// its text or "#index"), press a button.  Each returns an empty string or
// why it could not be done.  The dialog is the innermost modal dialog, else
// the active window.
#pragma once

#include <string>

class CWnd;

namespace fw {

CWnd* ScriptDialog();
std::string DlgSetText(CWnd* dlg, const std::string& control, const std::string& text);
std::string DlgCheck(CWnd* dlg, const std::string& control, bool checked);
std::string DlgSelect(CWnd* dlg, const std::string& control, const std::string& item);
std::string DlgPress(CWnd* dlg, const std::string& control);

} // namespace fw
