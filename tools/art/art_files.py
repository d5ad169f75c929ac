"""What the art scripts share: writing a picture whole or not at all."""

import os


def write(path, text):
    """Writes `text` to `path` through a file beside it, synced and then renamed over it, so that a
    script stopped halfway leaves the old picture rather than a cut one."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
        f.flush()
        os.fsync(f.fileno())
    os.replace(tmp, path)
