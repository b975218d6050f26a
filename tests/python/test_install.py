import os
import pathlib
import subprocess
import sys

import pytest

BUILD = pathlib.Path(os.environ["ORVANE_BUILD_DIR"])

# What is installed is checked in the ordinary build; a sanitizer build's install would run
# its instrumented programs under the preloaded runtime for nothing more.
pytestmark = pytest.mark.skipif("libasan" in os.environ.get("LD_PRELOAD", ""),
                                reason="a sanitizer build is not installed")


@pytest.mark.parametrize("prefix", ["/usr", "/usr/local"])
def test_install_puts_the_module_where_python_finds_it(tmp_path, prefix):
    subprocess.run(["cmake", "--install", str(BUILD), "--prefix", prefix],
                   env={**os.environ, "DESTDIR": str(tmp_path)}, check=True,
                   stdout=subprocess.DEVNULL)
    installed = list(tmp_path.glob("**/orvane.cpython-*.so"))
    assert len(installed) == 1, f"expected one installed module, found {installed}"
    folder = "/" + str(installed[0].parent.relative_to(tmp_path))
    assert folder in sys.path, f"{folder} is not on {sys.executable}'s path {sys.path}"
    # Only the installed folder on the path (the environment kept: a sanitizer build preloads
    # its runtime there).
    check = subprocess.run(
        [sys.executable, "-c", "import orvane; print(len(orvane.new_map().systems))"],
        env={**os.environ, "PYTHONPATH": str(installed[0].parent)}, capture_output=True,
        text=True)
    assert check.stdout == "0\n", check.stderr
