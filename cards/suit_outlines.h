#pragma once

#include <QPainterPath>

// The four suit signs drawn as outlines of their own, for a table where no
// installed face has them.

// Each suit's outline in a unit square, y growing downwards.
QPainterPath SpadeOutline();
QPainterPath HeartOutline();
QPainterPath ClubOutline();
QPainterPath DiamondOutline();
