#!/usr/bin/env python3
"""PARALLEL_ON finds the port-access library built beside the run-time, with
no LD_LIBRARY_PATH and from any working folder."""
import os
import subprocess
import sys
import tempfile

cli = sys.argv[1]
from checks import check, finish

with tempfile.TemporaryDirectory() as work:
    program = os.path.join(work, "parallel.bas")
    with open(program, "w") as out:
        out.write('PARALLEL_ON\nPARALLEL_OFF\nPRINT "on and off"\n')
    env = {k: v for k, v in os.environ.items() if k != "LD_LIBRARY_PATH"}
    result = subprocess.run([cli, "--timeout", "20000", program], capture_output=True, env=env,
                            cwd=work, timeout=60)
    check("the library beside the run-time is found",
          result.returncode == 0 and result.stdout.decode().strip() == "on and off", result)

finish()
