#!/usr/bin/env python3
"""Measures what a storm of reconnects costs an honest seated player, from outside the server.

It speaks to a running server program as any client would: it makes accounts over HTTP (register a
device, log in, start a session, ask for a random match's queue token), seats an honest player who
pings and buys as the game does, and then has `--storm` other seats reconnect on new sockets without
pause (open, connect, read the snapshot, close, again), beside `--idle` rooms whose players never
connect (with `--seatless`, sockets that take no seat, ping once and close, to tell what the seats
cost from what the sockets do). It prints the honest player's ping and command times, the connects the storm made and was
answered, and the server's processor time and memory over the storm.

usage: match_storm.py --http 8610 --match 8611 --pid PID [--storm 100] [--idle 0] [--seconds 20]
                      [--processes 4] [--seatless]
"""
import argparse
import asyncio
import json
import multiprocessing
import os
import statistics
import struct
import time
import urllib.request
import uuid

import websockets

CONNECT, BUY_CARD, SWITCH_LOCK, PING = 1, 3, 9, 100
SNAPSHOT, CARD_BOUGHT, CARD_BOUGHT_WITH_UPGRADE, LOCK_CHANGED = 2, 4, 5, 13
RESPONSE_LIST, PONG, ERROR = 91, 101, 200
APP_TOKEN = os.environ.get("GLOOMDELVER_APP_TOKEN", "gloomdelver-local")


def frame(kind, payload=b""):
    return struct.pack("<Bi", kind, len(payload)) + payload


def kinds(message):
    """The response types a message carries, lists unfolded."""
    import msgpack

    kind = message[0]
    if kind != RESPONSE_LIST:
        return [kind]
    out = []
    for element in msgpack.unpackb(message[5:], raw=False, strict_map_key=False,
                                   ext_hook=lambda code, data: None):
        out.extend(kinds(frame(element["RespType"], element["Data"] or b"")))
    return out


def request(port, method, path, body, headers):
    data = json.dumps(body).encode() if body is not None else None
    req = urllib.request.Request("http://127.0.0.1:%d%s" % (port, path), data=data, method=method)
    for key, value in headers.items():
        req.add_header(key, value)
    req.add_header("content-type", "application/json")
    req.add_header("accept", "application/json")
    with urllib.request.urlopen(req, timeout=30) as reply:
        return reply.status, json.loads(reply.read() or b"null")


def find(value, key):
    if isinstance(value, dict):
        if key in value:
            return value[key]
        for item in value.values():
            found = find(item, key)
            if found is not None:
                return found
    return None


def seat(port):
    """A fresh account seated in a random match: its connect secret."""
    _, device = request(port, "POST", "/api/v2/profile/register", {}, {"x-app-token": APP_TOKEN})
    _, login = request(port, "POST", "/api/v2/profile",
                       {"device_data": device["uid"], "device_token": device["token"]},
                       {"x-app-token": APP_TOKEN, "x-device-token": device["uid"]})
    game = {"x-client-platform": "android", "x-auth-token": login["authentication_token"],
            "x-device-token": device["uid"]}
    counter = [0]

    def call(method, path, body, session=None):
        counter[0] += 1
        headers = dict(game, **{"x-request-counter": str(counter[0])})
        if session:
            headers["x-session-id"] = session
        return request(port, method, path, body, headers)

    _, started = call("POST", "/api/session", {"meta": {"bundle_id": "storm"}})
    session = find(started, "session_id")
    _, token = call("POST", "/api/autochess/queue_tokens", {}, session)
    return find(find(token, "queue_token"), "room_user")["id"]


def percentile(values, share):
    if not values:
        return float("nan")
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


