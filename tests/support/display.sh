# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that start the real program on a virtual X display.
unset QT_QPA_PLATFORM
# No D-Bus: the desktop's bus is not the test's business, and without an
# address the start forks a bus launcher from among its threads.
export DBUS_SESSION_BUS_ADDRESS=disabled:

# write_silence FILE: a tenth of a second of 8-bit silence, so that music
# stored as the program's music opens at start.
write_silence() {
  { printf 'RIFF\x44\x03\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00'
    printf '\x40\x1f\x00\x00\x01\x00\x08\x00data\x20\x03\x00\x00'
    head -c 800 /dev/zero | tr '\0' '\200'; } > "$1"
}
