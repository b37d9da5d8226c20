"""Writing build outputs: a file left as it is when its text is unchanged,
so that what depends on it is not rebuilt."""


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as handle:
            if handle.read() == text:
                return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as handle:
        handle.write(text)
