// Dialog templates of the part dialogs: part selection (102), library
// settings (103) and part attribute (136).
#pragma once

// Registers the three templates with the framework.  Safe to call more than
// once.
void RegisterPartDialogs();
