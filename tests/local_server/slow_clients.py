"""Slow HTTP clients of their own process, as an outside attacker's would be: each connection of
`count` from each of `addresses` sends a request's first line and then holds its headers unfinished,
either sending nothing more ("half") or a header byte every two seconds ("dribble"), for `seconds`. It
prints "ready N ended M" once N connections are open, M of them answered or closed by the server
within a second and a half."""

import resource
import select
import socket
import sys
import time


def main():
    port, addresses, count, mode, seconds = (int(sys.argv[1]), sys.argv[2].split(","), int(sys.argv[3]),
                                             sys.argv[4], float(sys.argv[5]))
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    held = []
    for address in addresses:
        for _ in range(count):
            sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            try:
                sock.bind((address, 0))
                sock.connect(("127.0.0.1", port))
                sock.sendall(b"GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ")
            except OSError:
                sock.close()
                continue
            sock.setblocking(False)
            held.append(sock)
    time.sleep(1.5)
    watch = select.poll()
    for sock in held:
        watch.register(sock, select.POLLIN)
    ended = len(watch.poll(0))
    print("ready", len(held), "ended", ended, flush=True)
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        time.sleep(2.0)
        if mode == "dribble":
            for sock in held:
                try:
                    sock.send(b"a")
                except OSError:
                    pass
    for sock in held:
        sock.close()


if __name__ == "__main__":
    main()
