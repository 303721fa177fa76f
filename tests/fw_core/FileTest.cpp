/*
 * Drives CFile, its safe-write helpers, CMemFile and CStdioFile against real files in a fresh
 * TempDir and checks both the results and the bytes left behind. Contents are mostly checked with
 * ReadAll, which goes through a standard stream and so gives a view independent of the class under
 * test. Failures are examined through the cause stored in a CFileException, whether it is handed
 * back by Open or thrown by a constructor or a static call. Where sharing matters, an inner block
 * ends the life of the CFile, because its destructor gives up the claim on the path.
 */
#include "fw/core/CFile.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempDir.h"

namespace {
// Gives the cause of a failed open, or none when it succeeds. The file is local, so a successful
// open is closed again on return and leaves no claim that could disturb the next check. On failure
// it also checks that the exception names the path that was tried.
int OpenCause(const std::string& path, UINT flags) {
    CFile f;
    CFileException e;
    if (f.Open(path.c_str(), flags, &e)) return CFileException::none;
    EXPECT_EQ(e.m_strFileName, path.c_str());
    return e.m_cause;
}
} // namespace

TEST(File, OpenFailuresCarryTheirCause) {
    TempDir dir;
    WriteAll(dir.Path("plain"), "x");
    // Each row pairs a path and open flags with the cause expected. A missing folder counts as
    // fileNotFound even when creating, while using the regular file "plain" as a folder gives
    // badPath, as does an empty path.
    struct Case {
        std::string path;
        UINT flags;
        int cause;
    } cases[] = {
        {dir.Path("missing"), CFile::modeRead, CFileException::fileNotFound},
        {dir.Path("nofolder/x"), CFile::modeCreate | CFile::modeWrite,
         CFileException::fileNotFound},
        {dir.Path("plain/x"), CFile::modeRead, CFileException::badPath},
        {dir.Root(), CFile::modeRead, CFileException::accessDenied},
        {"", CFile::modeRead, CFileException::badPath},
    };
    // The path is added to the message because the rows share one check, and a failure would
    // otherwise not tell which row it was.
    for (const Case& c : cases)
        EXPECT_EQ(OpenCause(c.path, c.flags), c.cause) << c.path;

    // The opening constructor has no return value to report with, so the same failure must arrive
    // as an exception with the same cause and file name.
    try {
        CFile f(dir.Path("missing").c_str(), CFile::modeRead);
        ADD_FAILURE() << "opened a missing file";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e.m_strFileName, dir.Path("missing").c_str());
    }
}

