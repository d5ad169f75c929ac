# Compiler and linker flags shared by every target.

add_compile_options(
  -Wall -Wextra -Wpedantic -Werror
  -Wno-missing-field-initializers
  -ffp-contract=off
  -fno-omit-frame-pointer)

if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-Wno-gnu-zero-variadic-macro-arguments)
  # The installed standard library's std::stable_sort calls its own deprecated temporary buffer,
  # which clang reports inside our code; stable_sort is the sort wherever order is seen.
  add_compile_options(-Wno-deprecated-declarations)
endif()

find_program(ORVIK_MOLD mold)
if(ORVIK_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Every test program links most of the game, so programs are most of what a build keeps on disk.
# Their debug sections are kept compressed (debuggers and symbolizers read them as they are), and
# they are linked at a fixed address, which spares the table of relocations a movable program carries.
add_link_options(-Wl,--compress-debug-sections=zlib -no-pie)

if(ORVIK_SANITIZE)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

if(ORVIK_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Static libraries as thin archives: they list their object files in place of holding a second copy
# of each, which halves what a build keeps on disk and spares the copy at every archive step.
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()
