#pragma once
// The udev rule that gives the user at the seat access to the keyboards: generated from
// the catalogue so that the ids are never copied by hand.

#include <string>

#include "device/catalogue.h"

namespace quorvex {

// File name of the rule; it sorts before 73-seat-late.rules, which turns the "uaccess"
// tag into access for the logged-in user.
inline constexpr char kUdevRulesFileName[] = "70-quorvex.rules";

// Rule text tagging with "uaccess" the hidraw nodes of every catalogue interface (the
// vendor command interface of the cable, the receiver and the second interface, limited
// to the USB interface number of its "hid_interface" pattern) and of every model's
// bootloader. The keyboard's typing interface is left alone.
std::string UdevRulesFor(const Catalogue& catalogue);

}  // namespace quorvex
