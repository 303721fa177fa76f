// Opening and saving the schematic file, and a new document.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fw/core/CFile.h"
#include "fw/core/profile.h"
#include "fw/dlg/DlgStyles.h"
#include "fw/dlg/MessageBox.h"
#include "schematic/PelkDoc.h"
#include "schematic/SchematicStream.h"

namespace {

// No schematic comes near this; a larger file is not read into memory.
constexpr long kMaxSchematicFileSize = 64L * 1024 * 1024;

CString FileNamePart(const CString& path) {
    const int slash = path.ReverseFind('/');
    return slash >= 0 ? path.Mid(slash + 1) : path;
}

CString JoinProblems(const std::vector<std::string>& problems) {
    CString text;
    for (const std::string& p : problems) {
        if (!text.IsEmpty()) text += "\r\n";
        text += CString(p);
    }
    return text;
}

// Reads a whole file; false with a message when it cannot be read.  Only a
// regular file is read: a pipe or a device could block or never end (it is
// opened without waiting for a writer).
bool ReadWholeFile(const char* path, std::vector<BYTE>& bytes, CString& error) {
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error.Format("Cannot open %s  \r\n(%s)  ", path, std::strerror(errno));
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error.Format("%s is not a file.  ", path);
        return false;
    }
    if (st.st_size > kMaxSchematicFileSize) {
        ::close(fd);
        error.Format("%s is too large for a schematic file.  ", path);
        return false;
    }
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got != bytes.size()) {
        error.Format("Cannot read %s  ", path);
        return false;
    }
    return true;
}

} // namespace

CString CPelkDoc::s_strIniFile;

BOOL CPelkDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) return FALSE;
    // A new schematic has never been saved: no file name of an earlier one
    // may lead the analysis to that file or its netlist.
    m_strFileName = "Untitled1.VL2";
    m_strFilePath.Empty();
    CSize size;
    const int code = LoadSheetSizeSetting(size);
    SetSheetSize(code, &size);
    return TRUE;
}

int CPelkDoc::LoadSheetSizeSetting(CSize& size) {
    const char* ini = s_strIniFile.IsEmpty() ? nullptr : s_strIniFile.c_str();
    int code = 1;
    size = CSize(0, 0);
    if (ini) {
        code = static_cast<int>(GetPrivateProfileInt("Option", "SheetSize", 1, ini));
        size.cx = static_cast<LONG>(GetPrivateProfileInt("Option", "SheetSizeX", 0, ini));
        size.cy = static_cast<LONG>(GetPrivateProfileInt("Option", "SheetSizeY", 0, ini));
    }
    size.cx = std::clamp<LONG>(size.cx, 640, 5000);
    size.cy = std::clamp<LONG>(size.cy, 400, 3000);
    return code;
}

void CPelkDoc::SaveSheetSizeSetting(int code, const CSize* size) {
    if (s_strIniFile.IsEmpty()) return;
    const char* ini = s_strIniFile.c_str();
    CString v;
    v.Format("%d", code);
    WritePrivateProfileString("Option", "SheetSize", v, ini);
    if (size) {
        v.Format("%d", static_cast<int>(size->cx));
        WritePrivateProfileString("Option", "SheetSizeX", v, ini);
        v.Format("%d", static_cast<int>(size->cy));
        WritePrivateProfileString("Option", "SheetSizeY", v, ini);
    }
}

bool CPelkDoc::ReadFileImage(const std::vector<BYTE>& bytes, CString& problem, bool& headerOk) {
    StreamContext ctx;
    ctx.store = &m_params;
    ctx.findPart = m_pfnFindPart;
    m_params.BeginRebind();
    StreamReadResult res = ReadSchematicStream(SchematicLayout::ByteView(bytes), nullptr, ctx);
    m_params.EndRebind();

    PelkObjList& base = m_undoLevels[m_nUndoHead % 4];
    for (auto& obj : res.objects) {
        if (!obj) continue;
        if (obj->m_nFlags & kPelkDeleted) continue; // its library part is missing
        base.push_back(obj.release());
    }
    headerOk = res.headerRead;
    if (res.headerRead) {
        m_wVisibleLayers = res.header.layerMask;
        m_nEditLayer = res.header.editLayer;
        // The sheet of the header, also when the objects break off later:
        // the objects that did load must not fall outside a default sheet.
        CSize size(res.header.rect.right, res.header.rect.bottom);
        SetSheetSize(res.header.sheetCode, &size);
    }
    m_missingPartWords = ctx.missingPartWords;
    m_strMissingParts = ctx.missingPartsText;
    m_bMissingParts = m_missingPartWords.empty() ? 0 : 1;
    problem = res.ok ? CString() : JoinProblems(ctx.problems);
    if (!res.ok && problem.IsEmpty()) problem = "The schematic data is damaged.";
    return res.ok;
}

