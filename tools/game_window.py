"""What the tools that play the real program in a window share: a virtual X display, a data folder of
the game's own, the environment the game runs in, and the reading of its log for faults."""

import contextlib
import os
import select
import sqlite3
import subprocess
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
# The log line of a start that has come far enough to take taps.
READY = "Run UserProfile"


class WideLayout:
    """Where things stand in the wide layout, in window pixels: its canvases scale by the window's height
    over the reference height (1130 on a screen at least 1.4 times as wide as it is high, else 1280), the
    side panel fills the left, 752 reference pixels wide (112 folded), and the game's view the rest."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.scale = height / (1130 if width / height >= 1.4 else 1280)
        self.panel = round(752 * self.scale)
        self.folded_panel = round(112 * self.scale)
        # The middle of the game's view, where the monster stands.
        self.view_centre = self.panel + (width - self.panel) // 2

    def at(self, x, y):
        """A point given in reference pixels from the window's top left corner."""
        return round(x * self.scale), round(y * self.scale)

    def from_right(self, x, y):
        return self.width - round(x * self.scale), round(y * self.scale)

    def from_bottom(self, x, y):
        return round(x * self.scale), self.height - round(y * self.scale)


def wait_for(predicate, seconds, step=0.5):
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        if predicate():
            return True
        time.sleep(step)
    return predicate()


def work_folders(keep, prefix):
    """The folder that keeps a run's logs, and the game's own data and settings folders inside it."""
    work = Path(keep) if keep else Path(tempfile.mkdtemp(prefix=prefix))
    work.mkdir(parents=True, exist_ok=True)
    data_home, config_home = work / "data", work / "config"
    data_home.mkdir(exist_ok=True)
    config_home.mkdir(exist_ok=True)
    # The device has played the first-run clicker already, so the game itself comes up, and has been
    # asked about notifications, which a player coming back for a third time is asked over the game.
    preferences = config_home / "gloomdelver" / "preferences.txt"
    if not preferences.exists():
        preferences.parent.mkdir(parents=True, exist_ok=True)
        preferences.write_text("# Gloomdelver preferences 1\ni didu_vaderod_completed=1\ni NOTIFICATIONS_REQUESTED=1\n")
    return work, data_home, config_home


@contextlib.contextmanager
def virtual_display(width, height):
    """A virtual X display of the given size, for as long as the block runs; yields its number.

    The X server chooses a free number itself and writes it once it accepts connections, so that two
    runs started together never share a display, nor take one that another run's server is still
    starting on."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(write_end,))
    os.close(write_end)
    try:
        number = b""
        with os.fdopen(read_end, "rb") as announced:
            ready = wait_for(lambda: select.select([announced], [], [], 0)[0] or xvfb.poll() is not None, 20, 0.05)
            if ready and xvfb.poll() is None:
                number = announced.readline().strip()
        if not number.isdigit():
            raise SystemExit("the virtual display did not start")
        yield int(number)
    finally:
        xvfb.terminate()
        xvfb.wait()


def game_environment(display, data_home, config_home):
    """The game's environment: the virtual display, its own folders, no sound card, the server's line for
    each request, and the sanitizers set to report leaks and stop on undefined behaviour."""
    env = dict(os.environ)
    for name in ("SDL_VIDEODRIVER", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    env.update({
        "DISPLAY": f":{display}",
        "XDG_DATA_HOME": str(data_home),
        "XDG_CONFIG_HOME": str(config_home),
        # A build machine has no sound card.
        "SDL_AUDIODRIVER": "dummy",
        # The tests follow the game's progress by the server's line for each request (a kill test waits
        # for the server to take a batch of kills, the first-run test for its first analytics); by
        # default the server logs only a count a minute.
        "GLOOMDELVER_SERVER_LOG": "requests",
        "ASAN_OPTIONS": "detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1",
        "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1",
        # The desktop's message bus keeps a buffer for the life of the process.
        "LSAN_OPTIONS": f"suppressions={ROOT / 'tools' / 'lsan_suppressions.txt'}",
    })
    return env


def log_faults(log_path):
    """What a game's log reports that must not happen, in plain words: sanitizer reports and errors."""
    text = log_path.read_text(errors="replace") if log_path.exists() else ""
    found = []
    for marker in ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"):
        if marker in text:
            found.append(f"the sanitizers reported: {marker}")
    errors = [line for line in text.splitlines() if " Error: " in line or " Exception: " in line]
    if errors:
        found.append("the game logged errors:\n  " + "\n  ".join(errors[:20]))
    return found


def stored_names(data_home):
    """The names the local server keeps for its players (empty for one that has picked none yet)."""
    store = Path(data_home) / "gloomdelver" / "local_server" / "server.sqlite"
    if not store.exists():
        return []
    try:
        with sqlite3.connect(f"file:{store}?mode=ro", uri=True, timeout=10) as db:
            return [name for (name,) in db.execute("SELECT name FROM game_players")]
    except sqlite3.Error:
        return []


def create_profile_button(width, height):
    """Where the profile editor's button that keeps the offered name stands: in the middle of the
    window, 193 reference pixels below its centre (the editor's panel is 518 high, the button row 68
    high and 32 above its bottom). The wide layout scales as `WideLayout`; portrait matches the shorter
    side to 720."""
    scale = WideLayout(width, height).scale if width >= height else width / 720
    return width // 2, height // 2 + round(193 * scale)


def take_offered_name(env, width, height, data_home, game, seconds=60):
    """A newcomer meets the profile editor before the game and taps the button that keeps the offered
    name, again every few seconds until the server keeps a name; True once it does (at once when the
    player has one already)."""
    if any(stored_names(data_home)):
        return True
    x, y = create_profile_button(width, height)
    until = time.monotonic() + seconds
    while time.monotonic() < until and game.poll() is None:
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        if wait_for(lambda: any(stored_names(data_home)) or game.poll() is not None, 4, 0.2) and any(
                stored_names(data_home)):
            return True
    return any(stored_names(data_home))
