#!/usr/bin/env python3
"""scripts/check_docs.py on small made-up repositories."""

import importlib.util
import os
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
module_file = importlib.util.spec_from_file_location("check_docs", os.path.join(HERE, "..", "..", "scripts", "check_docs.py"))
check_docs = importlib.util.module_from_spec(module_file)
module_file.loader.exec_module(check_docs)

README = """# Tool

![The panel](docs/panel.png)

## The two commands

```sh
# (a) the main job
bash scripts/demo.sh 7

# (b) every test
bash scripts/test.sh
```

See [the manual](docs/manual.md#the-heads), [the site](https://example.invalid/x) and [below](#licence).

## Licence

GPL.
"""

MANUAL = """# Manual

## The heads

Back to the [README](../README.md). `[not a link](nowhere.md)`

```
[also not a link](nowhere.md)
```

[ref]: manual.md#manual
"""

CI_RUN = """#!/usr/bin/env bash
set -euo pipefail
exec bash scripts/test.sh
"""

TEST_SH = """#!/usr/bin/env bash
bash scripts/build.sh
bash scripts/demo.sh 7
"""


class Repository:
    """A repository in a temporary folder with the files above, some of them replaced."""

    made = []

    def __init__(self, replaced=None):
        self.folder = tempfile.TemporaryDirectory()
        Repository.made.append(self)
        files = {"README.md": README, "docs/manual.md": MANUAL, "docs/panel.png": "png", ".ci/run": CI_RUN,
                 "scripts/test.sh": TEST_SH, "scripts/demo.sh": "", "scripts/build.sh": ""}
        files.update(replaced or {})
        for name, text in files.items():
            path = os.path.join(self.folder.name, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as out:
                out.write(text)

    def faults(self):
        root = self.folder.name
        found = []
        for path in check_docs.markdown_files(root):
            found += check_docs.check_links(root, path)
        return found + check_docs.check_commands(root)


class CheckDocsTest(unittest.TestCase):
    def tearDown(self):
        for repository in Repository.made:
            repository.folder.cleanup()
        Repository.made.clear()

    def test_a_repository_whose_links_and_commands_hold_has_no_fault(self):
        self.assertEqual(Repository().faults(), [])

    def test_a_link_or_picture_to_a_missing_file_is_named_with_its_line(self):
        broken = README.replace("docs/panel.png", "docs/panel-1.0.png").replace("docs/manual.md#", "docs/guide.md#")
        faults = Repository({"README.md": broken}).faults()
        self.assertEqual(len(faults), 2, faults)
        self.assertTrue(faults[0].startswith("README.md:3: the link 'docs/panel-1.0.png'"), faults)
        self.assertIn("README.md:15: the link 'docs/guide.md#the-heads'", faults[1])

    def test_a_link_to_a_heading_that_is_not_there_is_a_fault(self):
        faults = Repository({"README.md": README.replace("#the-heads", "#the-tails").replace("#licence", "#license")}).faults()
        self.assertEqual(len(faults), 2, faults)
        self.assertIn("names no heading of docs/manual.md", faults[0])
        self.assertIn("names no heading of README.md", faults[1])

    def test_a_link_out_of_the_repository_is_a_fault(self):
        faults = Repository({"docs/manual.md": MANUAL.replace("../README.md", "../../README.md")}).faults()
        self.assertEqual(len(faults), 1, faults)
        self.assertTrue(faults[0].startswith("docs/manual.md:5:"), faults)

    def test_code_is_not_read_for_links(self):
        self.assertEqual(Repository({"docs/manual.md": MANUAL + "\n    see `[x](missing.md)`\n"}).faults(), [])

    def test_a_command_ci_does_not_run_is_a_fault(self):
        faults = Repository({"README.md": README.replace("scripts/demo.sh 7", "scripts/demo.sh 8")}).faults()
        self.assertEqual(faults, ["README.md:9: 'bash scripts/demo.sh 8' is no command CI runs (.ci/run and the scripts it runs)"])

    def test_the_readme_must_show_the_command_ci_runs(self):
        faults = Repository({".ci/run": CI_RUN.replace("scripts/test.sh", "scripts/ci.sh"), "scripts/ci.sh": TEST_SH}).faults()
        self.assertEqual(len(faults), 2, faults)
        self.assertIn("'bash scripts/test.sh' is no command CI runs", faults[0])
        self.assertIn("does not show 'bash scripts/ci.sh', the command .ci/run runs", faults[1])

    def test_commands_of_other_sections_are_not_read(self):
        readme = README.replace("## Licence", "## Licence\n\n```sh\nmake everything\n```")
        self.assertEqual(Repository({"README.md": readme}).faults(), [])

    def test_a_readme_without_the_section_is_a_fault(self):
        faults = Repository({"README.md": README.replace("## The two commands", "## Commands")}).faults()
        self.assertEqual(faults, ["README.md: no heading 'The two commands'"])

    def test_repeated_headings_get_numbered_anchors(self):
        text = "# A\n## Notes\n## Notes\n## `orvik-render`, the tool\n"
        self.assertEqual(check_docs.heading_anchors(text), {"a", "notes", "notes-1", "orvik-render-the-tool"})


if __name__ == "__main__":
    unittest.main()