BOOL CPelkDoc::OnOpenDocument(LPCTSTR path) {
    std::vector<BYTE> bytes;
    CString error;
    if (!ReadWholeFile(path, bytes, error)) {
        MessageBox(error, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    DeleteContents();
    ResetPartCounts();
    bool headerOk = false;
    const bool complete = ReadFileImage(bytes, error, headerOk);
    CountParts();
    if (!headerOk) {
        CString text;
        text.Format("%s is not a schematic file.  \r\n", path);
        MessageBox(text + error, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    m_strFilePath = fw::AbsolutePath(path);
    m_strFileName = FileNamePart(m_strFilePath);
    // Parts whose library part is missing were dropped: saving over the file
    // would lose them, so the load counts as incomplete (the view names them).
    m_bLoadIncomplete = complete && !m_bMissingParts ? 0 : 1;
    SetModifiedFlag(FALSE);
    if (!complete) {
        CString text;
        text.Format("%s did not load completely.  \r\n", path);
        MessageBox(text + error + "\r\nOnly the objects before the damage are shown.  ",
                   MB_OK | MB_ICONEXCLAMATION);
    }
    return TRUE;
}

BOOL CPelkDoc::OnSaveDocument(LPCTSTR path) {
    FinishEdit();
    const CString fullPath = fw::AbsolutePath(path);
    if (m_bLoadIncomplete && fullPath == m_strFilePath) {
        CString text;
        text.Format("%s did not load completely.  \r\nSaving replaces the whole file with what "
                    "is shown.  \r\nSave anyway?  ",
                    path);
        if (MessageBox(text, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES) return FALSE;
    }
    const std::vector<CPelkObj*> outside = ObjectsOutsideSheet();
    if (!outside.empty()) {
        CString text;
        text.Format("%d object(s) lie outside the sheet or in its margin  \r\nand will not be "
                    "saved.  \r\nSave anyway?  ",
                    static_cast<int>(outside.size()));
        if (MessageBox(text, MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDOK)
            return FALSE;
    }

    // Counts as they were, for a save that does not happen.
    std::vector<int> counts(kPartTypeCount);
    for (int t = 0; t < kPartTypeCount; ++t)
        counts[t] = m_params.GetCount(GetPartType(t).keyword);
    auto restoreCounts = [&] {
        for (int t = 0; t < kPartTypeCount; ++t)
            m_params.SetCount(GetPartType(t).keyword, counts[t]);
    };

    m_params.ResetFeedbackMarkers();
    ResetPartCounts();
    StreamContext ctx;
    ctx.store = &m_params;
    ctx.findPart = m_pfnFindPart;
    SchematicHeader header;
    header.sheetCode = m_nSheetSize;
    if (m_nSheetSize == SchematicLayout::kSheetFree)
        header.rect = CRect(0, 0, m_sizeSheet.cx, m_sizeSheet.cy);
    header.layerMask = m_wVisibleLayers;
    header.editLayer = static_cast<WORD>(m_nEditLayer);
    std::vector<const std::vector<CPelkObj*>*> lists;
    for (int i = 0; i <= m_nUndoCount; ++i)
        lists.push_back(GetLevelList(i));
    StreamWriteResult written = WriteSchematicFile(lists, header, m_sizeSheet, ctx);
    if (!written.ok) {
        restoreCounts();
        CString text;
        text.Format("%s was not saved.  \r\n", path);
        MessageBox(text + JoinProblems(ctx.problems), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!ctx.problems.empty()) {
        const CString text = JoinProblems(ctx.problems) + "\r\nSave anyway?  ";
        if (MessageBox(text, MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDOK) {
            restoreCounts();
            return FALSE;
        }
    }
    int osError = 0;
    if (!fw::WriteFileSafely(path, written.bytes.data(), written.bytes.size(), &osError)) {
        restoreCounts();
        CString text;
        text.Format("%s was not saved.  \r\n(%s)  ", path, std::strerror(osError));
        MessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }

    // The document becomes what the file holds: one base level, no undo
    // steps, the records bound again by parts number.
    DeleteContents();
    ResetPartCounts();
    CString problem;
    bool headerOk = false;
    if (!ReadFileImage(written.bytes, problem, headerOk))
        MessageBox(CString("The saved schematic could not be read back.  \r\n") + problem,
                   MB_OK | MB_ICONEXCLAMATION);
    CountParts();
    m_strFilePath = fullPath;
    m_strFileName = FileNamePart(fullPath);
    m_bLoadIncomplete = 0;
    SetModifiedFlag(FALSE);
    return TRUE;
}
