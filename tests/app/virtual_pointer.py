"""A pointer device for a wlroots compositor that has none.

sway's headless backend has no input devices, so its seat offers no pointer and Qt never asks
for one: the clicks that `swaymsg seat seat0 cursor ...` makes would reach nobody. Holding a
virtual pointer (the wlr-virtual-pointer protocol, which sway offers) gives the seat its
pointer, and from then on the program gets the cursor's motion and buttons as from a mouse.

Debian has no Python binding of the Wayland client library, and all this needs is three
requests, so it speaks the wire protocol itself.
"""

import os
import socket
import struct

MANAGER = "zwlr_virtual_pointer_manager_v1"
DISPLAY_ID = 1


def _socket_path():
    name = os.environ.get("WAYLAND_DISPLAY", "wayland-0")
    return name if name.startswith("/") else os.path.join(os.environ["XDG_RUNTIME_DIR"], name)


def _string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


class VirtualPointer:
    """Connects to the compositor of WAYLAND_DISPLAY and adds a pointer to its default seat,
    there until close()."""

    def __init__(self):
        self._socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._socket.connect(_socket_path())
        self._received = b""
        self._next_id = DISPLAY_ID + 1
        registry = self._new_id()
        self._send(DISPLAY_ID, 1, struct.pack("<I", registry))  # wl_display.get_registry
        found = {}

        def on_global(obj, opcode, body):
            if obj == registry and opcode == 0:  # wl_registry.global: name, interface, version
                name, length = struct.unpack_from("<II", body)
                found[body[8:8 + length - 1].decode()] = name

        self._roundtrip(on_global)
        if MANAGER not in found:
            raise RuntimeError(f"the compositor offers no {MANAGER}")
        manager = self._new_id()
        self._send(registry, 0, struct.pack("<I", found[MANAGER]) + _string(MANAGER)
                   + struct.pack("<II", 1, manager))  # wl_registry.bind, version 1
        self._pointer = self._new_id()
        # create_virtual_pointer with no seat: the compositor's default one.
        self._send(manager, 0, struct.pack("<II", 0, self._pointer))
        self._roundtrip()

    def close(self):
        self._send(self._pointer, 8, b"")  # zwlr_virtual_pointer_v1.destroy
        self._socket.close()

    def _new_id(self):
        self._next_id += 1
        return self._next_id - 1

    def _send(self, obj, opcode, payload):
        self._socket.sendall(struct.pack("<II", obj, (8 + len(payload)) << 16 | opcode) + payload)

    def _roundtrip(self, on_event=lambda obj, opcode, body: None):
        """Sends wl_display.sync and hands every event before its answer to on_event; a
        protocol error the compositor reports is raised."""
        callback = self._new_id()
        self._send(DISPLAY_ID, 0, struct.pack("<I", callback))
        while True:
            while len(self._received) >= 8:
                obj, word = struct.unpack_from("<II", self._received)
                size = word >> 16
                if len(self._received) < size:
                    break
                body, self._received = self._received[8:size], self._received[size:]
                if obj == DISPLAY_ID and word & 0xFFFF == 0:  # wl_display.error
                    _, code, length = struct.unpack_from("<III", body)
                    raise RuntimeError(f"Wayland protocol error {code}: "
                                       f"{body[12:12 + length - 1].decode()}")
                if obj == callback:
                    return
                on_event(obj, word & 0xFFFF, body)
            data = self._socket.recv(65536)
            if not data:
                raise RuntimeError("the compositor closed the connection")
            self._received += data
