/*
 * Runs the open and save dialogs, with or without a window. DoModal picks the start folder, then
 * takes the oldest queued answer or shows the dialog; text from either goes to Accept, which has
 * fw::ResolveFileChoice turn it into paths. In the window, OnCommand sends list clicks to
 * OnListChoice and filter changes to ShowFolder, and OnOK hands the name field to Accept. The
 * chosen paths stay in m_paths for the getters to read after DoModal returns. The answers and the
 * log are shared by all dialogs under one mutex, and DoModal adds a record for cancelled runs too.
 */
#include "fw/dlg/FileDialog.h"

#include "fw/dlg/DlgText.h"
#include "fw/wnd/App.h"

#include <deque>
#include <filesystem>
#include <mutex>

#include "fw/dlg/Edit.h"
#include "fw/dlg/ListBox.h"
#include "fw/dlg/MessageBox.h"

namespace fs = std::filesystem;

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace fw {

namespace {

// One lock guards both the answers and the log. It is not recursive, so code that holds it must
// not call a function here that locks it again.
struct FileAnswers {
    std::mutex lock;
    std::deque<std::string> answers;
    std::vector<FileDialogRecord> log;
};

// A static local is built on first use, so answers can be queued even while other globals are
// still being set up.
FileAnswers& Answers() {
    static FileAnswers a;
    return a;
}

} // namespace

void QueueFileDialogAnswer(const std::string& answer) {
    std::lock_guard<std::mutex> l(Answers().lock);
    Answers().answers.push_back(answer);
}

void ClearFileDialogAnswers() {
    std::lock_guard<std::mutex> l(Answers().lock);
    Answers().answers.clear();
}

size_t QueuedFileDialogAnswers() {
    std::lock_guard<std::mutex> l(Answers().lock);
    return Answers().answers.size();
}

std::vector<FileDialogRecord> TakeFileDialogLog() {
    std::lock_guard<std::mutex> l(Answers().lock);
    std::vector<FileDialogRecord> out;
    out.swap(Answers().log);
    return out;
}

} // namespace fw

