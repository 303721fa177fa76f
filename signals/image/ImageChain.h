// The image chain: BMPIN -> CNTRST ... -> BMPOUT and HIST.  The image parts
// keep no parameter records; their entries in the store's array tables hold
// the parts number (array 0), the BMPIN file path (BMPIN array 1), the input
// link of CNTRST, BMPOUT and HIST (array 1, the parts number of the image
// part driving input I1, filled by the analysis) and the BMPOUT file path
// (BMPOUT array 2).  The chain works outside the signal engine: the BMPOUT
// and HIST monitors evaluate it on every paint.
//
// Evaluating reads the BMPIN file at the head of the chain into planes
// sized to its pixels and applies the contrast curve once for every CNTRST
// part on the way.  Nothing here touches a window: what the user must be
// told comes back as messages (shown once per condition by the monitor) and
// as requests for input files that cannot be found.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "fw/core/CString.h"
#include "signals/formats/BmpFile.h"
#include "sim/engine/RunContext.h"

class CPelkDoc;
class ParamStore;

// Indices of the image parts' arrays in the store.
constexpr int kImageNameArray = 0;
constexpr int kBmpInPathArray = 1;
constexpr int kImageLinkArray = 1;
constexpr int kBmpOutPathArray = 2;

// The three planes of one image, grown to what its pixels need.
class ImagePlanes {
  public:
    // Room for at least n values per plane; false (planes unchanged) when n
    // is negative or the memory cannot be had.
    bool Reserve(long long n);
    int Length() const { return static_cast<int>(m_red.size()); }
    double* Red() { return m_red.data(); }
    double* Green() { return m_green.data(); }
    double* Blue() { return m_blue.data(); }
    const double* Red() const { return m_red.data(); }
    const double* Green() const { return m_green.data(); }
    const double* Blue() const { return m_blue.data(); }

  private:
    std::vector<double> m_red, m_green, m_blue;
};

// What one evaluation of the chain found.
struct ImageChainRun {
    bool valid = false;                // the planes hold the image
    sigformats::BmpImageHeader header; // of that image
    std::vector<CString> inputFiles;   // the BMPIN files read (resolved paths)
    std::vector<RunMessage> messages;
    std::vector<FileRequest> fileRequests;

    int PixelCount() const { return valid ? static_cast<int>(header.PixelCount()) : 0; }
    void Tell(const CString& text) { messages.push_back({text, MB_OK | MB_ICONEXCLAMATION}); }
};

// String i of the image part's entry that holds partsNo (taken under the
// store's lock); false when no entry holds it or partsNo is empty.
bool ImageEntryString(const ParamStore& store, const char* keyword, const CString& partsNo, int i,
                      CString& out);

// A path as stored (possibly a Windows path) as a path here, relative paths
// taken from the schematic's folder.
CString ResolveImagePath(const CPelkDoc& doc, const CString& stored);
// Whether something is at the path.
bool ImageFileExists(const CString& path);
// The file name of a path without its folder.
CString ImageFileName(const CString& path);

// Reads the BMP file at the stored path into planes (grown to its pixels).
// A file that is not a 24-bit BMP and a failed read are told in run; a
// missing file is asked for when bmpInPartNumber names the BMPIN entry the
// path came from (else told).  On success run holds the header and the
// file, and run.valid is set.
bool ReadImageFile(CPelkDoc& doc, const CString& stored, const CString& bmpInPartNumber,
                   ImagePlanes& planes, ImageChainRun& run);

// Reads the file of BMPIN bmpInPartNumber into planes; on success the
// header is also kept as the document's m_bmpHeader.  An empty path, a
// missing file (a request to locate it), a file that is not a 24-bit BMP and
// a failed read are told in run; run.valid tells whether planes hold it.
void LoadSourceImage(CPelkDoc& doc, const CString& bmpInPartNumber, ImagePlanes& planes,
                     ImageChainRun& run);

// The image at the output of the image part link (a BMPIN or a CNTRST
// parts number); invalid without a message when the link is empty or names
// no image source.  A chain of CNTRST parts that loops back on itself is
// refused with a message.
ImageChainRun EvaluateImageInput(CPelkDoc& doc, const CString& link, ImagePlanes& planes);
