/*
 * Finds the image at a given point of the chain by walking the links upstream to a BMPIN, reading
 * its file into the caller's planes and applying the contrast in place on the way back.
 * ImageChainRun carries the outcome through all steps: while valid is false the planes must not be
 * used, and messages and file requests say why where there is something to tell.
 */
#include "signals/image/ImageChain.h"

#include <filesystem>
#include <new>

#include "fw/core/paths.h"
#include "schematic/PelkDoc.h"
#include "signals/image/ImageOps.h"

namespace {

// Follows the chain upstream from link; onPath holds the CNTRST parts
// already met on the way, so that a loop stops at its second visit.
void EvaluateInput(CPelkDoc& doc, const CString& link, ImagePlanes& planes, ImageChainRun& run,
                   std::set<std::string>& onPath) {
    if (link.IsEmpty()) return;
    const ParamStore& store = doc.m_params;
    // BMPIN is looked up first, so a number found in both tables counts as a source and ends the
    // walk.
    if (store.FindRecord("BMPIN", link) >= 0) {
        LoadSourceImage(doc, link, planes, run);
        return;
    }
    CString upstream;
    if (!ImageEntryString(store, "CNTRST", link, kImageLinkArray, upstream)) return;
    // Example: A is fed by B and B by A. Starting at A, the set takes A, then B, and the second
    // insert of A fails, which ends the recursion with the message.
    if (!onPath.insert(link.str()).second) {
        run.Tell("The image parts from " + link +
                 " form a loop!!  \r\nPlease edit the schematic and SAVE it again.  ");
        return;
    }
    // The upstream part goes first because the curve works on finished input. For BMPIN -> A -> B,
    // the call for B waits for A, which waits for the file; then A's curve is applied, then B's.
    EvaluateInput(doc, upstream, planes, run, onPath);
    if (!run.valid) return;
    // The count comes from the header and not from planes.Length(), which can be larger after an
    // earlier, bigger image.
    const int n = run.PixelCount();
    sigimage::ApplyContrast(planes.Red(), planes.Green(), planes.Blue(), n);
}

} // namespace

bool ImagePlanes::Reserve(long long n) {
    if (n < 0 || n > sigformats::kBmpMaxPixels) return false;
    // Planes never shrink here, so a smaller image reuses the room and leaves old values behind
    // its own pixels.
    if (n <= Length()) return true;
    try {
        // All three vectors are allocated before the first swap. If the third one throws, the
        // members still have their old, equal lengths. Growing does not carry the old pixels over;
        // the new planes start as zeros.
        std::vector<double> red(static_cast<size_t>(n)), green(static_cast<size_t>(n)),
            blue(static_cast<size_t>(n));
        m_red.swap(red);
        m_green.swap(green);
        m_blue.swap(blue);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool ImageEntryString(const ParamStore& store, const char* keyword, const CString& partsNo, int i,
                      CString& out) {
    // The lock is held until the string is copied, as String hands out a pointer into the store.
    // On failure out keeps its value.
    auto lock = store.Lock();
    const int r = store.FindRecord(keyword, partsNo);
    const CString* s = r >= 0 ? store.String(keyword, r, i) : nullptr;
    if (!s) return false;
    out = *s;
    return true;
}

bool ImageFileExists(const CString& path) {
    // With the error argument, a path that cannot be examined counts as absent instead of raising
    // an exception.
    std::error_code error;
    return std::filesystem::exists(path.str(), error);
}

CString ResolveImagePath(const CPelkDoc& doc, const CString& stored) {
    CString folder;
    fw::SplitPath(doc.m_strFilePath, nullptr, &folder, nullptr, nullptr);
    return fw::MapWindowsPath(stored, folder.IsEmpty() ? nullptr : folder.c_str());
}

CString ImageFileName(const CString& path) {
    CString name, ext;
    fw::SplitPath(path, nullptr, nullptr, &name, &ext);
    return name + ext;
}

bool ReadImageFile(CPelkDoc& doc, const CString& stored, const CString& bmpInPartNumber,
                   ImagePlanes& planes, ImageChainRun& run) {
    using sigformats::BmpStatus;
    run.valid = false;
    const CString path = ResolveImagePath(doc, stored);
    const CString name = ImageFileName(stored);
    sigformats::BmpImageHeader header;
    BmpStatus status = sigformats::ReadBmpHeader(path, &header);
    // A request to locate the file is made only if it is really absent and a BMPIN entry can take
    // the new path. A file that exists but cannot be opened falls through to the status message.
    if (status == BmpStatus::CannotOpen && !bmpInPartNumber.IsEmpty() && !ImageFileExists(path)) {
        FileRequest request;
        request.keyword = "BMPIN";
        request.partsNo = bmpInPartNumber;
        request.pathString = kBmpInPathArray;
        request.nameString = -1; // the entry keeps no file name of its own
        request.path = path;
        request.name = name;
        run.fileRequests.push_back(request);
        return false;
    }
    if (status == BmpStatus::Ok && !planes.Reserve(header.PixelCount())) {
        run.Tell("There is not enough memory for " + name + ".  ");
        return false;
    }
    // The file is read again in whole: it may have changed since its header.
    if (status == BmpStatus::Ok)
        status = sigformats::ReadBmp(path, planes.Red(), planes.Green(), planes.Blue(),
                                     planes.Length(), &header);
    if (status != BmpStatus::Ok) {
        run.Tell(name + " " + sigformats::BmpStatusText(status) + ".  ");
        return false;
    }
    // Set only after the full read, with the header of that second read, so header and pixels
    // belong together.
    run.valid = true;
    run.header = header;
    run.inputFiles.push_back(path);
    return true;
}

void LoadSourceImage(CPelkDoc& doc, const CString& bmpInPartNumber, ImagePlanes& planes,
                     ImageChainRun& run) {
    run.valid = false;
    CString stored;
    if (!ImageEntryString(doc.m_params, "BMPIN", bmpInPartNumber, kBmpInPathArray, stored)) return;
    if (stored.IsEmpty()) {
        run.Tell("Input file name of " + bmpInPartNumber + " is not defined!!  ");
        return;
    }
    // A failed load leaves the document's previous header in place. Callers that use ReadImageFile
    // directly, as the monitors do to show a file, do not touch it.
    if (ReadImageFile(doc, stored, bmpInPartNumber, planes, run)) doc.m_bmpHeader = run.header;
}

ImageChainRun EvaluateImageInput(CPelkDoc& doc, const CString& link, ImagePlanes& planes) {
    ImageChainRun run;
    std::set<std::string> onPath;
    EvaluateInput(doc, link, planes, run, onPath);
    return run;
}
