#!/usr/bin/env python3
"""The layer check fails on an include against the order, naming file and line, and passes a tree
that keeps it. Run with the path of scripts/check-layers."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..",
                                                                "scripts", "check-layers")


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def run(root):
    return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    def tree(self):
        root = tempfile.mkdtemp()
        write(root, "layers.txt", "# ground first\nplatform\nkernel\nframe\nwindows\napp\n")
        write(root, "platform/core/Object.h", "#pragma once\n#include <vector>\n")
        write(root, "kernel/IWorker.h", '#pragma once\n#include "platform/core/Object.h"\n')
        write(root, "frame/Input/Picking.cpp", '#include "frame/Input/Picking.h"\n#include "kernel/IWorker.h"\n')
        write(root, "windows/Window.cpp", '#include "frame/Input/Picking.h"\n#include "tests/helper.h"\n')
        return root

    def test_a_tree_that_keeps_the_order_passes(self):
        result = run(self.tree())
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, "")

    def test_a_planted_upward_include_fails_naming_file_and_line(self):
        cases = [
            ("frame/Input/Picking.cpp", "windows/Window.h", "frame/Input/Picking.cpp:3:"),
            ("kernel/IWorker.h", "frame/Input/Picking.h", "kernel/IWorker.h:3:"),
            ("platform/core/Object.h", "kernel/IWorker.h", "platform/core/Object.h:3:"),
        ]
        for file, include, where in cases:
            with self.subTest(file=file):
                root = self.tree()
                with open(os.path.join(root, file), "a", encoding="utf-8") as f:
                    f.write(f'  #  include "{include}"\n')
                result = run(root)
                self.assertEqual(result.returncode, 1)
                self.assertIn(where, result.stdout)
                self.assertIn(include, result.stdout)

    def test_the_repository_keeps_the_order(self):
        root = os.path.join(os.path.dirname(os.path.abspath(CHECK)), "..")
        result = run(root)
        self.assertEqual(result.returncode, 0, result.stdout)


if __name__ == "__main__":
    unittest.main()
