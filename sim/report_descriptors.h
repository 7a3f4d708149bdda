#pragma once
// The report descriptors of the simulated interfaces; the transport reads usage and
// report lengths from them exactly as it does from real hardware.

#include <cstdint>
#include <span>

namespace quorvex::sim {

// Vendor page 0xFF00, usage 2; 64-byte input and output reports without report id.
std::span<const uint8_t> CommandInterfaceDescriptor();
// The keyboard's ordinary boot keyboard interface (page 1, usage 6).
std::span<const uint8_t> BootKeyboardDescriptor();
// The bootloader: page 1, usage 0; 64-byte input and output reports.
std::span<const uint8_t> BootloaderDescriptor();

}  // namespace quorvex::sim
