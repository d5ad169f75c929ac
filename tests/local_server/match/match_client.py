#!/usr/bin/env python3
"""A match client written apart from the game: it speaks to the match server with nothing but the
protocol's frames, decodes every record it gets, extension types included, and checks that frames
it spoils are ignored while the connection stays.

usage: match_client.py ws://127.0.0.1:PORT CONNECT_SECRET PLAYER_ID
"""
import asyncio
import struct
import sys
import time
import uuid

import msgpack
import websockets

PING, CONNECT, BUY_CARD, REFRESH_SHOP = 100, 1, 3, 7
SNAPSHOT, PONG, CARD_BOUGHT, RESPONSE_LIST, ERROR = 2, 101, 4, 91, 200


def wire_guid(text):
    return uuid.UUID(text).bytes_le  # the first three groups reversed, the rest as written


def ext_hook(code, data):
    if code == 43:
        return uuid.UUID(bytes_le=data)
    if code == 40:
        kind, ticks = data[0], struct.unpack(">q", data[1:9])[0]
        assert data[9:] == bytes(7), "a date's last bytes are zero"
        return ("date", kind, ticks)
    raise ValueError("unknown extension %d" % code)


def frame(kind, payload=b""):
    return struct.pack("<Bi", kind, len(payload)) + payload


def unfold(message):
    kind, length = struct.unpack("<Bi", message[:5])
    assert length == len(message) - 5, "the length covers the payload"
    payload = message[5:]
    if kind == RESPONSE_LIST:
        for element in msgpack.unpackb(payload, ext_hook=ext_hook, raw=False):
            yield from unfold(frame(element["RespType"], element["Data"] or b""))
        return
    value = msgpack.unpackb(payload, ext_hook=ext_hook, raw=False) if payload else None
    yield kind, value


async def expect(socket, wanted, seconds=10.0):
    deadline = time.monotonic() + seconds
    while True:
        left = deadline - time.monotonic()
        if left <= 0:
            raise SystemExit("no response %d in time" % wanted)
        message = await asyncio.wait_for(socket.recv(), left)
        assert isinstance(message, bytes), "every message is binary"
        for kind, value in unfold(message):
            if kind == wanted:
                return value


async def main(address, secret, player):
    async with websockets.connect(address, max_size=None) as socket:
        started = time.monotonic()
        await socket.send(frame(CONNECT, wire_guid(secret)))
        room = await expect(socket, SNAPSHOT)
        print("snapshot after %.1f ms" % ((time.monotonic() - started) * 1000))
        assert room["ServerTime"][0] == "date" and room["ServerTime"][1] == 1
        assert isinstance(room["Id"], uuid.UUID)
        ids = [client["Id"] for client in room["Clients"]]
        assert uuid.UUID(player) in ids, "the snapshot holds the player"
        assert len(ids) == 8
        me = room["Clients"][ids.index(uuid.UUID(player))]
        assert me["Money"] == 5 and me["FieldCards"] == me["Cards"]["Field"]

        # A wrong length and an unknown type are ignored; the connection stays and answers a ping.
        await socket.send(bytes([BUY_CARD, 9, 0, 0, 0, 0]))
        await socket.send(frame(77))
        await socket.send(frame(PING))
        await expect(socket, PONG)

        await socket.send(frame(BUY_CARD, bytes([0])))
        bought = await expect(socket, CARD_BOUGHT)
        assert bought["BaseInfo"]["ClientId"] == uuid.UUID(player)
        assert bought["BaseInfo"]["MoneyInfo"]["Money"] < 5
        # A reroll the money cannot cover is refused with the state that undoes it.
        for _ in range(3):
            await socket.send(frame(REFRESH_SHOP))
        error = await expect(socket, ERROR)
        assert error["Type"] == 3, error
        print("ok")


if __name__ == "__main__":
    asyncio.run(main(*sys.argv[1:4]))
