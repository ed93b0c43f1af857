#!/usr/bin/env python3
"""Measures build/pexa-server under load, from loopback addresses 127.0.0.x. Build pexa-server first.

    bench/server_load.py record   request times of an account that uploads 19,000-key saves, and of another account
    bench/server_load.py ids      request times of diamond changes without an id, with ids while few are kept, with ids
                                  once the account keeps 1,000 and 5,000, and of repeats
    bench/server_load.py flood [ADDRESSES [EACH]]
                                  idle WebSocket connections, EACH (60) from each of ADDRESSES (40): how many it
                                  keeps, how soon it closes them, and whether a new player still logs in meanwhile
    bench/server_load.py friends [NICK [ICON]]
                                  an inviter with 200 friends whose nicks and icons take NICK (4096) and ICON (4096)
                                  characters, control characters if the server keeps them: what 40 sign-ups with its
                                  code push to it (in JSON), a bystander's balance times meanwhile, the server's
                                  memory, the times of the lists of friends, and the bystander's while ten of the
                                  inviter's connections ask for none of its friends
    bench/server_load.py hoard [CONNECTIONS]
                                  a player whose save is near its 1 MiB bound, and CONNECTIONS (50) of that account
                                  that each log in eight times and never read: the server's memory, how many it keeps,
                                  and a bystander's times, who asks for its balance every 100 ms meanwhile
    bench/server_load.py crowd [ACCOUNTS [EACH [KB]]]
                                  ACCOUNTS (20) accounts whose saves take KB (1000) kB, with EACH (8) connections
                                  each that log in six times and never read, past the server's bound on what waits,
                                  the last quarter of them while a player with a save of 1 MB logs in again and again
                                  for 15 s, reading every answer: how often it is closed, its login times, how many of
                                  those that never read the server keeps, its memory, and the bystander's times. All
                                  use segments as over the internet, so that the server's system takes little of what
                                  is not read

It speaks wss, with bare JSON frames. Its figures are wall-clock times on this machine.
"""
import base64
import json
import os
import selectors
import socket
import ssl
import subprocess
import statistics
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


class Server:
    def __init__(self, data):
        self.data = Path(data)
        self.process = subprocess.Popen([ROOT / "build/pexa-server", "--data", data], stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)
        self.port = int(self.process.stdout.readline().strip().rsplit(":", 1)[1].split("/")[0])
        self.tls = ssl.create_default_context(cafile=str(Path(data) / "server.crt"))

    def memory(self, figure):
        """In MiB: resident now (VmRSS), or at the peak (VmHWM)."""
        for line in open(f"/proc/{self.process.pid}/status"):
            if line.startswith(figure + ":"):
                return int(line.split()[1]) / 1024

    def descriptors(self):
        return len(os.listdir(f"/proc/{self.process.pid}/fd"))

    def stop(self):
        self.process.terminate()
        self.process.wait()


