// CPoint: a POINT with the constructors the framework's handlers are written with. The mouse
// handlers receive one in client coordinates.
#pragma once

#include "platform/user/user.h"

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int initX, int initY) : POINT{initX, initY} {}

    bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
};

using LPPOINT = POINT*;
