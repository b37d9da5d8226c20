"""Small catalogue trees written to a scratch directory, for the validator's
and the generator's tests."""
import os


def plain_class(name, code, **keys):
    """A class with no members of its own (and `keys` in place of its defaults)."""
    entry = {"name": name, "code": code, "kind": "class", "converters": "both", "builtins": "class",
             "entry_count": 5, "entries": [], "constructors": [], "methods": [], "properties": [], "statics": []}
    entry.update(keys)
    return entry


def write(api, relative, text):
    """Writes one namespace file (`text`, or the repr of a dict) under `api`; its path."""
    path = os.path.join(api, relative, "catalogue.py")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as handle:
        handle.write(text if isinstance(text, str) else repr(text))
    return path
