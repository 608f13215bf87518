#!/usr/bin/env python3
"""Every example runs to its end through morvantex-cli without an error."""
import glob
import os
import shutil
import subprocess
import sys
import tempfile

cli, folder = sys.argv[1], os.path.abspath(sys.argv[2])
failed = 0
examples = sorted(glob.glob(os.path.join(folder, "*.bas")))
for example in examples:
    # The argument lets examples that run until closed stop on their own.
    # Each runs from a copy of its folder, which it must leave as it was.
    with tempfile.TemporaryDirectory() as work:
        for name in os.listdir(folder):
            shutil.copy(os.path.join(folder, name), work)
        result = subprocess.run([cli, "--timeout", "60000", os.path.join(work, os.path.basename(example)),
                                 "check"], capture_output=True, timeout=120, cwd=work)
        written = sorted(set(os.listdir(work)) - set(os.listdir(folder)))
    ok = result.returncode == 0 and not result.stderr and not written
    if written:
        print("  - wrote into its folder:", written)
    print(("ok   " if ok else "FAIL ") + os.path.basename(example))
    if not ok:
        failed += 1
        print("  - exit", result.returncode, "stderr", result.stderr.decode("utf-8", "replace")[:500])
print(f"{len(examples) - failed} passed, {failed} failed")
sys.exit(1 if failed or not examples else 0)