namespace {

constexpr UINT kIdFolder = 1101;
constexpr UINT kIdList = 1120;
constexpr UINT kIdName = 1152;
constexpr UINT kIdType = 1136;

void Log(fw::FileDialogRecord rec) {
    std::lock_guard<std::mutex> l(fw::Answers().lock);
    fw::Answers().log.push_back(std::move(rec));
}

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                         DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CDialog(0, pParentWnd), m_bOpen(bOpenFileDialog != 0) {
    m_ofn.Flags = dwFlags;
    m_defExt = lpszDefExt ? lpszDefExt : "";
    // ".dat" and "dat" both end up as "dat", since the dot is put back when the extension is
    // applied.
    if (!m_defExt.empty() && m_defExt[0] == '.') m_defExt.erase(0, 1);
    m_initialName = lpszFileName ? lpszFileName : "";
    m_filters = fw::ParseFileFilter(lpszFilter ? lpszFilter : "");

    m_template.caption = m_bOpen ? "ファイルを開く" : "名前を付けて保存";
    m_template.font = DialogFont{9, "MS UI Gothic"};
    m_template.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    m_template.cx = 262;
    m_template.cy = 166;
    const DWORD vis = WS_VISIBLE;
    // The list's multiple-selection style is settled here from dwFlags; a later change to
    // m_ofn.Flags reaches OnListChoice and Accept but not this style. The list has no LBS_SORT
    // because its rows must stay in the order ShowFolder adds them: m_entryIsFolder is looked up
    // by row number.
    m_template.items = {
        {DlgCtl::Static, 0xFFFF, "フォルダ:", 7, 7, 40, 10, vis, ""},
        {DlgCtl::Static, kIdFolder, "", 48, 7, 207, 10, vis | SS_LEFTNOWORDWRAP | SS_NOPREFIX, ""},
        {DlgCtl::ListBox, kIdList, "", 7, 20, 248, 96,
         vis | WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_GROUP | LBS_NOTIFY |
             ((dwFlags & OFN_ALLOWMULTISELECT) ? LBS_EXTENDEDSEL : 0),
         ""},
        {DlgCtl::Static, 0xFFFF, "ファイル名(&N):", 7, 124, 62, 10, vis, ""},
        {DlgCtl::Edit, kIdName, "", 70, 122, 130, 13,
         vis | WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, ""},
        {DlgCtl::Static, 0xFFFF, "ファイルの種類(&T):", 7, 143, 62, 10, vis, ""},
        {DlgCtl::ComboBox, kIdType, "", 70, 141, 130, 80,
         vis | WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST, ""},
        {DlgCtl::Button, IDOK, m_bOpen ? "開く(&O)" : "保存(&S)", 207, 121, 48, 15,
         vis | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, ""},
        {DlgCtl::Button, IDCANCEL, "キャンセル", 207, 140, 48, 15, vis | WS_TABSTOP | BS_PUSHBUTTON,
         ""},
    };
    SetTemplate(&m_template);
}

CFileDialog::~CFileDialog() = default;

int CFileDialog::DoModal() {
    // The folder the dialog starts in.
    fs::path name(m_initialName);
    std::error_code ec;
    // An explicit folder wins, then the folder part of the initial name, then the current
    // directory. "save/a.dat" without lpstrInitialDir starts in "save" with "a.dat" in the name
    // field.
    if (m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir)
        m_folder = m_ofn.lpstrInitialDir;
    else if (name.has_parent_path())
        m_folder = name.parent_path().string();
    else
        m_folder = fs::current_path(ec).string();
    if (name.has_parent_path()) m_initialName = name.filename().string();
    // A dialog that is run again and cancelled must not hand out the paths of its last run.
    m_paths.clear();

    fw::FileDialogRecord rec;
    rec.open = m_bOpen;
    rec.title = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : m_template.caption;
    std::string answer;
    bool queued = false;
    {
        // The lock is held only while the answer is taken. Log takes the same lock further down,
        // so holding it to the end would deadlock.
        std::lock_guard<std::mutex> l(fw::Answers().lock);
        if (!fw::Answers().answers.empty()) {
            answer = fw::Answers().answers.front();
            fw::Answers().answers.pop_front();
            queued = true;
        }
    }
    int result;
    if (queued) {
        // An answer gets one try: an empty one cancels, and one that Accept turns down, such as
        // the name of a folder, also gives IDCANCEL, with the text kept in rec.message.
        result = !answer.empty() && Accept(answer, false) ? IDOK : IDCANCEL;
        if (result != IDOK) rec.message = answer.empty() ? "cancelled" : "refused: " + answer;
    } else {
        result = CDialog::DoModal();
    }
    if (result == IDOK) rec.paths = m_paths;
    Log(std::move(rec));
    return result;
}

// Only an Ok result or a confirmed overwrite stores m_paths. After a folder or an error the window
// stays open, because OnOK ends the dialog only on true.
bool CFileDialog::Accept(const std::string& typed, bool) {
    fw::FileChoice c = fw::ResolveFileChoice(m_bOpen, m_folder, typed, m_defExt, m_ofn.Flags);
    switch (c.result) {
    case fw::FileChoice::Result::Ok:
        m_paths = c.paths;
        return true;
    case fw::FileChoice::Result::AskOverwrite:
        if (AfxMessageBox(c.message.c_str(), MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2,
                          BoxText::Utf8) != IDYES)
            return false;
        m_paths = c.paths;
        return true;
    case fw::FileChoice::Result::Folder:
        // With a queued answer there is no window to show the folder in, so the choice is simply
        // turned down.
        if (m_hWnd) {
            ShowFolder(c.paths[0]);
            SetDlgItemText(kIdName, "");
        }
        return false;
    case fw::FileChoice::Result::Error:
        AfxMessageBox(c.message.c_str(), MB_OK | MB_ICONEXCLAMATION, BoxText::Utf8);
        return false;
    }
    return false;
}

BOOL CFileDialog::OnInitDialog() {
    // The title is a resource text (UTF-8); windows show CP932 bytes.
    if (m_ofn.lpstrTitle) SetWindowText(fw::Utf8ToCp932(m_ofn.lpstrTitle).c_str());
    if (auto* types = dynamic_cast<CComboBox*>(GetDlgItem(kIdType))) {
        for (const fw::FileFilter& f : m_filters)
            types->AddString(f.name.c_str());
        // nFilterIndex counts from 1, so 2 selects row 1. Zero, or a number past the last row,
        // falls back to the first filter.
        int index = static_cast<int>(m_ofn.nFilterIndex) - 1;
        types->SetCurSel(index >= 0 && index < types->GetCount() ? index : 0);
    }
    SetDlgItemText(kIdName, m_initialName.c_str());
    // Comes after the type list has its selection, because ShowFolder reads the filter from there.
    ShowFolder(m_folder);
    GotoDlgCtrl(GetDlgItem(kIdName));
    return FALSE;
}

void CFileDialog::ShowFolder(const std::string& folder) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::path(folder), ec);
    m_folder = ec ? folder : p.string();
    SetDlgItemText(kIdFolder, m_folder.c_str());
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(kIdList));
    if (!list) return;
    list->ResetContent();
    m_entryIsFolder.clear();
    const fw::FileFilter* filter = nullptr;
    if (auto* types = dynamic_cast<CComboBox*>(GetDlgItem(kIdType));
        types && types->GetCurSel() >= 0 && types->GetCurSel() < static_cast<int>(m_filters.size()))
        filter = &m_filters[static_cast<size_t>(types->GetCurSel())];
    fw::FolderListing l = fw::ListFolder(m_folder, filter);
    // A root counts as its own parent, so has_parent_path alone would still offer "[..]" at "/".
    if (fs::path(m_folder).has_parent_path() &&
        fs::path(m_folder) != fs::path(m_folder).root_path()) {
        // Each row added to the list gets one entry in m_entryIsFolder, so that OnListChoice can
        // tell folders from files by row number.
        list->AddString("[..]");
        m_entryIsFolder.push_back(true);
    }
    for (const std::string& d : l.folders) {
        list->AddString(("[" + d + "]").c_str());
        m_entryIsFolder.push_back(true);
    }
    for (const std::string& f : l.files) {
        list->AddString(f.c_str());
        m_entryIsFolder.push_back(false);
    }
}

