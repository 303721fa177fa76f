/*
 * Tests printer listing, the default printer and print jobs against shell scripts that stand in
 * for lpstat and lp. Each script is written into a folder placed first on PATH, and TMPDIR points
 * to a spool folder that shows whether a job left its PDF behind. A job goes through Start,
 * AddPage and Finish, or ends early with Abort. For a queue the PDF is handed to lp; for the
 * printer named "PDF file" it goes to the path the caller gave.
 */
#include "platform/print/Printing.h"

#include "PdfTestSupport.h"
#include "fw/dlg/PrinterChoice.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

// Fake CUPS clients first on PATH; temporary files in a folder of the test's own.
class CupsTest : public ::testing::Test {
  protected:
    // Members are built in declaration order, so both folders exist before their paths go into the
    // environment.
    CupsTest()
        : m_path("PATH", m_bin.Path().string() + ":" + std::getenv("PATH")),
          m_tmp("TMPDIR", m_spool.Path().string()) {}
    bool SpoolIsEmpty() const { return fs::is_empty(m_spool.Path()); }

    // Writing a name again replaces the earlier script, which lets one test play several lpstat
    // versions in turn.
    void FakeProgram(const std::string& name, const std::string& body) {
        std::string path = m_bin / name;
        WriteFile(path, "#!/bin/sh\n" + body);
        chmod(path.c_str(), 0755);
    }
    // lp that records its arguments and a copy of the file it was given.
    void FakeLp(int exitCode = 0, const std::string& complaint = "") {
        // The shell loop leaves the last argument in $last, which is the PDF's path. The copy is
        // needed because the job deletes its own file once lp is done. A complaint goes to stderr,
        // where lp reports its errors.
        FakeProgram("lp", "printf '%s\\0' \"$@\" > '" + m_bin / "lp-argv" + "'\n" +
                              "for a; do last=$a; done\ncp \"$last\" '" + m_bin / "printed.pdf" +
                              "'\n" + (complaint.empty() ? "" : "echo '" + complaint + "' >&2\n") +
                              "exit " + std::to_string(exitCode) + "\n");
    }
    static fw::Surface Page() { return fw::Surface(50, 50, fw::Surface::Format::Mono1, 1); }

    TempDir m_bin, m_spool;
    ScopedEnv m_path, m_tmp;
};

TEST_F(CupsTest, ListsThePdfPrinterFirstThenTheDestinations) {
    // The queue office is printed twice but may be listed only once.
    FakeProgram("lpstat", "[ \"$1\" = -e ] && printf 'office\\nlab_color\\noffice\\n'\n");
    EXPECT_EQ(platform::ListPrinters(),
              (std::vector<std::string>{"PDF file", "office", "lab_color"}));

    // A client without -e: the queue names start the lines of -a.
    FakeProgram("lpstat", "[ \"$1\" = -e ] && exit 1\n"
                          "echo 'office accepting requests since Mon 21 Dec 2026'\n"
                          "echo 'plotter not accepting requests since Mon 21 Dec 2026 -'\n");
    // Just the first word of each line counts, so a queue that is not accepting requests is listed
    // too.
    EXPECT_EQ(platform::ListPrinters(),
              (std::vector<std::string>{"PDF file", "office", "plotter"}));

    // No destinations: lpstat complains on stderr and fails.
    FakeProgram("lpstat", "echo 'lpstat: No destinations added.' >&2\nexit 1\n");
    EXPECT_EQ(platform::ListPrinters(), std::vector<std::string>{"PDF file"});
}

TEST_F(CupsTest, WithoutCupsThereIsOnlyThePdfPrinter) {
    TempDir empty;
    // Replaces PATH entirely rather than extending it, so not even a real lpstat on this system
    // can be found.
    ScopedEnv noCups("PATH", empty.Path().string());
    EXPECT_EQ(platform::ListPrinters(), std::vector<std::string>{"PDF file"});
    EXPECT_EQ(platform::DefaultPrinter(), "PDF file");
}

TEST_F(CupsTest, TheDefaultPrinterIsCupsDefaultInTheUntranslatedAnswer) {
    // The answer is parsed, so the client must run untranslated.
    FakeProgram("lpstat",
                "case \"$1\" in\n"
                "-e) printf 'lab\\noffice\\n' ;;\n"
                "-d) [ \"$LC_ALL\" = C ] && echo 'system default destination: office' ;;\n"
                "esac\n");
    // The fake answers -d only when LC_ALL is C, so this result also proves that the variable was
    // set for the client.
    EXPECT_EQ(platform::DefaultPrinter(), "office");
    // fw's print dialogs see the same.
    platform::InstallPrinterProvider();
    fw::PrinterSelection chosen;
    EXPECT_TRUE(fw::GetDefaultPrinter(chosen));
    EXPECT_EQ(chosen.device, "office");
    // The provider is shared by the whole process, so it is taken out again for the tests that
    // follow.
    fw::SetPrinterProvider({});

    FakeProgram("lpstat", "echo 'no system default destination'\n");
    EXPECT_EQ(platform::DefaultPrinter(), "PDF file");
}

