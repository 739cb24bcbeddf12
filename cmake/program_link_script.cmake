# The linker script of the shipped programs' release builds: the toolchain's own default script
# for executables, with one change. Made at configure time from what the linker in use prints,
# so it matches that linker's version in every other respect.
#
# The change: the default script keeps every unwind table (KEEP(*(.eh_frame*))), and an unwind
# table counts as a use of each function it describes. The C++ runtime's libraries have one
# table per object file, so keeping the tables keeps whole objects of libstdc++ that the
# programs never call (more than a third of each program). Here the linker keeps a table only
# where code reaches it, and with it drops the functions that only the tables reached.
#
# That is sound only for programs built without exceptions (-fno-exceptions) in which nothing
# catches one. An exception that the runtime throws (out of memory) then finds no table past the
# unwinder's own, so the search for a handler ends at once and the runtime calls std::terminate,
# as it does when the search finds none (quiet_terminate.cpp shows the message; the end-to-end
# area "runtime" checks it). The unwinder's own tables (libgcc_eh) stay: without them it cannot
# start the search and aborts instead. The tables of crtbegin.o and crtend.o stay first and
# last: the program registers its tables from the start of the first to the end mark in the
# last. The handlers' tables (.gcc_except_table), which only the unwinder reads through a kept
# unwind table, go the same way. Debug builds, which catch exceptions in their window
# procedures, keep the default script.
# kavrun and kavedit go further: they link replacements of the throw helpers that end the
# program at once (platform/win32/runtime/runtime_without_exceptions.cpp), so no unwinder is
# linked and none of its tables either.

# A second change: three small sections of the default script go inside larger ones, as each
# section of a PE file takes a whole 512-byte block of the file. The C runtime's tables of
# start-up and exit functions (.CRT) and the unwind tables (.eh_frame) join the read-only data
# (.rdata), where Microsoft's linker puts .CRT too; the template of thread-local data (.tls)
# joins the data (.data). The symbols that mark each table's start and end stay around its
# contents, so the C runtime and the system find them as before.

# kav_cut_output_section(<script variable> <section> <body variable>): takes the output section
# `section` (as the default script writes it: "  NAME BLOCK(__section_alignment__) :", then its
# statements between "  {" and "  }") out of the script and gives its statements.
function(kav_cut_output_section script_variable section body_variable)
  set(script "${${script_variable}}")
  set(head "  ${section} BLOCK(__section_alignment__) :\n  {\n")
  string(FIND "${script}" "${head}" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "the default linker script has no section ${section} as expected: "
                        "the programs' script needs a look")
  endif()
  string(LENGTH "${head}" head_length)
  math(EXPR body_start "${start} + ${head_length}")
  string(SUBSTRING "${script}" ${body_start} -1 rest)
  string(FIND "${rest}" "\n  }\n" end)
  if(end EQUAL -1)
    message(FATAL_ERROR "the section ${section} of the default linker script does not end as "
                        "expected: the programs' script needs a look")
  endif()
  string(SUBSTRING "${rest}" 0 ${end} body)
  math(EXPR after "${end} + 5")
  string(SUBSTRING "${rest}" ${after} -1 tail)
  string(SUBSTRING "${script}" 0 ${start} before)
  set(${script_variable} "${before}${tail}" PARENT_SCOPE)
  set(${body_variable} "${body}\n" PARENT_SCOPE)
endfunction()

# kav_insert_before(<script variable> <anchor> <text>): puts `text` before `anchor`, which the
# script must hold exactly once.
function(kav_insert_before script_variable anchor text)
  set(script "${${script_variable}}")
  string(FIND "${script}" "${anchor}" first)
  string(FIND "${script}" "${anchor}" last REVERSE)
  if(first EQUAL -1 OR NOT first EQUAL last)
    message(FATAL_ERROR "the default linker script does not hold \"${anchor}\" once: the "
                        "programs' script needs a look")
  endif()
  string(REPLACE "${anchor}" "${text}${anchor}" script "${script}")
  set(${script_variable} "${script}" PARENT_SCOPE)
