// Dialog templates of the sources, sinks and monitors of signals/: one file
// per group of parts, all registered by RegisterSignalDialogs.
#pragma once

void RegisterSignalDialogs();

void RegisterSignalSourcesDialogs();
void RegisterSignalSinksDialogs();
void RegisterSignalFftDialogs();
void RegisterSignalImageDialogs();
void RegisterSignalRealtimeDialogs();
