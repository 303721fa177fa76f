/*
 * Copies the four scale values into a modal dialog and back only on OK, so a cancelled dialog
 * leaves the caller's scale untouched.
 */
#include "signals/plot/ScaleChange.h"

#include "signals/plot/WavScale.h"

bool EditTimeScale(TimeScale& scale) {
    CWavScale dlg;
    dlg.m_dXRange = scale.xRange;
    dlg.m_dYRange = scale.yRange;
    dlg.m_dXOffset = scale.xOffset;
    dlg.m_dYOffset = scale.yOffset;
    if (dlg.DoModal() != IDOK) return false;
    scale.xRange = dlg.m_dXRange;
    scale.yRange = dlg.m_dYRange;
    scale.xOffset = dlg.m_dXOffset;
    scale.yOffset = dlg.m_dYOffset;
    return true;
}