endfunction()

# Writes the script to `output`.
function(kav_make_program_link_script output)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-prog-name=ld
                  OUTPUT_VARIABLE linker OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR linker STREQUAL "")
    message(FATAL_ERROR "the linker of ${CMAKE_CXX_COMPILER} was not found")
  endif()
  execute_process(COMMAND ${linker} --verbose OUTPUT_VARIABLE verbose RESULT_VARIABLE status)
  # The default script is printed between two lines of '=' signs.
  string(REGEX MATCH "\n=+\n(.*)\n=+\n" script_block "${verbose}")
  if(NOT status EQUAL 0 OR script_block STREQUAL "")
    message(FATAL_ERROR "${linker} --verbose printed no default linker script")
  endif()
  set(script "${CMAKE_MATCH_1}")

  set(kept_tables "KEEP(*(.eh_frame*))")
  string(FIND "${script}" "${kept_tables}" first)
  string(FIND "${script}" "${kept_tables}" last REVERSE)
  if(first EQUAL -1 OR NOT first EQUAL last)
    message(FATAL_ERROR "the default linker script of ${linker} does not keep the unwind tables "
                        "in exactly one place (${kept_tables}): the programs' script needs a look")
  endif()
  string(CONCAT own_tables
    "KEEP(*crtbegin.o(.eh_frame*))\n"
    "    KEEP(*libgcc_eh.a:*(.eh_frame*))\n"
    "    *(EXCLUDE_FILE(*crtend.o) .eh_frame*)\n"
    "    KEEP(*crtend.o(.eh_frame*))")
  string(REPLACE "${kept_tables}" "${own_tables}" script "${script}")
  # The handlers' tables (.gcc_except_table) likewise stay only where a kept unwind table
  # names them: the default script keeps every one, and the one of libstdc++'s string
  # functions names the type of a forced unwind, which keeps the run-time type classes
  # (__class_type_info, __si_class_type_info) with their vtables and functions.
  set(kept_handlers "KEEP (*(.gcc_except_table))")
  string(FIND "${script}" "${kept_handlers}" first)
  string(FIND "${script}" "${kept_handlers}" last REVERSE)
  if(first EQUAL -1 OR NOT first EQUAL last)
    message(FATAL_ERROR "the default linker script of ${linker} does not keep the handlers' "
                        "tables in exactly one place (${kept_handlers}): the programs' script "
                        "needs a look")
  endif()
  string(REPLACE "${kept_handlers}" "*(.gcc_except_table)" script "${script}")

  kav_cut_output_section(script .eh_frame unwind_tables)
  kav_cut_output_section(script .CRT crt_tables)
  kav_cut_output_section(script .tls tls_template)
  # The default script takes the C runtime's other tables (.CRT$XD*, the initialisers of
  # thread-local data) into .CRT only as orphans, after the ones it names: so here.
  string(CONCAT into_rdata "    . = ALIGN(4);\n${crt_tables}    KEEP (*(SORT(.CRT$*)))\n"
                          "    . = ALIGN(4);\n${unwind_tables}")
  kav_insert_before(script "    . = ALIGN(4);\n    __rt_psrelocs_start = .;" "${into_rdata}")
  kav_insert_before(script "    __data_end__ = . ;\n" "    . = ALIGN(8);\n${tls_template}")

  file(WRITE ${output}.new
       "/* Made by cmake/program_link_script.cmake from the default script of ${linker}:\n"
       "   unwind and handler tables are kept only where code reaches them; .CRT and .eh_frame\n"
       "   are part of .rdata, .tls of .data. */\n${script}\n")
  # Unchanged contents keep the file's time, so the programs are not linked again for nothing.
  configure_file(${output}.new ${output} COPYONLY)
endfunction()
