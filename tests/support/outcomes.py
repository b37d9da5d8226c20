"""What an action raised, in a form a scenario interpreter can print as
JSON for the test that started it."""


def texts_of(call):
    """The list of parse-error texts a call failing every overload attempt
    raises, one per attempt in try order."""
    try:
        call()
    except TypeError as raised:
        return raised.args[0]
    raise AssertionError("the call succeeded")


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
