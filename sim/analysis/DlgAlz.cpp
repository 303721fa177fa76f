// The analysis dialog and netlist creation: the gate, the netlist path, the
// generator call, then the reading and the checks.
#include "sim/analysis/DlgAlz.h"

#include <cstdio>
#include <map>
#include <string>

#include "fw/core/CFile.h"
#include "fw/core/DynLoad.h"
#include "fw/core/nocase.h"
#include "fw/core/paths.h"
#include "fw/dlg/MessageBox.h"
#include "netgen/QuorGenNet.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkPart.h"
#include "sim/analysis/Analysis.h"
#include "sim/sim.h"

const char* const kGeneratorLibraryName = "libQuorGenNet.so";

namespace {

constexpr UINT kPlainBox = MB_OK;

// The generator's messages of the call in progress (the generator takes a
// plain function as its hook).
AnalysisMessages* g_generatorMessages = nullptr;

int CollectGeneratorMessage(const char* text, unsigned int type) {
    if (g_generatorMessages)
        g_generatorMessages->push_back({text ? text : "", MB_OK | (type & MB_ICONMASK)});
    return IDOK;
}

// The write test: an existing netlist must be open to writing (not
// read-only, not a folder, not held by another), and its folder must take
// the temporary file that the generator renames over it.  Neither is
// changed.
bool CanWriteNetlist(const CString& path) {
    CFile file;
    CFileException error;
    if (file.Open(path, CFile::modeWrite | CFile::shareDenyNone, &error))
        file.Abort();
    else if (error.m_cause != CFileException::fileNotFound)
        return false;
    CString temp;
    if (!fw::OpenTempFileBeside(path, file, &temp)) return false;
    file.Abort();
    std::remove(temp);
    return true;
}

bool IsPowerSymbolName(const CString& name) {
    for (const char* power : {"VCC", "VDD", "GND", "VEE", "VSS"})
        if (fw::EqualNoCase(name.str(), power)) return true;
    return false;
}

} // namespace

CString NetlistPathFor(const CString& schematicPath) {
    const std::string& path = schematicPath.str();
    if (path.empty()) return CString();
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    // A point that begins the name starts no extension.
    const bool hasExtension = dot != std::string::npos && dot > nameStart;
    if (hasExtension && !fw::EqualNoCase(path.substr(dot), ".NET"))
        return CString(path.substr(0, dot) + ".NET");
    return CString(path + ".NET");
}

CString GeneratorLibraryPath() {
    return fw::GetProgramFolder() + kGeneratorLibraryName;
}

NetlistCreation CreateNetlistFile(const CString& schematicPath, const CString& netlistPath,
                                  AnalysisMessages& messages) {
    // The library is loaded for this call alone and unloaded on every path.
    const std::unique_ptr<fw::LoadedLibrary> lib = fw::LoadLibraryAt(GeneratorLibraryPath().str());
    if (!lib) {
        messages.push_back({"QuorGenNet.dll not found.  ", kPlainBox});
        return NetlistCreation::NoLibrary;
    }
    const auto create = reinterpret_cast<decltype(&CreateNetList)>(lib->Symbol("CreateNetList"));
    if (!create) {
        messages.push_back(
            {"Function CreateNetList not found.  \r\nCheck version of QuorGenNet.dll.  ",
             kPlainBox});
        return NetlistCreation::NoFunction;
    }
    if (!CanWriteNetlist(netlistPath)) {
        messages.push_back({"Failed to create new netlist.  \r\n"
                            "Check if *.NET is being used or Read-Only.  ",
                            kPlainBox});
        return NetlistCreation::NotWritable;
    }
    const auto setHook = reinterpret_cast<decltype(&QuorGenNetSetMessageHook)>(
        lib->Symbol("QuorGenNetSetMessageHook"));
    const size_t before = messages.size();
    g_generatorMessages = &messages;
    if (setHook) setHook(&CollectGeneratorMessage);
    const int result = create(schematicPath, netlistPath, 1, 0, 0);
    if (setHook) setHook(nullptr);
    g_generatorMessages = nullptr;
    if (result == 1) return NetlistCreation::Written;
    // The generator says why; should it have said nothing, the user still
    // learns that the old results stay.
    if (messages.size() == before)
        messages.push_back({"Failed to create new netlist.  ", kPlainBox});
    return NetlistCreation::GeneratorFailed;
}

