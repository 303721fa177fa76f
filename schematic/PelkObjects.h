// The schematic object classes: lines (wire, bus, dashed line), junction,
// entry, label, tag, comment and part, with the rectangle helpers.
#pragma once

#include "schematic/PelkComment.h"
#include "schematic/PelkEntry.h"
#include "schematic/PelkJunc.h"
#include "schematic/PelkLabel.h"
#include "schematic/PelkLine.h"
#include "schematic/PelkObj.h"
#include "schematic/PelkPart.h"
#include "schematic/PelkTag.h"
#include "schematic/RectUtil.h"
