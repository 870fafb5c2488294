#pragma once
// A group header's controls, which only its tests reach.

#include "launcher/GroupHeader.h"

struct TGroupHeaderControls {
    explicit TGroupHeaderControls(TfraGroupHeader& header) : lblHeader(header.lblHeader) {}

    QLabel* lblHeader;
};

inline TGroupHeaderControls Controls(TfraGroupHeader& header) { return TGroupHeaderControls(header); }
