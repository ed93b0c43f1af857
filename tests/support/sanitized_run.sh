#!/usr/bin/env bash
# Runs a test program of the sanitizer build: sanitized_run.sh PROGRAM [ARGUMENT...]
# Now and then the leak check at exit crashes in its own step that stops the threads ("Tracer caught signal"), in a
# process that has loaded the GL driver; on a busy machine, twice in a row has been seen. That says nothing about the
# test, so the program then runs again, up to three times in all. Any other failure, a leak report among them, stands.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

for run in 1 2 3; do
    "$@" 2>"$errors"
    status=$?
    cat "$errors" >&2
    if [ "$status" -eq 0 ] || ! grep -q "^Tracer caught signal" "$errors"; then
        exit "$status"
    fi
    [ "$run" -eq 3 ] || echo "The leak check crashed, not the test: running it again." >&2
done
exit "$status"
