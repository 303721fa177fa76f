// The block parts' monitors and dialogs on the headless host: a schematic
// view with its document (the application's schematic, which dialogs made
// without a parent reach), the block dialogs and monitors installed, the
// framework's message boxes answered at once and logged, and helpers that
// open a monitor titled with a parts number, select a part and read what a
// drawing did.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "editor/PelkViewEnv.h"
#include "fw/dlg/dlg.h"
#include "fw/gdi/RecordingDC.h"
#include "res/SimDialogs.h"
#include "schematic/PartDispatch.h"
#include "schematic/PelkObjects.h"
#include "sim/sim.h"
#include "tests/support/RecordedDrawing.h"
#include "tests/support/MonitorFixture.h"

namespace block_test {

using Drawing = testkit::RecordedDrawing;

class BlockFixture : public testkit::MonitorFixture {
  protected:
    BlockParams& Record(const char* keyword, const char* partsNo) {
        return MonitorFixture::Record<BlockParams>(keyword, partsNo);
    }
    void PrepareEnv(PelkViewEnv&) override {
        RegisterSimDialogs();
        InstallSimParts();
        fw::SetMessageBoxAutoAnswer(true);
        fw::ClearMessageBoxAnswers();
        fw::TakeMessageBoxLog();
    }
    void ViewOpened() override { ThePelkViewEnv().m_pSchematicView = view; }
    void TearDown() override {
        testkit::ViewFixture::TearDown();
        fw::SetMessageBoxAutoAnswer(false);
        fw::TakeMessageBoxLog();
    }
};

} // namespace block_test
