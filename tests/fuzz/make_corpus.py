#!/usr/bin/env python3
"""Writes the message fuzzer's seed corpus: a few well-formed frames of each main id the server sends.

Each file of corpus/ is the main and sub id (two little-endian 16-bit numbers) followed by the payload. The hall
stage's seeds in hall-stage-corpus/ are runs of frames, each its ids and payload length and then its payload: every
frame alone, and all of them in a row as a session brings them. Run it from anywhere; it rewrites both folders beside
itself.
"""
import json
import pathlib
import struct

TABLE = 385120  # the table that the fuzzer puts on stage
USER = 20031
OPPONENT = 20032
CLUB = 88


def text(value, width):
    data = value.encode()[:width]
    return data + bytes(width - len(data))


def table_record(code, create_type=2, created=1500000000):
    return (struct.pack("<Hi", create_type, CLUB) + text("Aces", 64) + struct.pack("<HHHiii", 7, 1, 1, code, USER, created)
            + text("Carol", 64) + text("Friday", 64) + struct.pack("<iiBiBHHHH", 200, 20, 1, 90, 1, 5, 10, 1, 4))


def chat(sender, receiver, kind, content, clip=b"", conversation=0, code=0):
    message = json.dumps({"m_id": 7, "_chatMsgType": kind, "m_senderID": sender, "m_senderName": "Bob",
                          "m_receiverID": receiver, "m_content": content, "_time": 1500000000}).encode()
    body = struct.pack("<i", len(message)) + message + clip
    return bytes([conversation]) + bytes(68) + struct.pack("<iBH", code, kind, len(body)) + body


def game_standings(players):
    entries = b"".join(struct.pack("<i", 500 + i) + text("P", 64) + struct.pack("<ii", 200, -15) for i in range(players))
    head = (struct.pack("<iiH", USER, 75, 2) + text("Aces", 64) + struct.pack("<i", TABLE) + text("Friday", 64)
            + struct.pack("<iiii", 60, 1462397405, 1462401005, 1001) + text("Carol", 64)
            + struct.pack("<iHHiiiii", 3, 5, 48, 4000, 880, -20, 11, 12) + text("Mia", 64) + struct.pack("<ii", 21, 22)
            + text("Buck", 64) + struct.pack("<ii", 31, 32) + text("Fin", 64) + struct.pack("<H", len(entries)))
    assert len(head) == 460
    return head + entries


def user_info(player, chair, state):
    return (struct.pack("<iB", player, 1) + text("Dan", 64) + struct.pack("<iHHBiiiii", TABLE, 1, chair, state, 1000, 1,
                                                                          2, 0, 0))


SEEDS = {
    "101-1-login": (101, 1, struct.pack("<iBii", USER, 1, 3, 42) + text("Alice", 64) + text("86", 12)
                    + struct.pack("<qq", 1500, 8) + bytes(20) + b"signature"),
    "101-2-login-failed": (101, 2, struct.pack("<i", 12)),
    "101-5-alerts": (101, 5, struct.pack("<iiBB", 0, CLUB, 1, 1)),
    "102-15-friends": (102, 15, struct.pack("<i", OPPONENT) + text("Bob", 64) + bytes(224 - 68)),
    "104-30-clubs": (104, 30, struct.pack("<i", CLUB) + text("Aces", 64) + bytes(612 - 68)),
    "105-10-chat": (105, 10, chat(OPPONENT, USER, 0, "hi") + chat(OPPONENT, USER, 6, "", bytes(40))),
    "107-1-player-standings": (107, 1, struct.pack("<7i", USER, 12, 300, 90, 120, 40, -250)),
    "107-2-game-standings": (107, 2, b"\x01" + game_standings(2) + game_standings(0)),
    "199-50-created": (199, 50, table_record(TABLE, 0)),
    "199-56-left": (199, 56, struct.pack("<ii", OPPONENT, TABLE)),
    "199-60-config": (199, 60, table_record(TABLE, 0)),
    "199-62-waiting-room": (199, 62, struct.pack("<ii", TABLE, OPPONENT) + text("Bob", 64)),
    "199-80-table-chat": (199, 80, chat(OPPONENT, TABLE, 6, "", bytes(30), conversation=4, code=TABLE)),
    "199-81-players": (199, 81, user_info(USER, 0, 3) + user_info(OPPONENT, 4, 3)),
    "199-102-seat": (199, 102, struct.pack("<iiHHB", TABLE, OPPONENT, 1, 4, 2)),
    "200-150-hand": (200, 150, struct.pack("<iHHHH", TABLE, 1, 0, 4, 0) + bytes(85 - 12)),
    "200-151-action": (200, 151, struct.pack("<i4xHiiBHiiiiii", TABLE, 2, 40, 960, 4, 4, 700, 20, 20, 80, 130, 40)),
    "204-1-profile": (204, 1, struct.pack("<i", USER) + text("Alice", 64) + struct.pack("<i", 1) + b"yo"),
    "204-2-balance": (204, 2, struct.pack("<iii", USER, 900, 30)),
    "206-1-tip": (206, 1, struct.pack("<H", 9) + b"Maintenance tonight"),
    "207-2-exchange-list": (207, 2, struct.pack("<HiiiH", 1, 100, 1000, 50, 0)),
    "208-1-game-list": (208, 1, table_record(700001) + table_record(700002, created=1500000100)),
    "208-2-player-counts": (208, 2, struct.pack("<iiBBB", CLUB, 700001, 2, 4, 9)),
}



def rewrite(name):
    folder = pathlib.Path(__file__).resolve().parent / name
    folder.mkdir(exist_ok=True)
    for old in folder.iterdir():
        old.unlink()
    return folder


folder = rewrite("corpus")
for name, (main, sub, payload) in SEEDS.items():
    (folder / name).write_bytes(struct.pack("<HH", main, sub) + payload)

stage = rewrite("hall-stage-corpus")
session = b""
for name, (main, sub, payload) in SEEDS.items():
    frame = struct.pack("<HHH", main, sub, len(payload)) + payload
    (stage / name).write_bytes(frame)
    session += frame
(stage / "session").write_bytes(session)
