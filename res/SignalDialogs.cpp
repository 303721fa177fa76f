// Dialog templates of the sources, sinks and monitors of signals/.
#include "res/SignalDialogs.h"

void RegisterSignalDialogs() {
    RegisterSignalSourcesDialogs();
    RegisterSignalSinksDialogs();
    RegisterSignalFftDialogs();
    RegisterSignalImageDialogs();
    RegisterSignalRealtimeDialogs();
}
