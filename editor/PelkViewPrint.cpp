// CPelkView: printing, the sheet exports and the bitmap copy.
#include "editor/PelkView.h"

void CPelkView::OnExportSheet(UINT) {}
void CPelkView::OnPrintOptions() {}
void CPelkView::OnEditCopyBitmap() {}
