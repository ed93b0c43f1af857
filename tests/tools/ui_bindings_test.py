"""The binding generator: what it refuses, and what it leaves untouched."""

import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

GENERATOR = Path(__file__).resolve().parents[2] / "tools" / "ui_bindings.py"
THEME = '<theme><template name="ok"><button/></template><template name="loop"><loop/></template></theme>'


class GeneratorTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = Path(folder.name)
        (self.folder / "theme.xml").write_text(THEME)

    def generate(self, line):
        """Runs the generator on a package that has `line` as its fourth line."""
        (self.folder / "Shop.xml").write_text(
            '<package name="Shop" id="abcd1234">\n<component name="com_shop" id="aaaaa">\n'
            f'<text name="text_a" index="0"/>\n{line}\n</component>\n</package>\n'
        )
        command = [sys.executable, GENERATOR, self.folder, self.folder / "out"]
        return subprocess.run(command, capture_output=True, text=True)

    def test_a_malformed_layout_fails_with_its_file_and_line(self):
        cases = [
            ("<text name=a/>", "Shop.xml:4", "not well-formed"),
            ("<txet/>", "Shop.xml:4", "neither a widget nor a template"),
            ('<text name="text_b" index="0"/>', "Shop.xml:4", "already taken by 'text_a'"),
            ('<text name="text_a" index="1"/>', "Shop.xml:4", "a second field"),
            ('<text name="two words" index="1"/>', "Shop.xml:4", "not a valid name"),
            ('<text index="1"/>', "Shop.xml:4", "needs the attribute 'name'"),
            ('<ok><text name="text_b" index="1"/></ok>', "Shop.xml:4", "cannot be bound"),
            ('<use src="Other/com_shop"/>', "Shop.xml:4", "no component"),
            ('<list item="com_row"/>', "Shop.xml:4", "no component"),
            ('<controller name="cont_a" index="0" pages="on,on"/>', "Shop.xml:4", "a second page"),
            ('</component><component name="com_b" id="aaaaa">', "Shop.xml:4", "already taken"),
            ("<loop/>", "theme.xml:1", "made of itself"),
        ]
        for line, place, message in cases:
            with self.subTest(line):
                result = self.generate(line)
                self.assertEqual(result.returncode, 1)
                self.assertIn(place + ": error", result.stderr)
                self.assertIn(message, result.stderr)

    def test_only_a_change_of_structure_rewrites_files(self):
        def rewritten_by(line):
            for path in self.folder.glob("out/*"):
                os.utime(path, (0, 0))
            self.assertEqual(self.generate(line).stderr, "")
            return {path.name for path in self.folder.glob("out/*") if path.stat().st_mtime != 0}

        rewritten_by('<button name="btn_buy" index="1"/>')
        self.assertEqual(rewritten_by('<graph fill="red"><ok name="btn_buy" index="1" pos="4,4"/></graph>'), set())
        self.assertEqual(rewritten_by('<image name="btn_buy" index="1"/>'), {"Shop.h", "Bindings.cpp"})


if __name__ == "__main__":
    unittest.main()