std::vector<CString> FindDuplicatePartsNumbers(CPelkDoc& doc) {
    struct Holders {
        int parts = 0;
        bool storeType = false;
        bool oneName = true;
        CString name;
    };
    std::map<std::string, Holders> byNumber;
    std::vector<CString> order;
    auto note = [&](const CPelkObj* obj) {
        if (!obj || (obj->m_nFlags & kPelkDeleted) || obj->GetType() != kPelkTypePart) return;
        const auto* part = static_cast<const CPelkPart*>(obj);
        if (part->m_pszPartNumber.IsEmpty() || IsPowerSymbolName(part->m_pszPartName)) return;
        Holders& h = byNumber[part->m_pszPartNumber.str()];
        if (h.parts++ == 0) {
            h.name = part->m_pszPartName;
            order.push_back(part->m_pszPartNumber);
        } else if (h.name != part->m_pszPartName) {
            h.oneName = false;
        }
        h.storeType = h.storeType || FindPartType(part->m_pszPartName) != nullptr;
    };
    for (int i = 0; PelkObjList* list = doc.GetLevelList(i); ++i)
        for (const CPelkObj* obj : *list)
            note(obj);
    for (const CPelkObj* obj : doc.GetFloatingList())
        note(obj);
    std::vector<CString> duplicates;
    for (const CString& number : order) {
        const Holders& h = byNumber[number.str()];
        if (h.parts > 1 && (h.storeType || !h.oneName)) duplicates.push_back(number);
    }
    return duplicates;
}

AnalysisOutcome AnalyseDocument(CPelkDoc& doc, AnalysisMessages& messages) {
    auto lock = doc.m_params.Lock();
    if (doc.IsModified() && !doc.m_bParamsOnlyModified) {
        messages.push_back({"Save the schematic before you see new result.  ", kPlainBox});
        return AnalysisOutcome::Refused;
    }
    // A schematic never saved has no file to build a netlist from, and
    // nothing is written anywhere for it.
    const CString schematic = doc.m_strFilePath;
    if (schematic.IsEmpty()) return AnalysisOutcome::NotSaved;
    const std::vector<CString> duplicates = FindDuplicatePartsNumbers(doc);
    for (const CString& number : duplicates)
        messages.push_back(DuplicateNumberMessage(number));
    if (!duplicates.empty()) return AnalysisOutcome::DuplicateNumbers;

    const CString netlist = NetlistPathFor(schematic);
    if (CreateNetlistFile(schematic, netlist, messages) != NetlistCreation::Written)
        return AnalysisOutcome::NoNetlist;
    if (!ReadNetlist(doc.m_params, netlist, messages)) return AnalysisOutcome::NetlistUnread;
    CheckBlockDiagram(doc.m_params, messages).StoreInto(doc);
    return AnalysisOutcome::Done;
}

CDlgAlz::CDlgAlz(CPelkDoc* doc, CWnd* pParentWnd) : CDialog(IDD_ALZ, pParentWnd), m_pDoc(doc) {}

BOOL CDlgAlz::OnInitDialog() {
    CDialog::OnInitDialog();
    AnalysisMessages messages;
    if (m_pDoc) {
        BeginWaitCursor();
        AnalyseDocument(*m_pDoc, messages);
        EndWaitCursor();
    }
    // Shown once the store's lock is free again, so that the real-time
    // output never waits on a box.
    for (const AnalysisMessage& m : messages)
        AfxMessageBox(m.text, m.type);
    OnOK();
    return TRUE;
}

void RunAnalysis(CPelkDoc* doc) {
    CDlgAlz dlg(doc);
    dlg.DoModal();
}
