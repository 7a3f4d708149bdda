#pragma once
// The X11 headers the input tests use. Xlib defines None and Bool as macros, which
// collide with names inside GoogleTest; include this after <gtest/gtest.h>.

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#undef None
#undef Bool