TEST(File, ReadWriteSeekAndLength) {
    TempDir dir;
    std::string path = dir.Path("data.bin");
    CFile f(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
    f.Write("hello world", 11);
    EXPECT_EQ(f.GetLength(), 11u);
    // Five bytes before the end of an 11-byte file is offset 11 - 5 = 6, the "w" of "world".
    EXPECT_EQ(f.Seek(-5, CFile::end), 6u);
    // Zero-filled, so the five bytes read below are already terminated for the string comparison.
    char buf[16] = {};
    EXPECT_EQ(f.Read(buf, sizeof buf), 5u); // short read at the end, no throw
    EXPECT_STREQ(buf, "world");
    // A position before the start of the file is refused with an exception.
    EXPECT_THROW(f.Seek(-1, CFile::begin), CFileException);
    // Cuts the 11 bytes down to "hello". The position was at the old end, so the next read has to
    // go back to the start first.
    f.SetLength(5);
    f.SeekToBegin();
    EXPECT_EQ(f.Read(buf, sizeof buf), 5u);
    EXPECT_EQ(f.GetFileName(), "data.bin");
    EXPECT_EQ(f.GetFileTitle(), "data");
    EXPECT_EQ(f.GetFilePath(), path.c_str());
    // Closed before the file is read by other means, and before the same path is opened again
    // below: f was opened without share flags, which makes it exclusive.
    f.Close();
    EXPECT_EQ(ReadAll(path), "hello");

    // modeNoTruncate keeps the contents.
    CFile g(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
    EXPECT_EQ(g.GetLength(), 5u);
}

TEST(File, SharingIsEnforcedAndARefusedCreateTruncatesNothing) {
    TempDir dir;
    std::string path = dir.Path("locked");
    WriteAll(path, "precious");
    {
        // Holds the path for the length of this block. Even an open that denies nothing must fail
        // against it, since the refusal comes from the holder's share mode.
        CFile holder(path.c_str(), CFile::modeRead | CFile::shareExclusive);
        EXPECT_EQ(OpenCause(path, CFile::modeRead | CFile::shareDenyNone),
                  CFileException::sharingViolation);
        // modeCreate would empty the file, so the share claim has to be settled before any
        // truncation. The ReadAll that follows proves the order: the contents are still there
        // after the refusal.
        EXPECT_EQ(OpenCause(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone),
                  CFileException::sharingViolation);
        EXPECT_EQ(ReadAll(path), "precious");
    }
    {
        CFile reader(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
        // Two readers that both deny writing can live together: neither asks for the access the
        // other denies.
        EXPECT_EQ(OpenCause(path, CFile::modeRead | CFile::shareDenyWrite), CFileException::none);
        // The refusal comes from the reader's shareDenyWrite, although the new open itself denies
        // nothing.
        EXPECT_EQ(OpenCause(path, CFile::modeWrite | CFile::shareDenyNone),
                  CFileException::sharingViolation);
        // A plain open (no share flags) is exclusive.
        EXPECT_EQ(OpenCause(path, CFile::modeRead), CFileException::sharingViolation);
    }
    // Closing released every claim.
    EXPECT_EQ(OpenCause(path, CFile::modeReadWrite | CFile::shareExclusive), CFileException::none);
}

TEST(File, RemoveAndRenameReportFailures) {
    TempDir dir;
    std::string a = dir.Path("a"), b = dir.Path("b");
    WriteAll(a, "A");
    WriteAll(b, "B");
    try {
        // The POSIX rename call would silently replace b. CFile::Rename must refuse an existing
        // target, and the check after the handler shows b still holds its own contents.
        CFile::Rename(a.c_str(), b.c_str());
        ADD_FAILURE() << "renamed over an existing file";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::accessDenied);
    }
    EXPECT_EQ(ReadAll(b), "B");
    // With b out of the way the same rename goes through.
    CFile::Remove(b.c_str());
    CFile::Rename(a.c_str(), b.c_str());
    EXPECT_EQ(ReadAll(b), "A");
    EXPECT_FALSE(std::filesystem::exists(a));
    try {
        // The rename moved a away, so removing it now has to report fileNotFound.
        CFile::Remove(a.c_str());
        ADD_FAILURE();
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    }
}

TEST(File, SafeWriteReplacesWholeOrNotAtAll) {
    TempDir dir;
    std::string path = dir.Path("doc");
    WriteAll(path, "old");
    ::chmod(path.c_str(), 0640);
    // The mode set just before is deliberately not a usual default, so that finding 0640
    // afterwards shows it was carried over to the new contents.
    ASSERT_TRUE(fw::WriteFileSafely(path.c_str(), "new contents", 12));
    EXPECT_EQ(ReadAll(path), "new contents");
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // st_mode also holds the file type, so the mask keeps just the nine permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    int err = 0;
    // The folder "no" does not exist, so nothing can be written beside the target, and the system
    // error comes back through the last argument.
    EXPECT_FALSE(fw::WriteFileSafely(dir.Path("no/such").c_str(), "x", 1, &err));
    EXPECT_EQ(err, ENOENT);
    // The target is a folder: the rename fails, the temporary file goes.
    std::filesystem::create_directory(dir.Path("folder"));
    EXPECT_FALSE(fw::WriteFileSafely(dir.Path("folder").c_str(), "x", 1));
    // Counts what is left in the folder. A temporary file that survived the failed rename would
    // make this 3.
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.Root()))
        entries += e.exists();
    EXPECT_EQ(entries, 2); // doc and folder
}

