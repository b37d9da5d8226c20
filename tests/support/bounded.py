"""Scenario helpers for rows that order threads by events: a wait that runs
past its bound fails the scenario, printing what it waited for, rather
than hang the suite."""
import json
import os
import time

BOUND = 60.0


def stuck(what):
    print(json.dumps({"stuck": what}), flush=True)
    os._exit(3)


def until(condition, what, bound=BOUND):
    # Polls state the scenario reads (the module's own records, the threads'
    # frames): the loop ends on the event, never on time.
    deadline = time.monotonic() + bound
    while not condition():
        if time.monotonic() > deadline:
            stuck(what)
        time.sleep(0.001)