void CFileDialog::OnListChoice(bool doubleClick) {
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(kIdList));
    if (!list) return;
    int i = list->GetCurSel();
    if (i < 0 || i >= static_cast<int>(m_entryIsFolder.size())) return;
    CString text;
    list->GetText(i, text);
    std::string entry = text.str();
    if (m_entryIsFolder[static_cast<size_t>(i)]) {
        if (!doubleClick) return;
        std::string name = entry.substr(1, entry.size() - 2);
        ShowFolder(name == ".." ? fs::path(m_folder).parent_path().string()
                                : fw::JoinPath(m_folder, name));
        return;
    }
    if (m_ofn.Flags & OFN_ALLOWMULTISELECT) {
        std::string all;
        // Selected folders are left out. Picking a.txt and b.txt writes "a.txt" "b.txt" with the
        // quotes, the form fw::SplitTypedNames takes apart again.
        for (int k : list->Model().GetSelItems()) {
            if (m_entryIsFolder[static_cast<size_t>(k)]) continue;
            std::string n;
            list->Model().GetText(k, n);
            all += (all.empty() ? "\"" : " \"") + n + "\"";
        }
        SetDlgItemText(kIdName, all.c_str());
    } else {
        SetDlgItemText(kIdName, entry.c_str());
    }
    if (doubleClick) OnOK();
}

void CFileDialog::OnOK() {
    CString typed;
    GetDlgItemText(kIdName, typed);
    std::string t = typed.str();
    // A pattern typed into the name field becomes the filter.
    if (t.find_first_of("*?") != std::string::npos && t.find('"') == std::string::npos) {
        // m_filters and the type list must grow together, as ShowFolder uses the selected row as
        // an index into m_filters.
        m_filters.push_back(fw::FileFilter{t, {t}});
        if (auto* types = dynamic_cast<CComboBox*>(GetDlgItem(kIdType))) {
            types->AddString(t.c_str());
            types->SetCurSel(types->GetCount() - 1);
        }
        ShowFolder(m_folder);
        return;
    }
    if (Accept(t, true)) EndDialog(IDOK);
}

BOOL CFileDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kIdList && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
        OnListChoice(code == LBN_DBLCLK);
        return TRUE;
    }
    if (id == kIdType && code == CBN_SELCHANGE) {
        ShowFolder(m_folder);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

CString CFileDialog::GetPathName() const {
    return m_paths.empty() ? CString() : CString(m_paths[0]);
}

CString CFileDialog::GetFileName() const {
    return m_paths.empty() ? CString() : CString(fs::path(m_paths[0]).filename().string());
}

CString CFileDialog::GetFileExt() const {
    if (m_paths.empty()) return CString();
    std::string ext = fs::path(m_paths[0]).extension().string();
    // An empty extension is passed on as it is, since substr(1) on it would throw.
    return CString(ext.empty() ? ext : ext.substr(1));
}

CString CFileDialog::GetFileTitle() const {
    return m_paths.empty() ? CString() : CString(fs::path(m_paths[0]).stem().string());
}

CString CFileDialog::GetFolderPath() const {
    return CString(m_folder);
}

POSITION CFileDialog::GetStartPosition() const {
    // A POSITION holds the path's number counted from 1, because 0 would be null, the end mark.
    // With two paths, 1 returns the first and moves to 2, which returns the second and sets null.
    return m_paths.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1));
}

CString CFileDialog::GetNextPathName(POSITION& pos) const {
    auto i = reinterpret_cast<std::uintptr_t>(pos);
    if (i == 0 || i > m_paths.size()) {
        pos = nullptr;
        return CString();
    }
    CString path(m_paths[i - 1]);
    pos = i < m_paths.size() ? reinterpret_cast<POSITION>(i + 1) : nullptr;
    return path;
}

namespace fw {

void InstallFileDialogs() {
    // The dialog borrows the title's characters from r, which outlives dlg. r.fileName is written
    // only after IDOK, so a cancelled prompt leaves the caller's name as it was.
    SetFileDialogHook([](FileDialogRequest& r) {
        CFileDialog dlg(r.open ? TRUE : FALSE,
                        r.defaultExt.IsEmpty() ? nullptr : r.defaultExt.c_str(),
                        r.fileName.IsEmpty() ? nullptr : r.fileName.c_str(), r.flags,
                        r.filter.IsEmpty() ? nullptr : r.filter.c_str(), AfxGetMainWnd());
        if (!r.title.IsEmpty()) dlg.m_ofn.lpstrTitle = r.title.c_str();
        if (dlg.DoModal() != IDOK) return false;
        r.fileName = dlg.GetPathName();
        return true;
    });
}

namespace {
// The comma expression runs the installation while globals are initialized; the variable is there
// only to give that call a place.
const bool g_fileDialogsInstalled = (InstallFileDialogs(), true);
} // namespace

} // namespace fw
