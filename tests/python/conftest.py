import os
import pathlib
import subprocess

import pytest

SOURCE = pathlib.Path(os.environ["ORVANE_SOURCE_DIR"])
SAMPLE_MAP = SOURCE / "res" / "maps" / "sample.str"
EXAMPLES = SOURCE / "examples"


def run_cli(*args):
    """Runs orvane-cli and fails the test with its error output when it fails."""
    result = subprocess.run([os.environ["ORVANE_CLI"], *map(str, args)],
                            capture_output=True, text=True)
    assert result.returncode == 0, f"orvane-cli {args}: {result.stderr}"
    return result.stdout


@pytest.fixture
def sample_map():
    import orvane
    return orvane.load(SAMPLE_MAP)
