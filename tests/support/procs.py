"""Start-up scenarios, each in a fresh interpreter: the host and its tables
are process-wide and never rebound."""
import os
import subprocess
import sys
import tempfile
import textwrap

from support import paths


def scenario_env(**variables):
    """The test environment without steering variables, plus `variables`
    (a value of None leaves the variable unset)."""
    env = {k: v for k, v in os.environ.items() if not k.startswith(paths.STEERING_PREFIXES)}
    env["NETCORE_WRAPPER_NETCORE_DIR_zorvik"] = paths.RUNTIME_ROOT
    for name, value in variables.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = str(value)
    return env


def run_python(*snippets, timeout=60, executable=None, cwd=None, pass_fds=(), flags=(), **variables):
    """Runs the snippets, one after the other, in a new interpreter (this one,
    or `executable` with this one's home) started in `cwd` (the tests' folder
    by default) with the command-line `flags`; returns the completed process
    with stdout and stderr as bytes (trace lines end in CR LF)."""
    tests_dir = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    env = scenario_env(**variables)
    env["PYTHONPATH"] = os.pathsep.join([tests_dir, env.get("PYTHONPATH", "")])
    if executable is not None:
        env["PYTHONHOME"] = sys.base_prefix
    return subprocess.run([executable or sys.executable, *flags, "-c", "\n".join(textwrap.dedent(s) for s in snippets)],
                          env=env, cwd=cwd or tests_dir, pass_fds=pass_fds, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=timeout)


def validity_errors(calls, failing_entry):
    """What each of `calls` (Python expressions on `imaging`, each a
    callable) gives in a new interpreter whose stand-in fails to bind
    `failing_entry` ("class:method"): "made", or the TypeError's text, " | "
    and its cause's text (or "-")."""
    done = run_python("""
        import zorvik.imaging as imaging
        for call in (%s,):
            try:
                call()
                print("made")
            except TypeError as error:
                cause = error.__cause__
                print(str(error), "|", str(cause) if cause is not None else "-")
        """ % ", ".join(calls), ZORVIK_STANDIN_FAIL_BIND=failing_entry)
    if done.returncode != 0:
        raise AssertionError(done.stderr.decode())
    return done.stdout.decode().splitlines()


def first_use_bindings(module, names):
    """The stand-in's bind log in a new interpreter that imports zorvik.imaging
    and calls `_type_of` of each of the types `names` of `module` (a dotted
    name: the package or one of its submodules) in turn:
    (the records logged during the import, all records)."""
    from support import standin
    with tempfile.TemporaryDirectory() as folder:
        log = os.path.join(folder, "bind.log")
        done = run_python("""
            import zorvik.imaging
            from support import standin
            module = zorvik
            for part in %r.split(".")[1:]:
                module = getattr(module, part)
            print(len(standin.read_bind_log(%r)))
            for name in %r:
                getattr(module, name)._type_of()
            """ % (module, log, list(names)), ZORVIK_STANDIN_BIND_LOG=log)
        if done.returncode != 0:
            raise AssertionError(done.stderr.decode())
        records = standin.read_bind_log(log)
    return records[:int(done.stdout.decode().split()[0])], records


def binding_failure(class_name, method):
    """The message of a host table one of whose entries is not found."""
    return ("While initializing the host for the '%s (Assembly=WrpInterop.Zorvik.Imaging)' type, an error "
            "occurred - Method '%s' not found (error=-2146233069)" % (class_name, method))


def trace_lines(stdout):
    """The host's trace lines of a scenario's standard output, in order."""
    lines = stdout.split(b"\r\n")
    return [line.decode() for line in lines[:-1]], lines[-1]


def forked_answer(answer, fork=os.fork):
    """Forks by `fork` (os.fork, or another that answers as it does, such as
    the C library's through ctypes): the child calls `answer(write)` with the
    write end of a pipe and ends; this process reads what it wrote until it
    closes, waits for it and returns the bytes."""
    read, write = os.pipe()
    child = fork()
    if child == 0:
        try:
            os.close(read)
            answer(write)
        finally:
            os._exit(0)
    os.close(write)
    chunks = []
    while True:
        chunk = os.read(read, 65536)
        if not chunk:
            break
        chunks.append(chunk)
    os.close(read)
    os.waitpid(child, 0)
    return b"".join(chunks)