TEST_F(CupsTest, APrintJobHandsItsPdfToLpAndRemovesIt) {
    FakeLp();
    platform::PrintJob job;
    // The name holds a blank and a semicolon, which a shell would act on. It must reach lp as one
    // unchanged argument, as the check of the second argument below confirms.
    ASSERT_TRUE(job.Start("office; rm -rf /", platform::PageFormat())) << job.Error();
    ASSERT_TRUE(job.AddPage(Page()));
    ASSERT_TRUE(job.AddPage(Page()));
    ASSERT_TRUE(job.Finish()) << job.Error();

    auto argv = WaitForRecord(m_bin / "lp-argv");
    ASSERT_TRUE(argv);
    // Must hold before the elements are indexed: -d, the queue and the file. One copy adds no -n
    // option.
    ASSERT_EQ(argv->size(), 3u);
    EXPECT_EQ((*argv)[0], "-d");
    EXPECT_EQ((*argv)[1], "office; rm -rf /");
    EXPECT_EQ((*argv)[2].substr((*argv)[2].size() - 4), ".pdf");
    EXPECT_EQ(fs::path((*argv)[2]).parent_path(), m_spool.Path());
    EXPECT_TRUE(SpoolIsEmpty()); // the spooled copy is gone
    EXPECT_EQ(PdfPageSizes(m_bin / "printed.pdf").size(), 2u);
}

TEST_F(CupsTest, CopiesGoToLpAndNonsenseCountsAreRefused) {
    FakeLp();
    platform::PrintJob job;
    // Refused counts leave the job usable: the same object starts properly right after.
    for (int bad : {0, -1, 10000})
        EXPECT_FALSE(job.Start("office", platform::PageFormat(), "", bad));
    ASSERT_TRUE(job.Start("office", platform::PageFormat(), "", 3));
    ASSERT_TRUE(job.AddPage(Page()));
    ASSERT_TRUE(job.Finish()) << job.Error();
    auto argv = WaitForRecord(m_bin / "lp-argv");
    // Five arguments: the four compared below and then the PDF's path.
    ASSERT_TRUE(argv && argv->size() == 5);
    EXPECT_EQ(std::vector<std::string>(argv->begin(), argv->begin() + 4),
              (std::vector<std::string>{"-d", "office", "-n", "3"}));
    EXPECT_EQ(PdfPageSizes(m_bin / "printed.pdf").size(), 1u);
}

TEST_F(CupsTest, ARefusedJobSaysWhyAndLeavesNoFile) {
    FakeLp(1, "lp: The printer or class does not exist.");
    platform::PrintJob job;
    ASSERT_TRUE(job.Start("gone", platform::PageFormat()));
    ASSERT_TRUE(job.AddPage(Page()));
    EXPECT_FALSE(job.Finish());
    EXPECT_NE(job.Error().find("The printer or class does not exist."), std::string::npos)
        << job.Error();
    // The record shows that lp did run, so the failure came from its exit code and not from an
    // earlier step.
    auto argv = WaitForRecord(m_bin / "lp-argv");
    ASSERT_TRUE(argv && argv->size() == 3);
    EXPECT_TRUE(SpoolIsEmpty());

    // An abandoned job removes its temporary file too.
    platform::PrintJob abandoned;
    ASSERT_TRUE(abandoned.Start("office", platform::PageFormat()));
    ASSERT_TRUE(abandoned.AddPage(Page()));
    // The file exists while the job is open; without this check the empty folder after Abort would
    // prove nothing.
    EXPECT_FALSE(SpoolIsEmpty());
    abandoned.Abort();
    EXPECT_TRUE(SpoolIsEmpty());
}

TEST_F(CupsTest, ThePdfPrinterWritesTheNamedFileAndRunsNoLp) {
    FakeLp();
    TempDir out;
    platform::PrintJob job;
    // This printer has no queue to send to, so Start fails without a target path, and the same job
    // may then be started with one.
    EXPECT_FALSE(job.Start("PDF file", platform::PageFormat())); // needs a file name
    ASSERT_TRUE(job.Start("PDF file", platform::PageFormat(), out / "sheet.pdf"));
    ASSERT_TRUE(job.AddPage(Page()));
    ASSERT_TRUE(job.Finish()) << job.Error();
    EXPECT_EQ(PdfPageSizes(out / "sheet.pdf").size(), 1u);
    EXPECT_FALSE(fs::exists(m_bin / "lp-argv"));
}

} // namespace
