"""What an action raised, in a form a scenario interpreter can print as
JSON for the test that started it."""


def attempt(action):
    """None when `action()` returns; else [type, text, cause type, cause
    text] of what it raised (a cause is also the context)."""
    try:
        action()
    except Exception as error:
        cause = error.__cause__
        assert error.__context__ is cause or cause is None
        return [type(error).__name__, str(error), cause and type(cause).__name__, cause and str(cause)]
    return None
