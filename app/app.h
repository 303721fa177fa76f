// What the application shell offers the rest of the program:
//
//   PelkApp.h       CPelkApp: start-up and shutdown, the one schematic
//                   document (SchematicDocument), the templates, the
//                   application-level File and Help commands, ThePelkApp()
//   MainFrm.h       CMainFrame: toolbar, status bar, Settings switches,
//                   Window > Open a Monitor, the close handling
//   ChildFrm.h      CChildFrame: the frame of the schematic and monitor views
//   ShellWnds.h     CClient (MDI client logo), CSplashWnd, CAboutDlg, CMyHelp
//   MonitorTable.h  the 54 templates' table and RegisterMonitorViewClass,
//                   through which monitor subsystems hand in their views
#pragma once

#include "app/ChildFrm.h"
#include "app/MainFrm.h"
#include "app/MonitorTable.h"
#include "app/PelkApp.h"
#include "app/ShellWnds.h"