class Client:
    """One WebSocket. Raises OSError when the server refuses or closes it."""

    def __init__(self, server, source="127.0.0.1", room=None, segment=None):
        raw = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        if room:
            raw.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, room)
        if segment:  # Over loopback's large segments, the server's system takes some 2.5 MB that its peer has not.
            raw.setsockopt(socket.IPPROTO_TCP, socket.TCP_MAXSEG, segment)
        raw.settimeout(30)
        raw.bind((source, 0))
        raw.connect(("127.0.0.1", server.port))
        self.socket = server.tls.wrap_socket(raw, server_hostname="127.0.0.1")
        self.socket.sendall(f"GET /8006/ HTTP/1.1\r\nHost: 127.0.0.1:{server.port}\r\nUpgrade: websocket\r\n"
                            "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                            "Sec-WebSocket-Version: 13\r\n\r\n".encode())
        answer = b""
        while b"\r\n\r\n" not in answer:
            chunk = self.socket.recv(4096)
            if not chunk:
                raise OSError("closed while opening")
            answer += chunk
        if not answer.startswith(b"HTTP/1.1 101"):
            raise OSError(answer.split(b"\r\n")[0].decode())

    def send(self, name, data=None):
        payload = b"\0" + json.dumps({"type": "C2S_" + name, "data": data}).encode()
        size = len(payload)
        header = bytes([0x82]) + (bytes([0x80 | size]) if size < 126 else
                                  bytes([0xFE]) + size.to_bytes(2, "big") if size < 65536 else
                                  bytes([0xFF]) + size.to_bytes(8, "big"))
        mask = os.urandom(4)
        masked = (int.from_bytes(payload, "big") ^ int.from_bytes((mask * (size // 4 + 1))[:size], "big"))
        self.socket.sendall(header + mask + masked.to_bytes(size, "big"))

    def read(self, count):
        data = b""
        while len(data) < count:
            chunk = self.socket.recv(count - len(data))
            if not chunk:
                raise OSError("closed")
            data += chunk
        return data

    def receive(self):
        """The next message: its JSON when it came bare, or None when it came compressed."""
        first, second = self.read(2)
        size = second & 0x7F
        if size >= 126:
            size = int.from_bytes(self.read(2 if size == 126 else 8), "big")
        payload = self.read(size)
        return json.loads(payload[1:]) if payload[:1] == b"\0" else None

    def ask(self, name, data=None):
        """The seconds until it has been answered, and its answer when that came bare. Other requests are followed by
        a heartbeat, whose answer comes after theirs and any pushes."""
        start = time.monotonic()
        self.send(name, data)
        if name != "heartbeat":
            self.send("heartbeat")
        answer = None
        while True:
            message = self.receive()
            if message and message["type"] == "S2C_" + name:
                answer = message
            if message and message["type"] == "S2C_heartbeat":
                return time.monotonic() - start, answer or message

    def log_in(self, uid):
        return self.ask("reg_login", {"crypt_info": {"uid": uid}})


def record(server, *_):
    big, other = Client(server), Client(server)
    big.log_in("big")
    other.log_in("other")
    for upload in range(4):
        save = {f"k{upload}_{key}": key for key in range(19000)}
        seconds, answer = big.ask("preferences", save)
        print(f"upload of 19,000 keys: {seconds:.3f} s, err {answer['err']!r}")
    bulky = {f"list{key}": list(range(12000)) for key in range(8)}
    seconds, answer = big.ask("preferences", bulky)
    print(f"upload of 8 keys, {len(json.dumps(bulky)) / 1e6:.2f} MB: {seconds:.3f} s, err {answer['err']!r}")
    for name, client, data in [("heartbeat", big, None), ("save upload", big, {"coin": 5}),
                               ("info", big, {"fields": ["basic"]}), ("login", big, {"crypt_info": {"uid": "big"}}),
                               ("another account's heartbeat", other, None),
                               ("another account's info", other, {"fields": ["basic"]})]:
        request = {"save upload": "preferences", "login": "reg_login"}.get(name, name.split()[-1])
        times = sorted(client.ask(request, data)[0] for _ in range(20))
        print(f"{name}: median {times[10] * 1000:.2f} ms, slowest {times[-1] * 1000:.2f} ms")


def ids(server, *_):
    """Each figure is over 200 requests of one account; a request that carries an id also looks it up, keeps its answer
    and looks at the oldest kept, none of which is old enough to forget on the real clock: all of them stay."""
    client = Client(server)
    client.log_in("spender")
    gain = {"change": 101, "conf_pos": ["Common", 0, "staticValue"]}
    made = 0

    def median(label, ids_to_send):
        times = sorted(client.ask("update_credit", dict(gain, **({"request_id": i} if i else {})))[0]
                       for i in ids_to_send)
        print(f"{label}: median {times[len(times) // 2] * 1000:.2f} ms, slowest {times[-1] * 1000:.2f} ms")

    def fresh(count):
        nonlocal made
        made += count
        return [f"id-{n}" for n in range(made - count, made)]

    median("without an id", [None] * 200)
    median("with an id, 0 to 200 kept", fresh(200))
    for request_id in fresh(800):
        client.ask("update_credit", dict(gain, request_id=request_id))
    median("with an id, 1,000 kept", fresh(200))
    median("a repeat, 1,200 kept", [f"id-{n}" for n in range(made - 200, made)])
    for request_id in fresh(3800):
        client.ask("update_credit", dict(gain, request_id=request_id))
    median("with an id, 5,000 kept", fresh(200))
    print(f"the database after {made} ids: {os.path.getsize(server.data / 'server.db') / 1000:.0f} kB, "
          f"its journal {os.path.getsize(server.data / 'server.db-wal') / 1000:.0f} kB")


def flood(server, addresses=40, per_address=60, silent=20):
    """Opens per_address WebSockets from each of the addresses, of which the first `silent` log in and then say
    nothing."""
    base = server.descriptors()
    held, refused = [], 0
    start = time.monotonic()
    for index in range(addresses * per_address):
        try:
            client = Client(server, f"127.0.1.{index % addresses + 1}")
            if len(held) < silent:
                client.log_in(f"silent{index}")
            held.append(client)
        except OSError:
            refused += 1
    print(f"{addresses * per_address} connections from {addresses} addresses in {time.monotonic() - start:.1f} s: "
          f"{len(held)} opened, {refused} closed at once; the server holds {server.descriptors() - base} more "
          f"descriptors")
    opened = time.monotonic()

    newcomer = Client(server, "127.0.2.1")
    seconds, answer = newcomer.log_in("newcomer")
    print(f"a new player from another address logs in meanwhile: {seconds * 1000:.1f} ms, "
          f"{'answered' if answer is None or answer.get('err') == '' else answer}")

    selector = selectors.DefaultSelector()
    for index, client in enumerate(held):
        client.socket.setblocking(False)
        selector.register(client.socket, selectors.EVENT_READ, index)
    closed = {}
    while len(closed) < len(held) and time.monotonic() - opened < 120:
        for key, _ in selector.select(timeout=1):
            if key.data in closed:
                continue
            try:
                if key.fileobj.recv(65536):
                    continue
            except (ssl.SSLWantReadError, BlockingIOError):
                continue
            except OSError:
                pass
            closed[key.data] = time.monotonic() - opened
            selector.unregister(key.fileobj)
        if not newcomer.ask("heartbeat")[1]:
            break
    for group, indices in [("logged in, then silent", range(silent)), ("never logged in", range(silent, len(held)))]:
        times = sorted(closed[index] for index in indices if index in closed)
        if times:
            print(f"{group}: {len(times)} of {len(indices)} closed by the server, "
                  f"{times[0]:.1f} to {times[-1]:.1f} s after the flood")
    print(f"the new player, beating all along, is still answered: {newcomer.ask('heartbeat')[1]['err'] == ''}; "
          f"the server holds {server.descriptors() - base} descriptors more than before the flood")


class Bystander(threading.Thread):
    """Another player, who asks for its balance every 100 ms."""

    def __init__(self, server):
        super().__init__(daemon=True)
        self.client = Client(server)
        self.client.log_in("bystander")
        self.times, self.running = [], True

    def run(self):
        while self.running:
            self.times.append(self.client.ask("info", {"fields": ["basic"]})[0])
            time.sleep(0.1)

    def median(self, since=0):
        return statistics.median(self.times[since:]) * 1000 if len(self.times) > since else 0

    def report(self, label, since=0):
        ordered = sorted(self.times[since:])
        print(f"{label}: bystander median {self.median(since):.1f} ms, "
              f"p99 {ordered[int(len(ordered) * 0.99)] * 1000 if ordered else 0:.1f} ms over {len(ordered)} requests")


def friends(server, nick_size=4096, icon_size=4096):
    """Ann's friends each choose a nick and an icon of the given sizes: of control characters, which take six bytes each
    in JSON, or of letters where the server refuses those."""
    Client(server).log_in("ann")
    code = "100001"  # The first account's; the login reply comes compressed.
    setup = Client(server)
    kept = {}
    for index in range(200):
        setup.log_in(f"friend-{index}")
        setup.ask("invited", {"code": code})
        for kind, character in [("control characters", "\x01"), ("letters", "a")]:
            profile = {"nick": character * nick_size, "icon": "https://example.com/" + character * (icon_size - 20)}
            answer = setup.ask("set_personal", profile)[1]
            if answer["err"] == "":
                kept[kind] = kept.get(kind, 0) + 1
                break
    print(f"nicks of {nick_size} and icons of {icon_size} characters kept for the 200 friends: {kept or 'none'}")

    ann = Client(server)  # After the sign-ups of her friends, which pushed her lists that she did not read.
    ann.log_in("ann")
    bystander = Bystander(server)
    bystander.start()
    time.sleep(2)
    before, memory_before = len(bystander.times), server.memory("VmRSS")
    print(f"bystander, idle: median {bystander.median():.1f} ms; the server holds {memory_before:.0f} MB")
    pushed = []
    for index in range(40):
        setup.log_in(f"new-{index}")
        setup.send("invited", {"code": code})
        setup.receive()
        # Ann's heartbeat is answered after all that the sign-up pushed to her.
        size = 0
        ann.send("heartbeat")
        while True:
            first, second = ann.read(2)
            length = second & 0x7F
            if length >= 126:
                length = int.from_bytes(ann.read(2 if length == 126 else 8), "big")
            payload = ann.read(length)
            if b'"S2C_heartbeat"' in payload[:64]:
                break
            # The JSON's own size, also for a frame that came compressed.
            size += int.from_bytes(payload[1:5], "little") if payload[:1] == b"\1" else length - 1
        pushed.append(size)
    print(f"40 sign-ups: pushed to the inviter {statistics.median(pushed) / 1e6:.3f} MB median, "
          f"{max(pushed) / 1e6:.3f} MB at most; bystander median meanwhile {bystander.median(before):.1f} ms; "
          f"the server holds {server.memory('VmRSS'):.0f} MB, {server.memory('VmHWM'):.0f} MB at its peak")

    bob = Client(server)
    bob.log_in("friend-0")
    gain = {"change": 101, "conf_pos": ["Common", 0, "staticValue"]}
    for name, client, request, data in [("friends_info, empty uids", ann, "friends_info", {"uids": []}),
                                        ("friends_info, two friends", ann, "friends_info",
                                         {"uids": ["friend-2", "friend-3"]}),
                                        ("a friend's chest", bob, "update_credit", gain),
                                        ("the wake-up summary", ann, "info", {"fields": ["invite_wakeup"]}),
                                        ("the list of friends", ann, "info", {"fields": ["rank_commision"]})]:
        times = sorted(client.ask(request, data)[0] for _ in range(20))
        print(f"{name}: median {times[10] * 1000:.2f} ms, slowest {times[-1] * 1000:.2f} ms")

    # Ten of Ann's connections ask for none of her friends, over and over, for 5 s.
    askers = [Client(server) for _ in range(10)]
    for asker in askers:
        asker.log_in("ann")
    before, until, answered = len(bystander.times), time.monotonic() + 5, []

    def ask_for_none(asker):
        while time.monotonic() < until:
            answered.append(asker.ask("friends_info", {"uids": []})[0])

    threads = [threading.Thread(target=ask_for_none, args=(asker,)) for asker in askers]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    print(f"ten connections asking for none of her friends: {len(answered)} answers in 5 s; bystander median "
          f"meanwhile {bystander.median(before):.1f} ms")
    bystander.running = False
    bystander.join()


def hoard(server, connections=50):
    setup = Client(server)
    setup.log_in("host")
    # Near the bound on what an account stores, and of random characters, which the frames' compression cannot shrink.
    filler = base64.b64encode(os.urandom(750_000)).decode()
    assert setup.ask("preferences", {"filler": filler})[1]["err"] == ""

    bystander = Bystander(server)
    bystander.start()
    time.sleep(3)
    bystander.report("before")
    since = len(bystander.times)
    base, before = server.descriptors(), server.memory("VmRSS")
    hoarders = []
    for _ in range(connections):
        hoarder = Client(server, "127.0.0.2", room=4096)
        for _ in range(8):  # Each answer carries the save; the system takes up to 4 MiB of them.
            hoarder.send("reg_login", {"crypt_info": {"uid": "host"}})
        hoarders.append(hoarder)
    # Within the 30 s after which the server closes a connection that has said nothing.
    waiting = selectors.DefaultSelector()
    for hoarder in hoarders:
        waiting.register(hoarder.socket, selectors.EVENT_READ)
    heard, deadline = set(), time.monotonic() + 25
    while len(heard) < connections and time.monotonic() < deadline:
        for key, _ in waiting.select(timeout=1):
            heard.add(key.fileobj)
            waiting.unregister(key.fileobj)
    bystander.report(f"{connections} hoarders, {len(heard)} of them answered or closed", since)
    bystander.running = False
    bystander.join()
    print(f"the server's memory from {before:.0f} to {server.memory('VmRSS'):.0f} MiB, {server.memory('VmHWM'):.0f} "
          f"at its peak; it keeps {server.descriptors() - base} of the {connections} hoarders open")


def crowd(server, accounts=20, each=8, kb=1000):
    """The last quarter of those that never read come one by one while the player logs in, past the bound."""
    setup = Client(server)
    for account in ["reader"] + [f"crowd-{n}" for n in range(accounts)]:
        setup.log_in(account)
        filler = base64.b64encode(os.urandom(750_000 if account == "reader" else kb * 750)).decode()
        assert setup.ask("preferences", {"filler": filler})[1]["err"] == ""

    bystander = Bystander(server)
    bystander.start()
    time.sleep(2)
    since, base, before = len(bystander.times), server.descriptors(), server.memory("VmRSS")
    hoarders = []

    def hoard(index):
        hoarder = Client(server, f"127.0.3.{index % accounts + 1}", room=4096, segment=1400)
        for _ in range(6):
            hoarder.send("reg_login", {"crypt_info": {"uid": f"crowd-{index % accounts}"}})
        hoarders.append(hoarder)

    count = accounts * each
    for index in range(count * 3 // 4):
        hoard(index)
    time.sleep(1)
    kept_before = server.descriptors() - base

    def hoard_later():
        for index in range(count * 3 // 4, count):
            hoard(index)
            time.sleep(12 / (count - count * 3 // 4))

    later = threading.Thread(target=hoard_later)
    later.start()
    reader, closes, times, until = None, 0, [], time.monotonic() + 15
    while time.monotonic() < until:
        try:
            reader = reader or Client(server, segment=1400)
            seconds, answer = reader.log_in("reader")
            times.append(seconds)
        except OSError:
            closes, reader = closes + 1, None
    later.join()
    median = statistics.median(times) * 1000 if times else 0
    print(f"{count * 3 // 4} connections that never read, {kept_before} of them kept; then {count - count * 3 // 4} "
          f"more, while the reader was closed {closes} times in 15 s and answered {len(times)} times, median "
          f"{median:.1f} ms")
    bystander.report("meanwhile", since)
    bystander.running = False
    bystander.join()
    print(f"the server keeps {server.descriptors() - base - (1 if reader else 0)} of the {count} that never read; its "
          f"memory from {before:.0f} to {server.memory('VmRSS'):.0f} MiB, {server.memory('VmHWM'):.0f} at its peak")


def main():
    if len(sys.argv) < 2 or sys.argv[1] not in ("record", "ids", "flood", "friends", "hoard", "crowd"):
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory() as data:
        server = Server(data)
        try:
            modes = {"record": record, "ids": ids, "flood": flood, "friends": friends, "hoard": hoard,
                     "crowd": crowd}
            modes[sys.argv[1]](server, *map(int, sys.argv[2:]))
        finally:
            server.stop()


if __name__ == "__main__":
    main()
