// Dialog template of the analysis dialog (175, "Analyze").
#pragma once

void RegisterAnalysisDialog();
