// CPelkView: the find and jump dialogs, the free sheet size and the layer
// dialog.
#include "editor/PelkView.h"

#include "fw/dlg/MessageBox.h"

void CPelkView::OnEditFind() {
    EndTool();
}
void CPelkView::OnEditJump() {
    EndTool();
}
void CPelkView::OnSheetSizeFree() {}
void CPelkView::OnSettingsLayer() {}
LRESULT CPelkView::OnLayerDialogMessage(WPARAM, LPARAM) {
    return 0;
}
void CPelkView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}