TEST(File, TempFileBesideIsPutInPlaceOnlyWhenAsked) {
    TempDir dir;
    std::string target = dir.Path("demo.VL2");
    WriteAll(target, "old");
    ::chmod(target.c_str(), 0600);
    CFile tmp;
    CString tmpPath;
    // The temporary file must lie in the target's own folder, since a rename can replace a file in
    // one step just within one file system. The prefix check below includes the slash, so a
    // sibling folder with a longer name would not pass.
    ASSERT_TRUE(fw::OpenTempFileBeside(target.c_str(), tmp, &tmpPath));
    EXPECT_EQ(tmpPath.Left(static_cast<int>(dir.Root().size()) + 1), (dir.Root() + "/").c_str());
    tmp.Write("new", 3);
    tmp.SeekToBegin(); // the document reads its save back
    char back[4] = {};
    // Reading back what was just written needs a file opened for both reading and writing.
    EXPECT_EQ(tmp.Read(back, 3), 3u);
    tmp.Close();
    // Closing the temporary file does not touch the target; the swap waits for ReplaceFile.
    EXPECT_EQ(ReadAll(target), "old");
    ASSERT_TRUE(fw::ReplaceFile(tmpPath, target.c_str()));
    EXPECT_EQ(ReadAll(target), "new");
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // ReplaceFile moves the temporary file rather than copying it, so its old name is gone.
    EXPECT_FALSE(std::filesystem::exists(tmpPath.c_str()));

    CFileException e;
    // Opening reuses tmp, which is possible because it was closed above. The failure is reported
    // through the exception object instead of being thrown.
    EXPECT_FALSE(fw::OpenTempFileBeside(dir.Path("none/x").c_str(), tmp, &tmpPath, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
}

TEST(MemFile, GrowsInStepsAndDetachesItsBytes) {
    CMemFile f; // 32768-byte steps
    EXPECT_EQ(f.GetCapacity(), 0u);
    std::string chunk(20000, 'a');
    f.Write(chunk.data(), 20000);
    // Capacity is rounded up to whole steps: 20000 bytes take one step of 32768, and 40000 bytes
    // take two, 65536. The length follows the bytes written, not the capacity.
    EXPECT_EQ(f.GetCapacity(), 32768u);
    f.Write(chunk.data(), 20000);
    EXPECT_EQ(f.GetCapacity(), 65536u);
    EXPECT_EQ(f.GetLength(), 40000u);
    f.Seek(40010, CFile::begin); // past the end: the gap reads as zeros
    // One byte at offset 40010 makes the length 40011. Offsets 40000 to 40009 form the gap, and
    // 40005 is sampled from it below.
    f.Write("z", 1);
    std::vector<BYTE> bytes = f.Detach();
    ASSERT_EQ(bytes.size(), 40011u);
    EXPECT_EQ(bytes[40005], 0);
    EXPECT_EQ(bytes[40010], 'z');
    // Detach hands the bytes over and leaves the file empty.
    EXPECT_EQ(f.GetLength(), 0u);
}

TEST(MemFile, AttachedBufferIsReadInPlaceAndNeverOverrun) {
    // Twice the size that is attached below, so that a write past the fourth byte would show in
    // "efgh".
    BYTE block[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    {
        CMemFile f(block, 4); // no growth: the 4 bytes are the file
        EXPECT_EQ(f.GetLength(), 4u);
        char buf[8] = {};
        EXPECT_EQ(f.Read(buf, 8), 4u);
        EXPECT_STREQ(buf, "abcd");
        f.SeekToBegin();
        f.Write("AB", 2);
        try {
            // After "AB" the position is 2 and two bytes remain, so three do not fit. The write
            // fails as a whole: the check on block after this scope still finds "cd", not "CD".
            f.Write("CDE", 3);
            ADD_FAILURE() << "wrote past an attached buffer";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::diskFull);
        }
    }
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 8), "ABcdefgh");

    // With growth the file starts empty, and growing copies rather than
    // writing past the caller's buffer.
    CMemFile g(block, 4, 16);
    EXPECT_EQ(g.GetLength(), 0u);
    // Seven bytes do not fit in the attached four, so the file moves to memory of its own. The
    // caller's block keeps what the first part left in it.
    g.Write("1234567", 7);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 8), "ABcdefgh");
    std::vector<BYTE> out = g.Detach();
    EXPECT_EQ(std::string(out.begin(), out.end()), "1234567");
}

TEST(StdioFile, TextModeWritesCrLfAndReadsEitherLineEnd) {
    TempDir dir;
    std::string path = dir.Path("t.txt");
    {
        CStdioFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        // A lone LF gains a CR, while an existing CR LF is left as it is and not doubled.
        f.WriteString("one\ntwo\r\n");
        // The CR and its LF arrive in separate calls. The file has to remember the last character
        // written, or the LF would gain a second CR.
        f.WriteString("three\r");
        f.WriteString("\nfour");
    }
    EXPECT_EQ(ReadAll(path), "one\r\ntwo\r\nthree\r\nfour");
    {
        CStdioFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        f.WriteString("a\nb\r\n\nlast\n");
    }
    EXPECT_EQ(ReadAll(path), "a\nb\r\n\nlast\n");

    CStdioFile f(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    CString line;
    std::string got;
    // Lines are cut at LF or CR LF, and the ending is dropped. The empty line is kept as a line,
    // but the final line end does not start another one, so "last" is the last line returned.
    while (f.ReadString(line))
        got += "[" + line.str() + "]";
    EXPECT_EQ(got, "[a][b][][last]");
    // Reading on after the end keeps failing and leaves the string empty rather than holding the
    // previous line.
    EXPECT_FALSE(f.ReadString(line));
    EXPECT_EQ(line, "");
}

TEST(StdioFile, BufferedReadingKeepsThePositionTrue) {
    TempDir dir;
    std::string path = dir.Path("long.txt");
    std::string text;
    // The last line has no line end, which makes 20001 lines in total.
    for (int i = 0; i < 20000; ++i)
        text += "line " + std::to_string(i) + "\n";
    text += "tail without end";
    WriteAll(path, text);
    CStdioFile f(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    CString line;
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_EQ(line, "line 0");
    EXPECT_EQ(f.GetPosition(), 7u);
    char raw[6] = {};
    EXPECT_EQ(f.Read(raw, 5), 5u);
    EXPECT_STREQ(raw, "line ");
    // "tail without end" is 16 bytes long. The seek must drop or adjust what was buffered around
    // the old position, or the next line would come from there.
    f.Seek(-16, CFile::end);
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_EQ(line, "tail without end");
    f.SeekToBegin();
    int lines = 0;
    while (f.ReadString(line))
        ++lines;
    EXPECT_EQ(lines, 20001);
}