async def honest(address, secret, stop, pings, commands):
    """Pings twice a second and switches its shop's lock twice a second, a buy every two seconds: within
    what the server answers one connection, as a player at his busiest."""
    async with websockets.connect(address, max_size=None) as socket:
        await socket.send(frame(CONNECT, uuid.UUID(secret).bytes_le))
        while SNAPSHOT not in kinds(await socket.recv()):
            pass
        turn = 0
        while not stop.is_set():
            started = time.perf_counter()
            await socket.send(frame(PING))
            while PONG not in kinds(await socket.recv()):
                pass
            pings.append((time.perf_counter() - started) * 1000)
            started = time.perf_counter()
            if turn % 4 == 3:
                await socket.send(frame(BUY_CARD, bytes([(turn // 4) % 5])))
                wanted = {CARD_BOUGHT, CARD_BOUGHT_WITH_UPGRADE, ERROR}
            else:
                await socket.send(frame(SWITCH_LOCK))
                wanted = {LOCK_CHANGED}
            turn += 1
            while not (wanted & set(kinds(await socket.recv()))):
                pass
            commands.append((time.perf_counter() - started) * 1000)
            await asyncio.sleep(0.5)


async def stormer(address, secret, stop, counts):
    """Reconnects to the seat without pause; with no seat, opens sockets that only ping and close."""
    wire = uuid.UUID(secret).bytes_le if secret else None
    while not stop.is_set():
        try:
            async with websockets.connect(address, max_size=None, open_timeout=5) as socket:
                counts["connects"] += 1
                await socket.send(frame(CONNECT, wire) if wire else frame(PING))
                wanted = SNAPSHOT if wire else PONG
                while wanted not in kinds(await asyncio.wait_for(socket.recv(), 5)):
                    pass
                counts["snapshots"] += 1
        except Exception:
            counts["refused"] += 1


def process_times(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    cpu = (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    rss = 0
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                rss = int(line.split()[1]) // 1024
    return cpu, rss


def storm_process(address, secrets, seconds, processes, results):
    """The storm's seats, on a process of their own so that the honest player's times are the server's."""

    async def run():
        stop = asyncio.Event()
        counts = {"connects": 0, "snapshots": 0, "refused": 0}
        tasks = [asyncio.create_task(stormer(address, secret, stop, counts)) for secret in secrets]
        await asyncio.sleep(seconds)
        stop.set()
        await asyncio.gather(*tasks, return_exceptions=True)
        results.put(counts)

    asyncio.run(run())


async def main(args):
    address = "ws://127.0.0.1:%d" % args.match
    loop = asyncio.get_running_loop()
    seated = 1 + args.idle + (0 if args.seatless else args.storm)
    secrets = await asyncio.gather(*[loop.run_in_executor(None, seat, args.http) for _ in range(seated)])
    mine = secrets[0]
    storm = [None] * args.storm if args.seatless else secrets[1 + args.idle:]
    stop = asyncio.Event()
    pings, commands = [], []
    honest_task = asyncio.create_task(honest(address, mine, stop, pings, commands))
    await asyncio.sleep(2)
    del pings[:], commands[:]
    cpu0, rss0 = process_times(args.pid)
    wall0 = time.monotonic()
    results = multiprocessing.Queue()
    shares = [storm[i::args.processes] for i in range(args.processes)] if storm else []
    workers = [multiprocessing.Process(target=storm_process,
                                       args=(address, share, args.seconds, args.processes, results))
               for share in shares if share]
    for worker in workers:
        worker.start()
    await asyncio.sleep(args.seconds)
    cpu1, rss1 = process_times(args.pid)
    wall = time.monotonic() - wall0
    stop.set()
    await honest_task
    counts = {"connects": 0, "snapshots": 0, "refused": 0}
    for _ in workers:
        for key, value in (await loop.run_in_executor(None, results.get)).items():
            counts[key] += value
    for worker in workers:
        worker.join()
    print("storm seats %d, idle rooms %d, %.0f s: connects %d, snapshots %d, refused or failed %d"
          % (args.storm, args.idle, wall, counts["connects"], counts["snapshots"], counts["refused"]))
    for name, values in (("ping", pings), ("command", commands)):
        print("honest %s: n %d, p50 %.2f ms, p95 %.2f ms, max %.2f ms"
              % (name, len(values), statistics.median(values) if values else float("nan"),
                 percentile(values, 0.95), max(values) if values else float("nan")))
    print("server: %.0f %% of a core, memory %d -> %d MB" % (100 * (cpu1 - cpu0) / wall, rss0, rss1))


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--http", type=int, default=8610)
    parser.add_argument("--match", type=int, default=8611)
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--storm", type=int, default=100)
    parser.add_argument("--idle", type=int, default=0)
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--processes", type=int, default=4)
    parser.add_argument("--seatless", action="store_true",
                        help="the storm's sockets take no seat: they ping once and close")
    asyncio.run(main(parser.parse_args()))
