#pragma once
// Giving the keyboard a profile's key functions, for the profile that has just become the
// active one: the keyboard still holds the previous profile's keys, and the next read of
// its tables would otherwise store those into the new profile.

#include <map>

#include "protocol/command_channel.h"
#include "remap/key_table_merge.h"

namespace quorvex {

class ProfileDatabase;

struct KeyPush {
  enum class Result {
    kDone,         // the keyboard holds every stored function now
    kNoDevice,     // no keyboard can take commands
    kNoReply,      // a request went unanswered; the keyboard may hold some
    kStoreFailed,  // the profile's records could not be read (ProfileDatabase::LastError)
  };
  Result result = Result::kDone;
  int written = 0;  // keys written with command 0x10
};

// For every layer below `layer_count` (at most four): reads the keyboard's current table
// (0x08) and writes, with command 0x10, every key whose stored function differs from the
// keyboard's entry. Keys without a record or without a place in the table, and the Fn
// key, are left alone; an entry the keyboard leaves empty matches a stored "nothing".
// Stops at the first unanswered request.
[[nodiscard]] KeyPush PushProfileKeys(CommandChannel& channel, ProfileDatabase& db, int profile_id,
                                      int layer_count, const std::map<int, int>& key_index_by_code);

// Task 8 and the synchronisation: the keyboard's key tables and the active profile made
// one. When the keyboard holds another profile's keys, or missed a write
// (ProfileDatabase::ReadKeyboardProfile), it is given this profile's first; then its
// tables are read into the profile (ReadCurrentKeyFunctions). When both worked, the
// profile is noted as the one the keyboard holds. Gives what the read stored; nothing is
// read when giving the keys failed (`complete` is false then).
[[nodiscard]] KeyFunctionsMerge SyncProfileKeys(CommandChannel& channel, ProfileDatabase& db,
                                                int profile_id, int layer_count,
                                                const std::map<int, int>& key_code_by_index,
                                                const std::map<int, int>& key_index_by_code);

}  // namespace quorvex
