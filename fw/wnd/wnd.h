// fw windows: the host interface, messages and routing, windows, the
// application object, documents and views, frames and bars, menus,
// cursors, deferred message boxes and the automation interface of scripts.
#pragma once

#include "fw/wnd/Host.h"
#include "fw/wnd/HeadlessHost.h"
#include "fw/wnd/Messages.h"
#include "fw/wnd/Wnd.h"
#include "fw/wnd/WndDC.h"
#include "fw/wnd/Cursor.h"
#include "fw/wnd/Menu.h"
#include "fw/wnd/FrameTracking.h"
#include "fw/wnd/MenuTracking.h"
#include "fw/wnd/ScrollBars.h"
#include "fw/wnd/KeyRouting.h"
#include "fw/wnd/BoxQueue.h"
#include "fw/wnd/App.h"
#include "fw/wnd/DocTemplate.h"
#include "fw/wnd/DocView.h"
#include "fw/wnd/Frame.h"
#include "fw/wnd/Automation.h"
