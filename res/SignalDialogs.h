// Dialog templates of the sources, sinks and monitors of signals/.
#pragma once

void RegisterSignalDialogs();
