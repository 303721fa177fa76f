// fw core: the non-window half of the framework.  Value types and strings,
// run-time classes and lists, files and archives, the profile functions, the
// program's C runtime and CP932 helpers, paths, threads and the clipboard.
#pragma once

#include "fw/core/types.h"
#include "fw/core/CString.h"
#include "fw/core/cp932.h"
#include "fw/core/crt.h"
#include "fw/core/CObject.h"
#include "fw/core/collections.h"
#include "fw/core/exceptions.h"
#include "fw/core/CFile.h"
#include "fw/core/CArchive.h"
#include "fw/core/profile.h"
#include "fw/core/paths.h"
#include "fw/core/sync.h"
#include "fw/core/clipboard.h"
