#pragma once
// The welcome balloon's controls, which only its tests reach.

#include "edgepanel/Balloon.h"

struct TBalloonControls {
    explicit TBalloonControls(TfrmBalloon& balloon) : lblMsg1(balloon.lblMsg1), lblMsg2(balloon.lblMsg2) {}

    QWidget* lblMsg1;
    QWidget* lblMsg2;
};

inline TBalloonControls Controls(TfrmBalloon& balloon) { return TBalloonControls(balloon); }
