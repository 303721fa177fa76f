// Dialog and control ids of the signal sources' dialogs (SIGGEN, GENER,
// TXTIN, WAVIN) and of the time-domain scale dialog every time-domain
// monitor shares; the templates are in SignalSourcesDialogs.cpp.
#pragma once

#include "fw/core/types.h"

// Scale Change of the time-domain plot ("Scale Change").
constexpr UINT IDD_WAVSCALE = 236;
constexpr UINT IDC_WAVSCALE_YRANGE = 1063;
constexpr UINT IDC_WAVSCALE_YOFFSET = 1066;
constexpr UINT IDC_WAVSCALE_XRANGE = 1067;
constexpr UINT IDC_WAVSCALE_XOFFSET = 1068;

// Controls several dialogs of the group share.
constexpr UINT IDC_CHANGE_INPUT_FILE = 1058; // "Change Input File"
constexpr UINT IDC_INPUT_FILE_NAME = 1060;   // the input file's name

// WAVIN ("WAVIN Paramters").
constexpr UINT IDD_WAVINPARA = 206;

// Channel Select of WAV files ("Channel Select for WAVE file").
constexpr UINT IDD_WAVCHSEL = 307;
constexpr UINT IDC_WAVCHSEL_LEFT = 1093;
constexpr UINT IDC_WAVCHSEL_RIGHT = 1094;

// TXTIN ("TXTIN Parameters").
constexpr UINT IDD_TXTINPARA = 281;
constexpr UINT IDC_TXTIN_RATE = 1065;

// SIGGEN ("SIGGEN(Signal Generator) Parameters").
constexpr UINT IDD_SIGGENPARA = 317;
constexpr UINT IDC_SIGGEN_FREQUENCY = 1050;
constexpr UINT IDC_SIGGEN_RATE = 1065;
constexpr UINT IDC_SIGGEN_MAGNITUDE = 1066;
constexpr UINT IDC_SIGGEN_LENGTH = 1067;
constexpr UINT IDC_SIGGEN_SINE = 1075;
constexpr UINT IDC_SIGGEN_SQUARE = 1076;
constexpr UINT IDC_SIGGEN_TRIANGLE = 1077;
constexpr UINT IDC_SIGGEN_NOISE = 1078;
constexpr UINT IDC_SIGGEN_SAWTOOTH = 1079;

// GENER ("GENER") and its scale ("GENERスケール").
constexpr UINT IDD_GENERPARA = 205;
constexpr UINT IDC_GENER_FREQUENCY = 1050;
constexpr UINT IDC_GENER_RATE = 1065;
constexpr UINT IDC_GENER_MAGNITUDE = 1066;
constexpr UINT IDC_GENER_SINE = 1075;
constexpr UINT IDC_GENER_SQUARE = 1076;
constexpr UINT IDD_GENERSCALE = 235;
constexpr UINT IDC_GENERSCALE_YRANGE = 1063;
constexpr UINT IDC_GENERSCALE_YOFFSET = 1064;
constexpr UINT IDC_GENERSCALE_XRANGE = 1065;
constexpr UINT IDC_GENERSCALE_XOFFSET = 1066;
