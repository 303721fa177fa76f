// What fw/dlg offers: dialog templates and dialog units, CDialog with the
// dialog manager's keyboard, the controls, data exchange with the
// framework's prompts, message boxes, the file, font and print dialogs, and
// the hooks scripts answer them through.
#pragma once

#include "fw/dlg/Buttons.h"
#include "fw/dlg/CommonDialogs.h"
#include "fw/dlg/DDX.h"
#include "fw/dlg/DDXValues.h"
#include "fw/dlg/Dialog.h"
#include "fw/dlg/DlgMessageMap.h"
#include "fw/dlg/DlgScript.h"
#include "fw/dlg/DlgStyles.h"
#include "fw/dlg/DlgTemplate.h"
#include "fw/dlg/DlgText.h"
#include "fw/dlg/Edit.h"
#include "fw/dlg/FileDialog.h"
#include "fw/dlg/ImageList.h"
#include "fw/dlg/ListBox.h"
#include "fw/dlg/ListCtrl.h"
#include "fw/dlg/MessageBox.h"
#include "fw/dlg/PrinterChoice.h"
#include "fw/dlg/RangeControls.h"
