// What platform/os offers: dynamic loading by absolute path, opening files
// with their desktop application, the per-user settings that stand in for the
// registry, file-type registration, and running programs without a shell.
#pragma once

#include "platform/os/DynamicLibrary.h"
#include "platform/os/FileTypes.h"
#include "platform/os/Process.h"
#include "platform/os/ShellOpen.h"
#include "platform/os/UserSettings.h"
#include "platform/os/XdgDirs.h"
