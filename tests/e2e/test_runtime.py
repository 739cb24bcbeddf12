"""How a program linked as kavrun.exe and kavedit.exe are ends when the C++ runtime meets an
error that nothing catches (runtimefault.exe, built with their options, linker script and
terminate handler): with the program's own message box and exit code 1, not the C runtime's
abort."""

import os
import shutil

import kavwine

RUNTIMEFAULT = os.path.join(kavwine.WIN32_DIR, "e2e", "runtimefault.exe")
MESSAGE = "The program has met an error it cannot recover from and ends."


class RuntimeFault(kavwine.E2ETestCase):

    def test_an_error_inside_the_runtime_ends_with_the_programs_message(self):
        shutil.copy(RUNTIMEFAULT, self.s.path("runtimefault.exe"))
        for index, fault in enumerate(["memory", "length"]):
            with self.subTest(case=index, fault=fault):
                process = self.s.start("D:\\runtimefault.exe", fault)
                box = self.s.wait_message_box(exe="runtimefault.exe")
                self.assertEqual(box["text"], MESSAGE)
                self.assertEqual(box["icon"], "stop")
                self.s.press(box)
                self.assertEqual(self.s.wait_exit(process), 1)


if __name__ == "__main__":
    kavwine.main()
