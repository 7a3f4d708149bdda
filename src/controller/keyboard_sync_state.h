#pragma once
// What the keyboard reported about itself at the last synchronisation, kept between
// synchronisations: its device information (the values stay when it does not answer)
// and its reference key tables, from which the key functions restore default functions.

#include "protocol/device_information.h"
#include "protocol/key_tables.h"

namespace quorvex {

struct KeyboardSyncState {
  DeviceInformation information;
  ReferenceKeyTables reference_tables{};
  // The layers whose reference tables the last synchronisation read completely (0 when
  // any chunk went unanswered: the tables are cleared then).
  int reference_layers = 0;
  // The last synchronisation got the device information, so the values above are the
  // connected keyboard's.
  bool information_read = false;
};

}  // namespace quorvex
